/*
 * Holds the registered main window in one file-level pointer. The helpers do nothing, or return an
 * empty text, while it is null.
 */
#include "JanelaPrincipal.h"

namespace {
JanelaPrincipal* g_janelaPrincipal = nullptr;
}

void registrarJanelaPrincipal(JanelaPrincipal* janela) {
    g_janelaPrincipal = janela;
}

JanelaPrincipal* janelaPrincipal() {
    return g_janelaPrincipal;
}

QString usuarioConectado() {
    return g_janelaPrincipal ? g_janelaPrincipal->usuarioConectado() : QString();
}

void definirTituloPrincipal(const QString& titulo) {
    if (g_janelaPrincipal)
        g_janelaPrincipal->definirTitulo(titulo);
}
