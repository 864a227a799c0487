#include "TrabalhoComIndicador.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>

#include <exception>

void executarComIndicador(QWidget* pai, const QString& texto,
                          const std::function<void()>& trabalho) {
    std::exception_ptr falha;
    QThread* linha = QThread::create([&] {
        try {
            trabalho();
        } catch (...) {
            falha = std::current_exception();
        }
    });
    QProgressDialog indicador(texto, QString(), 0, 0, pai);
    indicador.setWindowTitle(QStringLiteral("Aguarde"));
    indicador.setWindowModality(Qt::ApplicationModal);
    indicador.setMinimumDuration(0);
    indicador.setCancelButton(nullptr);
    indicador.setValue(0);
    indicador.show();

    QEventLoop espera;
    QObject::connect(linha, &QThread::finished, &espera, &QEventLoop::quit);
    linha->start();
    // Input is held off by the modal indicator; painting and timers go on.
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    linha->wait();
    delete linha;
    indicador.close();
    if (falha)
        std::rethrow_exception(falha);
}
