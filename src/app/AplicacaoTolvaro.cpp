/*
 * Passes every event on to Qt unchanged. An exception that escapes the receiver is caught and
 * handed to executarProtegido with the active window, and the event is then reported as unhandled.
 */
#include "AplicacaoTolvaro.h"

#include "Mensagens.h"

#include <exception>

AplicacaoTolvaro::AplicacaoTolvaro(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoTolvaro::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        const std::exception_ptr falha = std::current_exception();
        executarProtegido(activeWindow(), [falha] { std::rethrow_exception(falha); });
        return false;
    }
}
