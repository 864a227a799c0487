#include "EncerramentoPorSinal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A signal handler may do next to nothing: it writes the signal's number into a socket that
// the event loop watches (the usual self-pipe arrangement).
int g_socketSinal[2] = {-1, -1};
int g_sinalRecebido = 0;
const int kSinais[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void avisarSinal(int sinal) {
    const unsigned char numero = static_cast<unsigned char>(sinal);
    [[maybe_unused]] const ssize_t escrito = ::write(g_socketSinal[0], &numero, 1);
}

} // namespace

EncerramentoPorSinal::EncerramentoPorSinal(QObject* parent) : QObject(parent) {
    if (g_socketSinal[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_socketSinal) != 0)
        return;
    m_aviso = new QSocketNotifier(g_socketSinal[1], QSocketNotifier::Read, this);
    connect(m_aviso, &QSocketNotifier::activated, this, &EncerramentoPorSinal::tratarSinal);

    struct sigaction acao {};
    acao.sa_handler = avisarSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (const int sinal : kSinais)
        ::sigaction(sinal, &acao, nullptr);
}

EncerramentoPorSinal::~EncerramentoPorSinal() {
    if (!m_aviso)
        return;
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    sigemptyset(&padrao.sa_mask);
    for (const int sinal : kSinais)
        ::sigaction(sinal, &padrao, nullptr);
    ::close(g_socketSinal[0]);
    ::close(g_socketSinal[1]);
    g_socketSinal[0] = g_socketSinal[1] = -1;
}

int EncerramentoPorSinal::sinalRecebido() {
    return g_sinalRecebido;
}

void EncerramentoPorSinal::tratarSinal() {
    unsigned char sinal = 0;
    if (::read(g_socketSinal[1], &sinal, 1) != 1)
        return;
    g_sinalRecebido = sinal;
    // Leaves the main loop and every nested one (a modal window's).
    QCoreApplication::exit(128 + sinal);
}
