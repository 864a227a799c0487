#pragma once

#include <QString>

class QWidget;

// What the other windows need of the main window, without depending on it: the connected
// user's login (status panel 0) and the main window's caption. The main window registers
// itself at creation; tests may register a stand-in.
class JanelaPrincipal {
public:
    virtual ~JanelaPrincipal() = default;
    virtual QString usuarioConectado() const = 0;
    virtual void definirTitulo(const QString& titulo) = 0;
    virtual QWidget* widget() = 0;
};

void registrarJanelaPrincipal(JanelaPrincipal* janela);
JanelaPrincipal* janelaPrincipal();

// Convenience: the connected login, or an empty text when no main window is registered.
QString usuarioConectado();
// Sets the main window's caption when there is one.
void definirTituloPrincipal(const QString& titulo);
