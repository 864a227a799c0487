/*
 * Option group whose buttons montar() rebuilds whenever the items or the column count change, each
 * added to one exclusive QButtonGroup with its item index as id. itemIndex() and setItemIndex()
 * work through those ids, and itemIndexChanged is emitted only for the option being turned on.
 */
#include "TRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), m_grupo(new QButtonGroup(this)) {
    m_grupo->setExclusive(true);
    new QGridLayout(this);
    // idToggled fires for the option turned off and the one turned on; reacting only to the latter
    // emits once per change.
    connect(m_grupo, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
        if (marcado)
            emit itemIndexChanged(id);
    });
}

void TRadioGroup::setItens(const QStringList& itens) {
    m_itens = itens;
    montar();
}

void TRadioGroup::setColunas(int colunas) {
    m_colunas = std::max(1, colunas);
    montar();
}

void TRadioGroup::montar() {
    // The choice is read before the buttons are deleted and set again on the new ones; an index
    // past the new list leaves no option chosen.
    const int anterior = itemIndex();
    for (QAbstractButton* b : m_grupo->buttons()) {
        m_grupo->removeButton(b);
        delete b;
    }
    auto* grade = static_cast<QGridLayout*>(layout());
    // Rows per column, rounded up: 5 items in 2 columns give 3 rows, item i going to row i % 3,
    // column i / 3, filling each column top to bottom.
    const int linhas = int((m_itens.size() + m_colunas - 1) / m_colunas);
    for (int i = 0; i < m_itens.size(); ++i) {
        auto* b = new QRadioButton(m_itens[i], this);
        m_grupo->addButton(b, i);
        grade->addWidget(b, linhas > 0 ? i % linhas : 0, linhas > 0 ? i / linhas : 0);
    }
    // New buttons take the read-only state the group already has.
    setSomenteLeitura(m_somenteLeitura);
    setItemIndex(anterior);
}

int TRadioGroup::itemIndex() const {
    return m_grupo->checkedId();
}

void TRadioGroup::setItemIndex(int indice) {
    if (QAbstractButton* b = m_grupo->button(indice)) {
        b->setChecked(true);
        return;
    }
    if (QAbstractButton* marcado = m_grupo->checkedButton()) {
        // An exclusive group will not let its checked button be unchecked, so exclusivity is
        // lifted just long enough to clear it.
        m_grupo->setExclusive(false);
        marcado->setChecked(false);
        m_grupo->setExclusive(true);
    }
}

void TRadioGroup::setSomenteLeitura(bool sim) {
    m_somenteLeitura = sim;
    for (QAbstractButton* b : m_grupo->buttons()) {
        // Buttons ignore clicks and take no focus, so the choice is shown but cannot be changed by
        // mouse or keyboard.
        b->setAttribute(Qt::WA_TransparentForMouseEvents, sim);
        b->setFocusPolicy(sim ? Qt::NoFocus : Qt::StrongFocus);
    }
}

QAbstractButton* TRadioGroup::botao(int i) const {
    return m_grupo->button(i);
}
