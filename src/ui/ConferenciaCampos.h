#pragma once

#include <QString>
#include <functional>

class QFocusEvent;
class QWidget;

// A save acts on exactly what the window shows or refuses with a message naming the field:
// nothing the operator typed is dropped, guessed or replaced in silence.

// The field's name as the operator reads it: its accessible name when it has one, else the
// text of the label it is the buddy of (without "&" and a closing ":"); "" when it has neither.
QString legendaCampo(const QWidget* campo);
// " no Campo <legenda>", or "" for a field without a name: the end of the entry messages.
QString noCampo(const QWidget* campo);

// Shows every tab page that holds `campo`, the outermost first.
void trazerParaFrente(QWidget* campo);

// Before a save reads the fields of `janela` (tool-bar buttons take no focus, so the field being
// typed into was never left): every enabled, editable data-entry field (CampoCadastro) must hold
// a value it can store, the cell editor of a grid included. The first one that does not (the
// focused one first) is brought forward (the tabs holding it shown), gets the focus and its
// problem is raised as ErroAplicacao.
void conferirCampos(QWidget* janela);

// Called by a field's focusOutEvent: when the operator leaves the field (not a pop-up or another
// window taking the focus) while `problema` is not "", the message is shown once the focus
// change is over and the field gets the focus back. Nothing happens when, by then, the field
// is hidden (its tab or window closed), its window is no longer the active one or the problem
// is gone.
void recusarAoSair(QWidget* campo, const QFocusEvent& evento, std::function<QString()> problema);
