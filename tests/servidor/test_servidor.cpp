// A database shared by several desks through a Firebird server ("host/port:/path"), on the
// private server of the test run.
#include "ApoioJanelas.h"
#include "BancoTeste.h"
#include "CopiaSeguranca.h"
#include "EmissorConcorrente.h"
#include "MensagensRoteirizadas.h"
#include "TFrmCadastroPessoas.h"
#include "TFrmCadastroTipoCarne.h"
#include "TFrmCadastroUsuario.h"
#include "TFrmEmpresa.h"
#include "TQuery.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

namespace {

TEST(Servidor, LoopbackTextWithPortReachesTheServer) {
    BancoTeste banco(AcessoBanco::Servidor);
    const QString texto = banco.dm().IBDataBase.textoBanco();
    // The server is reached through the loopback address followed by a slash. ehBancoServidor must
    // therefore recognise the text as a server one, and caminhoArquivoBanco must strip the host
    // part back to the test's own file.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("127.0.0.1/")));
    EXPECT_TRUE(ehBancoServidor(texto));
    EXPECT_EQ(caminhoArquivoBanco(texto), banco.arquivo());
    // The attachment is a network one, not the embedded engine.
    EXPECT_EQ(banco
                  .valor(QStringLiteral("SELECT TRIM(mon$remote_protocol) FROM mon$attachments "
                                        "WHERE mon$attachment_id = CURRENT_CONNECTION"))
                  .toString(),
              QStringLiteral("TCPv4"));
    // Reads a row the test database already holds, so the query is shown to run against that file
    // and not against an empty one.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT nom_emp FROM empresa")).toString(),
              QStringLiteral("COMÉRCIO TESTE LTDA"));
}

TEST(Servidor, BackupCopyOfAServerDatabaseOpensAsAnOrdinaryDatabase) {
    BancoTeste banco(AcessoBanco::Servidor);
    banco.executar(QStringLiteral("INSERT INTO pessoa (nom_pes) VALUES ('JOSÉ DA SILVA')"));
    // Another desk stays connected during the copy.
    TDmDados outraMesa(banco.parametros());
    QTemporaryDir destino;
    const QString copia = destino.filePath(QStringLiteral("Copia.FDB"));
    CopiarBancoDados(banco.dm(), copia);

    // The copy must leave this desk's connection open and usable; the insert that follows checks
    // that.
    EXPECT_TRUE(banco.dm().IBDataBase.aberta());
    banco.executar(QStringLiteral("INSERT INTO pessoa (nom_pes) VALUES ('DEPOIS DA CÓPIA')"));
    // executarNoArquivo opens the copy as a plain file. LIST over all names must give only the row
    // inserted before the copy, so the later insert reached the original alone.
    EXPECT_EQ(executarNoArquivo(
                  copia, QStringLiteral("SELECT CAST(LIST(nom_pes) AS VARCHAR(200)) FROM pessoa"))
                  .toString(),
              QStringLiteral("JOSÉ DA SILVA"));
}

// Desks issuing carnês at the same moment never get the same key and never lose an instalment.
TEST(Servidor, FourProcessesIssuingAtOnceNeverCollide) {
    BancoTeste banco(AcessoBanco::Servidor);
    banco.executar(QStringLiteral("INSERT INTO pessoa (nom_pes, flg_atv) VALUES ('ANA', 'S')"));
    banco.executar(QStringLiteral("INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par) "
                                  "VALUES ('MENSALIDADE', 100, 3)"));
    // 4 × 150 = 600 carnês and 3 × 600 = 1800 instalments are expected below.
    constexpr int kPorProcesso = 150;
    constexpr int kProcessos = 4;
    QProcess mesas[kProcessos];
    // All four are started before any is waited for, so their inserts reach the server at the same
    // time.
    for (QProcess& mesa : mesas)
        mesa.start(QCoreApplication::applicationFilePath(),
                   argumentosEmissor(banco.parametros(), kPorProcesso));
    QList<int> chaves;
    for (QProcess& mesa : mesas) {
        // Allows up to 100 seconds per desk; a desk that does not finish stops the test here.
        ASSERT_TRUE(mesa.waitForFinished(100000));
        // On a non-zero exit, the child's standard error, where the emitter writes the error
        // message, is shown with the failure.
        EXPECT_EQ(mesa.exitCode(), 0) << mesa.readAllStandardError().toStdString();
        // Output ends with a newline, so split leaves an empty last piece, which is skipped.
        for (const QByteArray& linha : mesa.readAllStandardOutput().split('\n'))
            if (!linha.isEmpty())
                chaves << linha.toInt();
    }
    // Collisions are keys printed more than once: the list size minus the number of distinct keys.
    // For example, 600 keys with 598 distinct gives 2.
    const int colisoes = int(chaves.size() - QSet<int>(chaves.begin(), chaves.end()).size());
    std::cout << "carnês emitidos por " << kProcessos << " processos: " << chaves.size()
              << ", colisões: " << colisoes << std::endl;
    // Each of the 600 saves must have printed a key, so no desk stopped early.
    EXPECT_EQ(chaves.size(), kProcessos * kPorProcesso);
    EXPECT_EQ(colisoes, 0);
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM carne")).toInt(),
              kProcessos * kPorProcesso);
    // Every carnê has its three instalments, no more.
    EXPECT_EQ(banco
                  .valor(QStringLiteral("SELECT COUNT(*) FROM carne c WHERE (SELECT COUNT(*) "
                                        "FROM tituloreceber t WHERE t.cod_car = c.cod_car) <> 3"))
                  .toInt(),
              0);
    // Exactly 1800 rows, so there are no stray instalments beyond the three of each carnê.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM tituloreceber")).toInt(),
              3 * kProcessos * kPorProcesso);
}

} // namespace

// ---- two desks editing the same record ---------------------------------------------------

struct CasoEdicao {
    const char* nome;
    // Builds a fresh window of the register under test for each run.
    std::function<std::unique_ptr<TFrmCadastroLista>()> criar;
    const char* tabela;
    const char* chave;
    const char* insercao;    // the record both desks open (empty: an existing one)
    const char* outraMesa;   // what the other desk changes; %1 is the key
    const char* colunaOutra; // the column it changes
    const char* valorOutra;  // and the value it leaves there
    const char* colunaNome;  // the column behind edtNome, which this desk edits
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const CasoEdicao& caso, std::ostream* os) {
    *os << caso.nome;
}

class EdicaoConcorrente : public ::testing::TestWithParam<CasoEdicao> {
protected:
    // Reads one column of the record whose key is chave from this case's table. The names are
    // pasted into the SQL text, so they must be plain column and table names.
    QString texto(const char* coluna, qint64 chave) {
        const CasoEdicao& c = GetParam();
        return banco
            .valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                       .arg(QLatin1String(coluna), QLatin1String(c.tabela), QLatin1String(c.chave))
                       .arg(chave))
            .toString();
    }

    BancoTeste banco{AcessoBanco::Servidor};
    RoteiroMensagens mensagens;
};

TEST_P(EdicaoConcorrente, SecondSaveIsRefusedAndMayReload) {
    const CasoEdicao& caso = GetParam();
    if (*caso.insercao)
        banco.executar(QString::fromUtf8(caso.insercao));
    // Opens the record with the highest key, which after an insert is the one just inserted.
    const qint64 chave = banco
                             .valor(QStringLiteral("SELECT MAX(%1) FROM %2")
                                        .arg(QLatin1String(caso.chave), QLatin1String(caso.tabela)))
                             .toLongLong();
    const QString nomeOriginal = texto(caso.colunaNome, chave);

    // This desk opens the record.
    const std::unique_ptr<TFrmCadastroLista> janela = caso.criar();
    mostrar(*janela);
    duploCliqueNaLinha(grade(*janela), chave);
    // Stops the test if the double click opened another record or none, since every later check
    // reads this key.
    ASSERT_EQ(janela->chaveAberta(), chave);

    // The other desk saves a change to it.
    {
        // Uses a connection of its own, closed at the end of this block, so the change is made by
        // another attachment before this desk saves.
        TDmDados outraMesa(banco.parametros());
        TQuery q(outraMesa.IBDataBase);
        q.setSQL(QString::fromUtf8(caso.outraMesa).arg(chave));
        q.execSQL();
    }

    // This desk's save is refused: neither its name nor the other desk's column is lost.
    auto* nome = controle(*janela, "edtNome");
    digitar(nome, QStringLiteral("NOME DESTA MESA"));
    // Scripts the answer to the question the refusal asks: false declines the reload.
    mensagens->responder(false);
    clicar(*janela, "btnGravar");
    ASSERT_EQ(mensagens->mostradas().size(), 1);
    EXPECT_EQ(mensagens->mostradas().first().tipo, MensagensRoteirizadas::Tipo::Pergunta);
    EXPECT_TRUE(mensagens->ultima().startsWith(MsgRegistroAlterado))
        << mensagens->ultima().toStdString();
    EXPECT_EQ(texto(caso.colunaNome, chave), nomeOriginal);
    EXPECT_EQ(texto(caso.colunaOutra, chave), QString::fromUtf8(caso.valorOutra));
    // The window stays in editing state (Novo off; Gravar, Excluir and Cancelar on), so the
    // operator can still save.
    EXPECT_EQ(estadoBotoes(*janela), kEditando);

    // Saving again without reloading is refused again; reloading shows the record as it is.
    mensagens->responder(true);
    clicar(*janela, "btnGravar");
    // A second question, answered true this time. The database still holds the original name, and
    // the field now shows it reloaded.
    EXPECT_EQ(mensagens->mostradas().size(), 2);
    EXPECT_EQ(texto(caso.colunaNome, chave), nomeOriginal);
    EXPECT_EQ(qobject_cast<QLineEdit*>(nome)->text(), nomeOriginal);

    // After the reload the desk's change goes in, and the other desk's stays.
    digitar(nome, QStringLiteral("NOME DESTA MESA"));
    clicar(*janela, "btnGravar");
    // Still 2 questions: the third save goes through without asking.
    EXPECT_EQ(mensagens->mostradas().size(), 2) << mensagens->ultima().toStdString();
    EXPECT_EQ(texto(caso.colunaNome, chave), QStringLiteral("NOME DESTA MESA"));
    EXPECT_EQ(texto(caso.colunaOutra, chave), QString::fromUtf8(caso.valorOutra));
    std::cout << caso.nome << ": lost updates refused 2/2" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(
    Registros, EdicaoConcorrente,
    ::testing::Values(
        CasoEdicao{"Cliente", [] { return std::make_unique<TFrmCadastroPessoas>(); }, "pessoa",
                   "cod_pes",
                   "INSERT INTO pessoa (flg_tip_mat, nom_pes, nom_fan, num_doc, cod_tab_atv, "
                   "dat_nas_fun, dsc_end, dsc_bai, dsc_cid, dsc_uf, dat_cad, flg_atv, "
                   "cod_tab_tip_pes, vlr_lim_cdt) SELECT 'F', 'MARIA', 'MARIA', "
                   "'111.444.777-35', MIN(a.cod_tab), '1980-05-17', 'RUA UM', 'CENTRO', "
                   "'CAMPINAS', 'SP', '2020-01-02', 'S', MIN(t.cod_tab), 0 FROM tabela a, "
                   "tabela t WHERE a.nom_tab = 'ATIVIDADE/PROFISSÃO' AND t.nom_tab = 'TIPO DE "
                   "PESSOA'",
                   "UPDATE pessoa SET nom_fan = 'MARIA DA OUTRA MESA' WHERE cod_pes = %1",
                   "nom_fan", "MARIA DA OUTRA MESA", "nom_pes"},
        CasoEdicao{"Usuario", [] { return std::make_unique<TFrmCadastroUsuario>(); }, "usuario",
                   "cod_usu", "", "UPDATE usuario SET num_tel = '(11)5555-0000' WHERE cod_usu = %1",
                   "num_tel", "(11)5555-0000", "nom_usu"},
        CasoEdicao{"TipoDeCarne", [] { return std::make_unique<TFrmCadastroTipoCarne>(); },
                   "tipo_carne", "cod_tip_car",
                   "INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par) VALUES ('CURSO', "
                   "100, 3)",
                   "UPDATE tipo_carne SET qtd_par = 12 WHERE cod_tip_car = %1", "qtd_par", "12",
                   "dsc_tip_car"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(EdicaoConcorrenteEmpresa, SecondSaveOfTheCompanyIsRefused) {
    BancoTeste banco(AcessoBanco::Servidor);
    banco.executar(QStringLiteral("UPDATE empresa SET dsc_end = 'RUA UM', dsc_bai = 'CENTRO'"));
    RoteiroMensagens mensagens;
    TFrmEmpresa janela;
    mostrar(janela);
    {
        TDmDados outraMesa(banco.parametros());
        TQuery q(outraMesa.IBDataBase);
        // The other desk changes only the interest fields, not nom_fan. A refusal therefore shows
        // as nom_fan unchanged with the interest left as the other desk set it.
        q.setSQL(QStringLiteral("UPDATE empresa SET vlr_jur = 0.33, tip_jur = '%'"));
        q.execSQL();
    }
    digitar(controle(janela, "edtApelido"), QStringLiteral("LOJA DESTA MESA"));
    // Answering true makes the refusal reload the record, putting vlr_jur 0.33 on screen before
    // the name is typed again.
    mensagens->responder(true);
    clicar(janela, "btnGravar");
    ASSERT_EQ(mensagens->mostradas().size(), 1);
    EXPECT_TRUE(mensagens->ultima().startsWith(MsgRegistroAlterado))
        << mensagens->ultima().toStdString();
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT nom_fan FROM empresa")).toString(),
              QStringLiteral("LOJA TESTE"));
    EXPECT_DOUBLE_EQ(banco.valor(QStringLiteral("SELECT vlr_jur FROM empresa")).toDouble(), 0.33);
    // Reloaded: the other desk's rate is on screen, and saving now keeps it.
    digitar(controle(janela, "edtApelido"), QStringLiteral("LOJA DESTA MESA"));
    clicar(janela, "btnGravar");
    // The second save goes straight through and shows the success message instead of another
    // question.
    EXPECT_EQ(mensagens->ultima(), QStringLiteral("Empresa atualizada com sucesso!"));
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT nom_fan FROM empresa")).toString(),
              QStringLiteral("LOJA DESTA MESA"));
    EXPECT_DOUBLE_EQ(banco.valor(QStringLiteral("SELECT vlr_jur FROM empresa")).toDouble(), 0.33);
}

// The clients register sets the key counter back to 0 when it finds no client; another desk
// saving its first client at that moment keeps its key, and this desk gets the next one.
TEST(ContadorDeChaves, ResetWhileAnotherDeskSavesNeverReusesItsKey) {
    BancoTeste banco(AcessoBanco::Servidor);
    RoteiroMensagens mensagens;
    TDmDados outraMesa(banco.parametros());
    // The other desk's insert stays uncommitted, so when this desk opens a new record it finds no
    // committed client.
    outraMesa.IBDataBase.iniciarTransacao();
    TQuery q(outraMesa.IBDataBase);
    q.setSQL(QStringLiteral("INSERT INTO pessoa (nom_pes, flg_atv) VALUES ('DA OUTRA MESA', 'S')"));
    q.execSQL();

    TFrmCadastroPessoas janela;
    mostrar(janela);
    clicar(janela, "btnNovo"); // no client committed yet: the counter goes back to 0
    // Committed only after the reset, so the other desk's client now exists with a key taken
    // before the counter went back to 0.
    outraMesa.IBDataBase.confirmarTransacao();

    inserirPessoaComChaveLivre(banco.dm().QryDados, [&] {
        banco.executar(
            QStringLiteral("INSERT INTO pessoa (nom_pes, flg_atv) VALUES ('NOVO', 'S')"));
    });
    // Two distinct keys for the two clients; if this desk had reused the other desk's key, the
    // count would not be 2.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(DISTINCT cod_pes) FROM pessoa")).toInt(), 2);
}
