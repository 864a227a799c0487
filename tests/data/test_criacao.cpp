// Creating a database, by function and by command line.
#include "BancoTeste.h"
#include "Erro.h"
#include "LinhaComando.h"
#include "Senha.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(CriacaoBanco, NewDatabaseHoldsBanksCompanyLookupsAndAHashedAdmin) {
    BancoTeste banco;
    // The new database is seeded with at least 50 banks, all with codes below 1000.
    EXPECT_GE(banco.valor(QStringLiteral("SELECT COUNT(*) FROM banco")).toInt(), 50);
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT MAX(cod_ban) FROM banco")).toInt() < 1000, true);
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM empresa")).toInt(), 1);
    // The company document is stored in its punctuated form.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT num_doc FROM empresa")).toString(),
              QStringLiteral("11.222.333/0001-81"));
    // The three charging rates start at zero, so a new company charges no discount, fine or
    // interest.
    EXPECT_EQ(
        banco.valor(QStringLiteral("SELECT vlr_dsc + vlr_mul + vlr_jur FROM empresa")).toDouble(),
        0.0);
    // Each lookup group must have exactly one entry. fromUtf8 is needed because the group names
    // contain accented characters.
    for (const char* grupo : {"TIPO DE PESSOA", "ATIVIDADE/PROFISSÃO", "CARGOS"})
        EXPECT_EQ(banco
                      .valor(QStringLiteral("SELECT COUNT(*) FROM tabela WHERE nom_tab = '%1'")
                                 .arg(QString::fromUtf8(grupo)))
                      .toInt(),
                  1)
            << grupo;

    TQuery& q = banco.dm().QryDados;
    // The join checks that the administrator's position points at an existing tabela row.
    q.setSQL(QStringLiteral("SELECT u.* FROM usuario u, tabela t WHERE t.cod_tab = u.cod_tab_car"));
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.asString(QStringLiteral("login")), QStringLiteral("ADMIN"));
    EXPECT_EQ(q.asString(QStringLiteral("flg_atv")), QStringLiteral("S"));
    const QString hash = q.asString(QStringLiteral("senha"));
    // The password is stored as a hash, not as plain text. Only the right password matches it.
    EXPECT_TRUE(ehHashSenha(hash));
    EXPECT_TRUE(senhaConfere(hash, QStringLiteral("SENHA")));
    EXPECT_FALSE(senhaConfere(hash, QStringLiteral("OUTRA")));
}

TEST(CriacaoBanco, RefusesAnExistingFileAndBadDocuments) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("x.fdb"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    f.close();
    // An existing file, even one that is not a database, is refused.
    EXPECT_THROW(CriarBancoDados(dadosBancoTeste(arquivo)), ErroAplicacao);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The refused file is left byte for byte as it was.
    EXPECT_EQ(f.readAll(), QByteArray("not a database"));

    DadosNovoBanco d = dadosBancoTeste(pasta.filePath(QStringLiteral("y.fdb")));
    // The last check digit is changed from 81 to 82, so the company document fails validation.
    d.documentoEmpresa = QStringLiteral("11.222.333/0001-82");
    EXPECT_EQ(validarDadosNovoBanco(d), QStringLiteral("O CNPJ informado é inválido"));
    d.tipoEmpresa = QStringLiteral("F");
    // With type F the document is read as a CPF. This one has a single check digit and a trailing
    // blank.
    d.documentoEmpresa = QStringLiteral("111.444.777-3 ");
    EXPECT_EQ(validarDadosNovoBanco(d), QStringLiteral("O CPF informado é inválido"));
    // CriarBancoDados validates the data itself too, and refuses before creating any file.
    EXPECT_THROW(CriarBancoDados(d), ErroAplicacao);
    EXPECT_FALSE(QFile::exists(d.arquivo));
}

// The exit status and everything written to the output and error streams during one command-line
// run.
struct Execucao {
    int status;
    QString saida;
    QString erros;
};

// Runs the command-line mode on in-memory streams. A status with no value, meaning the arguments
// asked for no command-line action, becomes -1. The streams are flushed first so that buffered
// text reaches out and err before they are returned.
Execucao executar(const QStringList& argumentos, const QString& entrada = {}) {
    QString in = entrada, out, err;
    QTextStream sIn(&in), sOut(&out), sErr(&err);
    const auto status = executarModoLinhaComando(argumentos, sIn, sOut, sErr);
    sOut.flush();
    sErr.flush();
    return {status.value_or(-1), out, err};
}

// A complete, valid set of creation options. Tests change a value by finding its option and
// writing at the next index.
QStringList argumentosCriacao(const QString& arquivo) {
    return {QStringLiteral("tolvaro"),
            QStringLiteral("--create-database"),
            arquivo,
            QStringLiteral("--company-name"),
            QStringLiteral("Padaria Pão Bom"),
            QStringLiteral("--trade-name"),
            QStringLiteral("Pão Bom"),
            QStringLiteral("--company-type"),
            QStringLiteral("F"),
            QStringLiteral("--company-document"),
            QStringLiteral("11144477735"),
            QStringLiteral("--payment-place"),
            QStringLiteral("Na padaria"),
            QStringLiteral("--city"),
            QStringLiteral("Recife"),
            QStringLiteral("--state"),
            QStringLiteral("PE"),
            QStringLiteral("--admin-name"),
            QStringLiteral("Maria"),
            QStringLiteral("--admin-login"),
            QStringLiteral("maria")};
}

TEST(CriacaoBancoLinhaComando, CreatesOnceReadingThePasswordFromStandardInput) {
    // Cleared so that the only password available is the text given on standard input.
    qunsetenv("TOLVARO_ADMIN_PASSWORD");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("novo.fdb"));
    // The password and the login are given in lower case. The checks below expect them stored in
    // capitals, and the bare document stored punctuated.
    const Execucao primeira = executar(argumentosCriacao(arquivo), QStringLiteral("segredo\n"));
    EXPECT_EQ(primeira.status, 0) << primeira.erros.toStdString();

    {
        // Scoped so that this data module is gone before the second run uses the same file.
        ParametrosConexao p;
        p.banco = arquivo;
        TDmDados dm(p);
        dm.QryDados.setSQL(QStringLiteral("SELECT login, senha FROM usuario"));
        dm.QryDados.open();
        EXPECT_EQ(dm.QryDados.asString(QStringLiteral("login")), QStringLiteral("MARIA"));
        EXPECT_TRUE(
            senhaConfere(dm.QryDados.asString(QStringLiteral("senha")), QStringLiteral("SEGREDO")));
        dm.QryDados.setSQL(QStringLiteral("SELECT num_doc FROM empresa"));
        dm.QryDados.open();
        EXPECT_EQ(dm.QryDados.asString(QStringLiteral("num_doc")),
                  QStringLiteral("111.444.777-35"));
    }

    // The same arguments against a file that now exists must fail and say so.
    const Execucao segunda = executar(argumentosCriacao(arquivo), QStringLiteral("segredo\n"));
    EXPECT_NE(segunda.status, 0);
    EXPECT_TRUE(segunda.erros.contains(QStringLiteral("já existe")));
}

// What the operator types is trimmed as it is checked and as it is stored; a value longer than
// its column is refused in Portuguese before any file exists.
TEST(CriacaoBancoLinhaComando, ValuesAreTrimmedAndTooLongOnesRefusedBeforeCreating) {
    qunsetenv("TOLVARO_ADMIN_PASSWORD");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("aparado.fdb"));
    QStringList args = argumentosCriacao(arquivo);
    // " pe " must be stored as "PE", trimmed and in capitals.
    args[args.indexOf(QStringLiteral("--state")) + 1] = QStringLiteral(" pe ");
    args[args.indexOf(QStringLiteral("--admin-login")) + 1] = QStringLiteral("  maria ");
    args[args.indexOf(QStringLiteral("--company-document")) + 1] = QStringLiteral(" 11144477735 ");
    const Execucao criada = executar(args, QStringLiteral("segredo\n"));
    ASSERT_EQ(criada.status, 0) << criada.erros.toStdString();
    // The password prompt is written to the error stream, which keeps the output stream free of
    // it.
    EXPECT_TRUE(criada.erros.contains(QStringLiteral("Senha do primeiro usuário")));
    {
        ParametrosConexao p;
        p.banco = arquivo;
        TDmDados dm(p);
        dm.QryDados.setSQL(QStringLiteral("SELECT u.login, e.dsc_uf FROM usuario u, empresa e"));
        dm.QryDados.open();
        EXPECT_EQ(dm.QryDados.asString(QStringLiteral("login")), QStringLiteral("MARIA"));
        EXPECT_EQ(dm.QryDados.asString(QStringLiteral("dsc_uf")), QStringLiteral("PE"));
    }

    // For each option: the DadosNovoBanco member it fills, its column's maximum length in
    // characters, and the exact refusal message.
    const struct {
        const char* opcao;
        QString DadosNovoBanco::*campo;
        int maximo;
        const char* mensagem;
    } longos[] = {
        {"--company-name", &DadosNovoBanco::nomeEmpresa, 60,
         "A razão social da empresa tem no máximo 60 caracteres"},
        {"--trade-name", &DadosNovoBanco::nomeFantasia, 60,
         "O nome fantasia da empresa tem no máximo 60 caracteres"},
        {"--payment-place", &DadosNovoBanco::localPagamento, 100,
         "O local de pagamento tem no máximo 100 caracteres"},
        {"--city", &DadosNovoBanco::cidade, 60, "A cidade tem no máximo 60 caracteres"},
        {"--admin-name", &DadosNovoBanco::nomeAdministrador, 60,
         "O nome do primeiro usuário tem no máximo 60 caracteres"},
        {"--admin-login", &DadosNovoBanco::loginAdministrador, 20,
         "O login do primeiro usuário tem no máximo 20 caracteres"},
    };
    const QString outro = pasta.filePath(QStringLiteral("longo.fdb"));
    for (const auto& caso : longos) {
        // Blanks around a value that fits do not count.
        DadosNovoBanco d = dadosBancoTeste(outro);
        // Two blanks on each side of a value of exactly the maximum length still pass validation,
        // because the value is trimmed before it is measured.
        d.*caso.campo =
            QStringLiteral("  ") + QString(caso.maximo, QLatin1Char('A')) + QStringLiteral("  ");
        EXPECT_EQ(validarDadosNovoBanco(d), QString()) << caso.opcao;
        // One more character is refused, by the command line too, and nothing is created.
        QStringList a = argumentosCriacao(outro);
        // maximum+1 two-byte characters: the limit is counted in characters, and the excess is
        // refused by the command line as well.
        a[a.indexOf(QLatin1String(caso.opcao)) + 1] = QString(caso.maximo + 1, QChar(0xC7));
        const Execucao longo = executar(a, QStringLiteral("segredo\n"));
        EXPECT_NE(longo.status, 0) << caso.opcao;
        EXPECT_TRUE(longo.erros.contains(QString::fromUtf8(caso.mensagem)))
            << longo.erros.toStdString();
        // A refused run creates no file, so the next case starts with the path free.
        EXPECT_FALSE(QFile::exists(outro)) << caso.opcao;
    }
    // The password read from standard input is limited to 20 characters; 21 is refused, and again
    // nothing is created.
    const Execucao senhaLonga =
        executar(argumentosCriacao(outro), QString(21, QLatin1Char('s')) + QLatin1Char('\n'));
    EXPECT_TRUE(senhaLonga.erros.contains(
        QStringLiteral("A senha do primeiro usuário tem no máximo 20 caracteres")));
    EXPECT_FALSE(QFile::exists(outro));
}

TEST(CriacaoBancoLinhaComando, MissingOptionHelpAndNormalStart) {
    QStringList args = argumentosCriacao(QStringLiteral("/tmp/nunca-criado.fdb"));
    // The value is removed before the option. Removing the option first would make indexOf return
    // -1, and removeAt(0) would then remove the program name instead.
    args.removeAt(args.indexOf(QStringLiteral("--city")) + 1);
    args.removeOne(QStringLiteral("--city"));
    const Execucao faltando = executar(args, QStringLiteral("x\n"));
    EXPECT_NE(faltando.status, 0);
    EXPECT_TRUE(faltando.erros.contains(QStringLiteral("--city")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/nunca-criado.fdb")));

    // Help succeeds and lists the creation option on the output stream.
    const Execucao ajuda = executar({QStringLiteral("tolvaro"), QStringLiteral("--help")});
    EXPECT_EQ(ajuda.status, 0);
    EXPECT_TRUE(ajuda.saida.contains(QStringLiteral("--create-database")));

    // --database alone asks for no command-line action, so executar reports -1.
    EXPECT_EQ(
        executar({QStringLiteral("tolvaro"), QStringLiteral("--database"), QStringLiteral("x")})
            .status,
        -1);
}

} // namespace
