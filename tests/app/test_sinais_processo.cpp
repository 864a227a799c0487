// SIGTERM, SIGINT and SIGHUP end the real program within five seconds in every state, with the
// exit status 128 + the signal, and leave the database whole and free for the next program.
#include "BancoTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

namespace {

constexpr int kLimiteMs = 5000;
// Getting into the state may take long on a loaded machine; this only bounds a broken run.
constexpr int kEsperaEstadoMs = 90000;

struct Estado {
    const char* nome;
    bool programaReal; // the program itself, signalled once its database is open
};

void PrintTo(const Estado& estado, std::ostream* os) {
    *os << estado.nome;
}

// Whether the process holds the file open (the program has connected to its database).
bool processoAbriu(qint64 pid, const QString& arquivo) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System))
        if (fd.symLinkTarget() == arquivo)
            return true;
    return false;
}

bool esperarEstado(QProcess& processo, const Estado& estado, const QString& arquivo) {
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < kEsperaEstadoMs && processo.state() == QProcess::Running) {
        if (estado.programaReal) {
            if (processoAbriu(processo.processId(), arquivo))
                return true;
            QThread::msleep(20);
        } else {
            processo.waitForReadyRead(200);
            if (processo.readAllStandardOutput().contains("pronto"))
                return true;
        }
    }
    return false;
}

void prepararBanco(const QString& arquivo) {
    copiarBancoModelo(arquivo);
    executarNoArquivo(arquivo, QStringLiteral("INSERT INTO pessoa (nom_pes, flg_atv) VALUES "
                                              "('ANA', 'S')"));
    executarNoArquivo(arquivo, QStringLiteral("INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, "
                                              "qtd_par) VALUES ('MENSALIDADE', 100, 1)"));
}

// One trial: start, bring into the state, signal, time the end. True when it ended in time.
bool tentativa(const Estado& estado, int sinal) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Dados.fdb"));
    prepararBanco(arquivo);

    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("TOLVARO_CENARIO"), QString::fromLatin1(estado.nome));
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(
        QString::fromUtf8(estado.programaReal ? TOLVARO_PROGRAMA : TOLVARO_CENARIO_SINAIS),
        {QStringLiteral("--database"), arquivo});
    EXPECT_TRUE(processo.waitForStarted(kEsperaEstadoMs));
    if (!esperarEstado(processo, estado, arquivo)) {
        ADD_FAILURE() << estado.nome << ": the program never reached that state";
        processo.kill();
        processo.waitForFinished();
        return false;
    }
    QElapsedTimer relogio;
    relogio.start();
    ::kill(pid_t(processo.processId()), sinal);
    const bool terminou =
        processo.waitForFinished(kLimiteMs + 1000) && relogio.elapsed() <= kLimiteMs;
    EXPECT_TRUE(terminou) << estado.nome << ", signal " << sinal << ": still running after "
                          << relogio.elapsed() << " ms";
    if (processo.state() != QProcess::NotRunning) {
        processo.kill();
        processo.waitForFinished();
        return false;
    }
    EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit) << estado.nome << ", signal " << sinal;
    EXPECT_EQ(processo.exitCode(), 128 + sinal) << estado.nome << ", signal " << sinal;

    // The database opens afterwards, and a carnê interrupted by the signal is there whole or
    // not at all.
    const qint64 carnes =
        executarNoArquivo(arquivo, QStringLiteral("SELECT COUNT(*) FROM carne")).toLongLong();
    const qint64 parcelas =
        executarNoArquivo(arquivo, QStringLiteral("SELECT COUNT(*) FROM tituloreceber"))
            .toLongLong();
    EXPECT_LE(carnes, 1);
    EXPECT_EQ(parcelas, carnes * 9999) << estado.nome << ", signal " << sinal;
    return terminou;
}

class EncerramentoDoProcesso : public ::testing::TestWithParam<Estado> {};

TEST_P(EncerramentoDoProcesso, EveryEndingSignalEndsItInTime) {
    // More trials for a measurement: TOLVARO_TENTATIVAS_SINAL=20.
    const int tentativas = qMax(1, qEnvironmentVariableIntValue("TOLVARO_TENTATIVAS_SINAL"));
    int noTempo = 0;
    int total = 0;
    for (int i = 0; i < tentativas; ++i)
        for (const int sinal : {SIGTERM, SIGINT, SIGHUP}) {
            ++total;
            noTempo += tentativa(GetParam(), sinal) ? 1 : 0;
        }
    std::cout << GetParam().nome << ": ended in time " << noTempo << "/" << total << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Estados, EncerramentoDoProcesso,
                         ::testing::Values(Estado{"inicio", true}, Estado{"login", false},
                                           Estado{"mensagem", false}, Estado{"principal", false},
                                           Estado{"edicao", false}, Estado{"gravacao", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
