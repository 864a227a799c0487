// SIGTERM / SIGINT end the program even while a modal window is up, and even after the
// embedded database engine has started (it passes the signal on to us).
#include "ApoioJanelas.h"
#include "BancoTeste.h"
#include "EncerramentoPorSinal.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Runs the main loop with a modal dialog up and raises the signal from inside it.
void sinalizarDentroDoDialogo(int sinal) {
    int resultadoDialogo = -1;
    QTimer::singleShot(0, [&] {
        QDialog dialogo;
        AoAbrirModal<QDialog> sinalizar([sinal](QDialog*) { std::raise(sinal); });
        resultadoDialogo = dialogo.exec();
    });
    EXPECT_EQ(QCoreApplication::exec(), 128 + sinal);
    EXPECT_EQ(resultadoDialogo, QDialog::Rejected);
}

TEST(EncerramentoPorSinal, SignalLeavesTheModalAndTheMainLoop) {
    {
        const EncerramentoPorSinal encerramento;
        sinalizarDentroDoDialogo(SIGINT);
    }
    // With the engine started after the handler, as in the program. The engine shuts itself
    // down on this signal, so this comes last in the process.
    const EncerramentoPorSinal encerramento;
    BancoTeste banco;
    sinalizarDentroDoDialogo(SIGTERM);
}

} // namespace
