#pragma once

#include <QObject>

class QEvent;
class QWidget;

// Enter moves to the next field as Tab does. Installed once on the application object, it
// sees the key presses of every window and of every nested modal loop.
//
// When Enter (or Shift+Enter: only the key counts) is pressed in the focused control, the
// focus moves to the next control in the active window's tab order, wrapping from the last
// to the first, and the key is then still delivered to the control it was meant for. It is
// not passed on to the control's parents, so a dialog never treats the same key as a press of
// its default button. Enter on a focused button presses it (and goes no further). Nothing
// happens in multi-line text controls (Enter is their new line), in open pop-ups or while a
// message box or another standard dialog is the active window (Enter presses its default
// button).
class MudarComEnter : public QObject {
    Q_OBJECT
public:
    explicit MudarComEnter(QObject* parent = nullptr);

    // Whether Enter in `foco` moves the focus while `janelaAtiva` is the active window.
    static bool avancaCampo(const QWidget* foco, const QWidget* janelaAtiva);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // The Enter being delivered to its control; seen again on the way to its parents.
    QEvent* m_emEntrega = nullptr;
    QObject* m_controle = nullptr;
};
