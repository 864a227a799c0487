/*
 * Finds a desktop calculator by trying a fixed list of executable names in order, and starts the
 * first one found as a detached process. A missing or unstartable calculator is raised as
 * ErroAplicacao.
 */
#include "Calculadora.h"

#include "Erro.h"

#include <QProcess>
#include <QStandardPaths>

QStringList calculadorasConhecidas() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
            QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

QString localizarCalculadora(const QStringList& pastas) {
    for (const QString& nome : calculadorasConhecidas()) {
        // With an empty pastas, findExecutable searches the PATH; gnome-calculator wins over xcalc
        // when both exist.
        const QString caminho = QStandardPaths::findExecutable(nome, pastas);
        if (!caminho.isEmpty())
            return caminho;
    }
    return {};
}

void iniciarCalculadora() {
    const QString calculadora = localizarCalculadora();
    if (calculadora.isEmpty())
        throw ErroAplicacao(MsgSemCalculadora);
    if (!QProcess::startDetached(calculadora, {}))
        throw ErroAplicacao(
            QStringLiteral("Não foi possível iniciar a calculadora %1.").arg(calculadora));
}
