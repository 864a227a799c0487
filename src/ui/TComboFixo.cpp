/*
 * Implements the pick-only drop-down list and the fixed list of texts. TComboSelecao starts with
 * no selection, widens its size hints to the widest entry text (cut to 30 characters) and asks the
 * layout again whenever entries are inserted, removed or reset; Escape can clear it. TComboFixo
 * selects entries by exact text. When told to keep values outside the list, it adds a marked extra
 * entry, which removerExtra deletes before every new text and every clear.
 */
#include "TComboFixo.h"

#include "RealceFoco.h"
#include "TamanhoJanela.h"

#include <QKeyEvent>

namespace {
// Item-data role that marks the extra entry added by definirTexto.
constexpr int kPapelExtra = Qt::UserRole + 77;
}

TComboSelecao::TComboSelecao(QWidget* parent) : QComboBox(parent) {
    instalarRealceFoco();
    setEditable(false);
    // With a placeholder QComboBox does not select its first entry by itself.
    setPlaceholderText(QStringLiteral(" "));
    // Index -1 means no selection, and texto() then returns an empty string.
    setCurrentIndex(-1);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(3);
    // Entries put in later widen the list.
    for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model(), sinal, this, [this] { updateGeometry(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { updateGeometry(); });
}

// Compares pixel widths, not character counts: "WWW" can win over "iiiii". Ties keep the earlier
// entry.
QString TComboSelecao::amostraLargura() const {
    QString maior;
    int largura = 0;
    for (int i = 0; i < count(); ++i) {
        const QString texto = itemText(i).left(30);
        if (const int l = fontMetrics().horizontalAdvance(texto); l > largura) {
            largura = l;
            maior = texto;
        }
    }
    return maior;
}

int TComboSelecao::larguraDasEntradas() const {
    return larguraParaTexto(*this, amostraLargura());
}

QSize TComboSelecao::minimumSizeHint() const {
    QSize s = QComboBox::minimumSizeHint();
    s.setWidth(std::max(s.width(), larguraDasEntradas()));
    return s;
}

QSize TComboSelecao::sizeHint() const {
    QSize s = QComboBox::sizeHint();
    s.setWidth(std::max(s.width(), larguraDasEntradas()));
    return s;
}

void TComboSelecao::keyPressEvent(QKeyEvent* e) {
    if (m_limparComEscape && e->key() == Qt::Key_Escape) {
        setCurrentIndex(-1);
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

TComboFixo::TComboFixo(QWidget* parent) : TComboSelecao(parent) {}

void TComboFixo::removerExtra() {
    // Walks backwards so that removing an entry does not shift the indexes still to be visited.
    for (int i = count() - 1; i >= 0; --i)
        if (itemData(i, kPapelExtra).toBool())
            removeItem(i);
}

void TComboFixo::definirTexto(const QString& texto) {
    removerExtra();
    // The match is exact and case-sensitive: "sp" does not select "SP". With m_manter, "sp"
    // becomes a marked extra entry; without it, or with an empty text, the index stays -1.
    int indice = findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (indice < 0 && m_manter && !texto.isEmpty()) {
        addItem(texto);
        indice = count() - 1;
        setItemData(indice, true, kPapelExtra);
    }
    setCurrentIndex(indice);
}

void TComboFixo::limparCampo() {
    removerExtra();
    setCurrentIndex(-1);
}
