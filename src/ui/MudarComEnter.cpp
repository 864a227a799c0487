#include "MudarComEnter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

namespace {

bool ehTextoMultilinha(const QWidget* w) {
    // The focus may sit on an inner part of a memo (its viewport): look at the ancestors too.
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
            return true;
    return false;
}

bool ehBotao(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w) &&
           !qobject_cast<const QRadioButton*>(w);
}

// Standard dialogs keep their own Enter: it presses their default button.
bool ehDialogoPadrao(const QWidget* janela) {
    static const char* const kClasses[] = {"QMessageBox", "QFileDialog", "QInputDialog",
                                           "QAbstractPrintDialog", "QPageSetupDialog"};
    for (const char* classe : kClasses)
        if (janela->inherits(classe))
            return true;
    return false;
}

bool ehEnter(const QEvent* evento) {
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<const QKeyEvent*>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

} // namespace

MudarComEnter::MudarComEnter(QObject* parent) : QObject(parent) {}

bool MudarComEnter::avancaCampo(const QWidget* foco, const QWidget* janelaAtiva) {
    if (foco && (ehTextoMultilinha(foco) || ehBotao(foco)))
        return false;
    return janelaAtiva && !ehDialogoPadrao(janelaAtiva);
}

bool MudarComEnter::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento == m_emEntrega)
        // Delivered to its control already; the parents must not act on it as well.
        return alvo != m_controle;
    if (!ehEnter(evento) || QApplication::activePopupWidget())
        return false;
    QWidget* foco = QApplication::focusWidget();
    QWidget* janela = QApplication::activeWindow();
    const bool paraOControle = foco ? alvo == foco : alvo == janela;
    if (!paraOControle)
        return false;
    if (ehBotao(foco) && janela && !ehDialogoPadrao(janela)) {
        // A focused button is pressed, whatever its own keys are (the window's buttons are no
        // dialog defaults, so that Enter in a field never presses them).
        evento->accept();
        auto* botao = static_cast<QAbstractButton*>(foco);
        if (botao->isEnabled())
            botao->click();
        return true;
    }
    if (!avancaCampo(foco, janela))
        return false;

    // The window moves the focus exactly as it does for Tab.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(janela, &tab);

    // The control may open a modal window that runs this filter again before it returns.
    QEvent* const entregaAnterior = m_emEntrega;
    QObject* const controleAnterior = m_controle;
    m_emEntrega = evento;
    m_controle = alvo;
    QCoreApplication::sendEvent(alvo, evento);
    m_emEntrega = entregaAnterior;
    m_controle = controleAnterior;
    evento->accept();
    return true;
}
