#include "TrabalhoComIndicador.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QWidget>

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

namespace {
// How often the step-by-step indicator lets the window paint and answer its button: often
// enough to feel immediate, rarely enough to cost nothing next to the work.
constexpr qint64 kAtenderACadaMs = 100;
} // namespace

IndicadorPassoAPasso::IndicadorPassoAPasso(QWidget* pai, const QString& texto)
    : m_janela(std::make_unique<QProgressDialog>(texto, QStringLiteral("Cancelar"), 0, 0, pai)) {
    m_janela->setObjectName(QStringLiteral("IndicadorPassoAPasso"));
    m_janela->setWindowTitle(QStringLiteral("Aguarde"));
    m_janela->setWindowModality(Qt::ApplicationModal);
    m_janela->setAutoClose(false);
    m_janela->setAutoReset(false);
    m_janela->setMinimumDuration(0);
    m_janela->setValue(0);
    m_janela->show();
    atender();
}

IndicadorPassoAPasso::~IndicadorPassoAPasso() {
    m_janela->close();
    // The keyboard goes back to the window the work was started from.
    if (QWidget* pai = m_janela->parentWidget())
        pai->window()->activateWindow();
}

void IndicadorPassoAPasso::passo(const QString& texto) {
    if (m_janela->wasCanceled())
        throw TrabalhoCancelado();
    if (m_desdeAtendido.elapsed() < kAtenderACadaMs)
        return;
    m_janela->setLabelText(texto);
    atender();
    if (m_janela->wasCanceled())
        throw TrabalhoCancelado();
}

void IndicadorPassoAPasso::atender() {
    QCoreApplication::processEvents();
    m_desdeAtendido.start();
}
