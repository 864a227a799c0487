// Tolvaro: carnê and receipt management for small businesses.
#include "Inicializacao.h"
#include "LinhaComando.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    separarTravasFirebird();
    {
        // --help and --create-database run without a window (and without a display).
        QCoreApplication nucleo(argc, argv);
        QTextStream entrada(stdin);
        QTextStream saida(stdout);
        QTextStream erros(stderr);
        if (const auto status =
                executarModoLinhaComando(QCoreApplication::arguments(), entrada, saida, erros))
            return *status;
    }
    return executarTolvaro(argc, argv);
}
