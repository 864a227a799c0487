#include "Inicializacao.h"

#include "AplicacaoTolvaro.h"
#include "EncerramentoPorSinal.h"
#include "ExportacaoClientes.h"
#include "LinhaComando.h"
#include "Mensagens.h"
#include "TDmDados.h"
#include "TFrmConfiguracaoInicial.h"
#include "TFrmPrincipal.h"

#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <unistd.h>

namespace {

void carregarTraducao(QApplication& aplicacao, const QString& nome) {
    auto* traducao = new QTranslator(&aplicacao);
    if (traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), nome, QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traducao);
    else
        delete traducao;
}

bool precisaCriarBanco(const ParametrosConexao& parametros) {
    return !ehBancoServidor(parametros.banco) && !QFileInfo::exists(parametros.banco);
}

} // namespace

void separarTravasFirebird() {
    const uid_t usuario = ::geteuid();
    if (usuario == 0 || qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const QString pasta = QStringLiteral("/tmp/firebird-%1").arg(usuario);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta));
}

void prepararAplicacao(QApplication& aplicacao) {
    QApplication::setApplicationName(QStringLiteral("Tolvaro"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    carregarTraducao(aplicacao, QStringLiteral("qtbase"));
}

std::unique_ptr<TDmDados> criarDmDados(const ParametrosConexao& parametros, QWidget* pai) {
    if (precisaCriarBanco(parametros)) {
        TFrmConfiguracaoInicial configuracao(parametros.banco, pai);
        if (configuracao.exec() != QDialog::Accepted)
            return nullptr;
    }
    std::unique_ptr<TDmDados> dm;
    executarProtegido(pai, [&] { dm = std::make_unique<TDmDados>(parametros); });
    return dm;
}

int executarTolvaro(int& argc, char** argv) {
    AplicacaoTolvaro aplicacao(argc, argv);
    prepararAplicacao(aplicacao);
    const EncerramentoPorSinal encerramentoPorSinal;
    const OpcoesLinhaComando opcoes = lerOpcoesLinhaComando(QApplication::arguments());

    TFrmPrincipal principal;
    ParametrosConexao parametros;
    std::unique_ptr<TDmDados> dm;
    // Config.ini may be unreadable: its error is shown and the program ends.
    if (executarProtegido(nullptr, [&] { parametros = resolverParametrosConexao(opcoes.banco); }))
        dm = criarDmDados(parametros, nullptr);
    int status = 1;
    if (dm) {
        DmDados = dm.get();
        principal.show();
        status = principal.encerrado() ? 0 : aplicacao.exec();
    }
    // A signal may have come in any modal run (first-run setup, error box, login) or in the
    // main loop: it decides the status, and the engine goes down before the connection does.
    if (const int sinal = EncerramentoPorSinal::sinalRecebido())
        encerrarPorSinal(sinal);
    return status;
}

void encerrarPorSinal(int sinal) {
    // The engine ends every attachment, rolling back what was not committed, and stops. The
    // connection, the queries and the windows are not torn down one by one afterwards: with
    // the engine stopped (possibly by its own signal handler, from another thread, while a
    // statement was running) that only walks over dead handles. Nothing else is pending: the
    // temporary spreadsheets are removed and the standard streams flushed.
    encerrarMotorFirebird();
    removerPlanilhasTemporarias();
    std::fflush(nullptr);
    ::_exit(128 + sinal);
}
