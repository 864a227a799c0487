#pragma once

// Register windows in tests: the operator's actions (ApoioJanelas.h) and a stand-in for the
// main window the registers talk to.

#include "ApoioJanelas.h"
#include "JanelaPrincipal.h"

// Stands in for the main window: the connected login and the caption it was given.
class JanelaPrincipalDeTeste : public JanelaPrincipal {
public:
    JanelaPrincipalDeTeste() { registrarJanelaPrincipal(this); }
    ~JanelaPrincipalDeTeste() override { registrarJanelaPrincipal(nullptr); }

    QString usuarioConectado() const override { return login; }
    void definirTitulo(const QString& t) override { titulo = t; }
    QWidget* widget() override { return nullptr; }

    QString login = QStringLiteral("ADMIN");
    QString titulo;
};
