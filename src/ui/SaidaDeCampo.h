#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QWidget;

// The "on exit" handlers of a window's fields: a handler runs when the operator leaves its
// field (Tab, Enter, a click elsewhere), once the field has finished its own focus-out work
// (a half-typed date back to its last valid value, a number in its display format) and outside
// the focus change, since a handler may show a message or move the focus. A message box or a
// pop-up taking the focus is not leaving the field, nor is the field being hidden.
//
// A button that acts on what the handlers load calls executarPendentes() first, so that it
// sees the field's effect as if the handler had run at once. concluirEdicao() also treats the
// field that still has the focus as left when it was typed into (buttons that take no focus).
// Every handler runs protected: its error goes to the error box, and the action that asked for
// it stops there, as a click does when leaving the field fails.
class SaidaDeCampo : public QObject {
    Q_OBJECT
public:
    explicit SaidaDeCampo(QWidget* janela);

    void aoSair(QWidget* campo, std::function<void()> tratador);

    // A mouse press on `area` first runs the pending handlers, before the press acts (a list
    // reloaded by the handler then gets the click on its new rows, as the operator sees them);
    // the press is dropped when one of them fails.
    void antesDoClique(QWidget* area);

    // Runs now the handlers of the fields left whose handlers have not run yet. False when one
    // of them failed.
    bool executarPendentes();
    // executarPendentes(), then the handler of the focused field if it was typed into since the
    // focus came to it. False when a handler failed.
    bool concluirEdicao();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    bool executar(QWidget* campo);

    QWidget* m_janela;
    QHash<QWidget*, std::function<void()>> m_tratadores;
    QList<QPointer<QWidget>> m_pendentes;
    QSet<QWidget*> m_digitados;
    QSet<QObject*> m_areasDeClique;
};
