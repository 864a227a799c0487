/*
 * Queues each field's exit handler when the field loses the focus and runs it in a later
 * event-loop turn, after the focus change has finished. Buttons and click areas can run the queue
 * at once. aoSair registers a handler and filters the field's events. eventFilter appends the left
 * field to m_pendentes and posts a queued call. executarPendentes drains m_pendentes directly, so
 * a queued call that comes later finds its field already removed and does nothing. m_digitados
 * marks line edits typed into since they were last left, which concluirEdicao uses for the field
 * that still has the focus.
 */
#include "SaidaDeCampo.h"

#include "Mensagens.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

SaidaDeCampo::SaidaDeCampo(QWidget* janela) : QObject(janela), m_janela(janela) {}

void SaidaDeCampo::aoSair(QWidget* campo, std::function<void()> tratador) {
    m_tratadores.insert(campo, std::move(tratador));
    campo->installEventFilter(this);
    // Only what the operator types counts: texts set by the window are already dealt with.
    if (auto* edit = qobject_cast<QLineEdit*>(campo))
        connect(edit, &QLineEdit::textEdited, this, [this, campo] { m_digitados.insert(campo); });
    connect(campo, &QObject::destroyed, this, [this, campo] {
        m_tratadores.remove(campo);
        m_digitados.remove(campo);
    });
}

void SaidaDeCampo::antesDoClique(QWidget* area) {
    m_areasDeClique.insert(area);
    area->installEventFilter(this);
}

bool SaidaDeCampo::eventFilter(QObject* alvo, QEvent* evento) {
    // Returning true consumes the press, so the click is dropped whenever a pending handler
    // failed.
    if (evento->type() == QEvent::MouseButtonPress && m_areasDeClique.contains(alvo))
        return !executarPendentes();
    if (evento->type() != QEvent::FocusOut)
        return false;
    auto* campo = static_cast<QWidget*>(alvo);
    const auto razao = static_cast<QFocusEvent*>(evento)->reason();
    // Losing the focus to a popup or to another window, or while hidden, keeps the field current
    // and queues nothing.
    if (razao == Qt::PopupFocusReason || razao == Qt::ActiveWindowFocusReason ||
        !campo->isVisible() || !m_tratadores.contains(campo))
        return false;
    m_digitados.remove(campo); // its typing is dealt with now
    m_pendentes.append(campo);
    // The queued call runs only if the field still exists and is still in m_pendentes; removeOne
    // fails when executarPendentes has already taken it, so each departure runs its handler once.
    QMetaObject::invokeMethod(
        this,
        [this, guarda = QPointer<QWidget>(campo)] {
            if (guarda && m_pendentes.removeOne(guarda.data()) && guarda->isVisible())
                executar(guarda);
        },
        Qt::QueuedConnection);
    return false;
}

bool SaidaDeCampo::executarPendentes() {
    bool ok = true;
    while (!m_pendentes.isEmpty()) {
        const QPointer<QWidget> campo = m_pendentes.takeFirst();
        if (campo && campo->isVisible())
            ok = executar(campo) && ok;
    }
    return ok;
}

bool SaidaDeCampo::concluirEdicao() {
    if (!executarPendentes())
        return false;
    QWidget* foco = m_janela->focusWidget();
    // remove() returns true only for a field typed into, and clears the mark, so a second call
    // does not run the handler again until more typing; a null focus widget has no handler.
    if (m_tratadores.contains(foco) && m_digitados.remove(foco))
        return executar(foco);
    return true;
}

bool SaidaDeCampo::executar(QWidget* campo) {
    const auto tratador = m_tratadores.value(campo);
    // A field with no handler counts as success.
    return !tratador || executarProtegido(m_janela, tratador);
}
