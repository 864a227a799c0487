// Bringing a database of an earlier release up to date when "Entrar" is pressed.
#include "ApoioJanelas.h"
#include "AtualizacaoEsquema.h"
#include "Autenticacao.h"
#include "BancoAntigo.h"
#include "BancoLegado.h"
#include "Erro.h"
#include "IndicesListas.h"
#include "MensagensRoteirizadas.h"
#include "Senha.h"
#include "TFrmLogin.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Upper case, as the catalogue stores the names that colunaExiste, formatoTabela and tamanhoColuna
// compare.
const QString kTitulos = QStringLiteral("TITULORECEBER");
const QString kPessoas = QStringLiteral("PESSOA");
const QString kEmpresa = QStringLiteral("EMPRESA");

// One upgrade of an aged database adds all three columns at their sizes, leaves the rows written
// before it NULL in them, and the columns then take values.
TEST(AtualizacaoEsquema, OldDatabaseGetsBothColumnsAndRowsHoldNull) {
    BancoTeste banco;
    envelhecerBanco(banco);
    ASSERT_FALSE(colunaExiste(banco, kTitulos, QStringLiteral("FORMA")));
    ASSERT_FALSE(colunaExiste(banco, kPessoas, QStringLiteral("DSC_OBS")));
    ASSERT_FALSE(colunaExiste(banco, kEmpresa, QStringLiteral("DSC_CHV_PIX")));

    AtualizarEsquema(banco.dm());

    EXPECT_TRUE(colunaExiste(banco, kTitulos, QStringLiteral("FORMA")));
    EXPECT_TRUE(colunaExiste(banco, kPessoas, QStringLiteral("DSC_OBS")));
    EXPECT_TRUE(colunaExiste(banco, kEmpresa, QStringLiteral("DSC_CHV_PIX")));
    EXPECT_EQ(tamanhoColuna(banco, kTitulos, QStringLiteral("FORMA")), 50);
    EXPECT_EQ(tamanhoColuna(banco, kPessoas, QStringLiteral("DSC_OBS")), 1000);
    // the longest key there is: an e-mail of 77 characters
    EXPECT_EQ(tamanhoColuna(banco, kEmpresa, QStringLiteral("DSC_CHV_PIX")), 77);
    EXPECT_TRUE(banco.valor(QStringLiteral("SELECT dsc_chv_pix FROM empresa")).isNull());
    // envelhecerBanco wrote exactly one instalment and one client, so each count of NULLs must be
    // 1.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM tituloreceber WHERE forma IS NULL"))
                  .toInt(),
              1);
    EXPECT_EQ(
        banco.valor(QStringLiteral("SELECT COUNT(*) FROM pessoa WHERE dsc_obs IS NULL")).toInt(),
        1);
    // The new columns take values like any other.
    banco.executar(QStringLiteral("UPDATE tituloreceber SET forma = 'CARTÃO DE DÉBITO'"));
    // The accented value comes back unchanged, so the added column keeps text beyond ASCII.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT forma FROM tituloreceber")).toString(),
              QStringLiteral("CARTÃO DE DÉBITO"));
}

// The second run must find every column present at its size and issue no ALTER, which rdb$format
// shows by staying put on all four tables.
TEST(AtualizacaoEsquema, SecondRunChangesNoStructure) {
    BancoTeste banco;
    envelhecerBanco(banco);
    AtualizarEsquema(banco.dm());
    const int titulos = formatoTabela(banco, kTitulos);
    const int pessoas = formatoTabela(banco, kPessoas);
    const int usuarios = formatoTabela(banco, QStringLiteral("USUARIO"));
    const int empresa = formatoTabela(banco, kEmpresa);

    // A second ADD of a column that exists would raise an error, so this also checks that the run
    // looks in the catalogue before it alters.
    EXPECT_NO_THROW(AtualizarEsquema(banco.dm()));

    EXPECT_EQ(formatoTabela(banco, kEmpresa), empresa);
    EXPECT_EQ(formatoTabela(banco, kTitulos), titulos);
    EXPECT_EQ(formatoTabela(banco, kPessoas), pessoas);
    EXPECT_EQ(formatoTabela(banco, QStringLiteral("USUARIO")), usuarios);
}

// A fresh BancoTeste already has the current structure, so the upgrade must not change the format
// of any of the four tables.
TEST(AtualizacaoEsquema, CurrentDatabaseIsLeftAlone) {
    BancoTeste banco;
    const int titulos = formatoTabela(banco, kTitulos);
    const int pessoas = formatoTabela(banco, kPessoas);
    const int usuarios = formatoTabela(banco, QStringLiteral("USUARIO"));
    const int empresa = formatoTabela(banco, kEmpresa);

    AtualizarEsquema(banco.dm());

    EXPECT_EQ(formatoTabela(banco, kEmpresa), empresa);
    EXPECT_EQ(formatoTabela(banco, kTitulos), titulos);
    EXPECT_EQ(formatoTabela(banco, kPessoas), pessoas);
    EXPECT_EQ(formatoTabela(banco, QStringLiteral("USUARIO")), usuarios);
}

// Only PESSOA lacks its column: its format must grow while that of TITULORECEBER, which keeps
// FORMA, must not.
TEST(AtualizacaoEsquema, DatabaseLackingOnlyTheNotesGetsOnlyThatColumn) {
    BancoTeste banco;
    envelhecerBanco(banco, {.semForma = false, .semObservacao = true, .semChavePix = false});
    const int titulos = formatoTabela(banco, kTitulos);
    const int pessoas = formatoTabela(banco, kPessoas);

    AtualizarEsquema(banco.dm());

    EXPECT_EQ(formatoTabela(banco, kTitulos), titulos);
    EXPECT_GT(formatoTabela(banco, kPessoas), pessoas);
    EXPECT_TRUE(colunaExiste(banco, kPessoas, QStringLiteral("DSC_OBS")));
}

// Both column types of the old releases; CHAR(20) pads 'SENHA' with blanks, which is why the value
// is trimmed before comparing.
TEST(AtualizacaoEsquema, ShortPasswordColumnIsWidenedKeepingItsValues) {
    for (const bool senhaChar : {false, true}) {
        SCOPED_TRACE(senhaChar ? "CHAR(20)" : "VARCHAR(20)");
        BancoTeste banco;
        envelhecerBanco(banco, {.senhaChar = senhaChar});
        ASSERT_EQ(tamanhoColuna(banco, QStringLiteral("USUARIO"), QStringLiteral("SENHA")), 20);

        AtualizarEsquema(banco.dm());

        // The upgrade may leave the column wider than kTamanhoColunaSenha, only not narrower.
        EXPECT_GE(tamanhoColuna(banco, QStringLiteral("USUARIO"), QStringLiteral("SENHA")),
                  kTamanhoColunaSenha);
        EXPECT_EQ(banco
                      .valor(QStringLiteral("SELECT TRIM(TRAILING FROM senha) FROM usuario "
                                            "WHERE login = 'ADMIN'"))
                      .toString(),
                  QStringLiteral("SENHA"));
        // The old password still lets the user in, and is then kept as a hash.
        EXPECT_EQ(AutenticarUsuario(banco.dm(), QStringLiteral("ADMIN"), QStringLiteral("SENHA")),
                  QStringLiteral("ADMIN"));
        EXPECT_TRUE(ehHashSenha(
            banco.valor(QStringLiteral("SELECT senha FROM usuario WHERE login = 'ADMIN'"))
                .toString()));
        // The second login has to succeed against the hash now stored, not against the clear text.
        EXPECT_EQ(AutenticarUsuario(banco.dm(), QStringLiteral("ADMIN"), QStringLiteral("SENHA")),
                  QStringLiteral("ADMIN"));
    }
}

TEST(AtualizacaoEsquema, DatabaseErrorsReachTheCallerWithTheDatabaseText) {
    BancoTeste banco;
    // The catalogue finds no FORMA because the whole table is gone: the ALTER TABLE fails.
    banco.executar(QStringLiteral("DROP TABLE TITULORECEBER"));
    // FAIL inside the try marks the test as failed when no exception comes out.
    try {
        AtualizarEsquema(banco.dm());
        FAIL() << "no error";
    } catch (const ErroAplicacao& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("TITULORECEBER"))) << e.what();
    }
}

// The login dialog runs the upgrade first, whatever the credentials.
class AtualizacaoNoLogin : public ::testing::Test {
protected:
    // Clicking with the mouse runs the dialog's own handler for Entrar, and that handler runs the
    // upgrade.
    void entrar(const QString& login, const QString& senha) {
        janela.findChild<QLineEdit*>(QStringLiteral("edtLogin"))->setText(login);
        janela.findChild<QLineEdit*>(QStringLiteral("edtSenha"))->setText(senha);
        QTest::mouseClick(janela.findChild<QPushButton*>(QStringLiteral("btnEntrar")),
                          Qt::LeftButton);
    }
    // Built in declaration order (database, message script, dialog) and destroyed in the reverse
    // order.
    BancoTeste banco;
    RoteiroMensagens roteiro;
    TFrmLogin janela;
};

// The wrong password fails only after the upgrade has run; the right login that follows finds
// nothing left to alter.
TEST_F(AtualizacaoNoLogin, WrongPasswordStillAddsBothColumns) {
    envelhecerBanco(banco);
    janela.show();
    entrar(QStringLiteral("ADMIN"), QStringLiteral("ERRADA"));

    // The single error shown is the login's own, so the upgrade raised none.
    EXPECT_EQ(roteiro->erros(), QStringList{QStringLiteral("Usuário não encontrado!")});
    EXPECT_TRUE(janela.isVisible());
    EXPECT_TRUE(colunaExiste(banco, kTitulos, QStringLiteral("FORMA")));
    EXPECT_TRUE(colunaExiste(banco, kPessoas, QStringLiteral("DSC_OBS")));

    const int titulos = formatoTabela(banco, kTitulos);
    const int pessoas = formatoTabela(banco, kPessoas);
    entrar(QStringLiteral("ADMIN"), QStringLiteral("SENHA"));
    // Accepted is the result of the dialog only after a successful login.
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(formatoTabela(banco, kTitulos), titulos);
    EXPECT_EQ(formatoTabela(banco, kPessoas), pessoas);
}

// Without TITULORECEBER the upgrade fails, so even the right password must leave the dialog open
// and not accepted, with that one error shown.
TEST_F(AtualizacaoNoLogin, UpgradeFailureStopsTheLoginAndKeepsTheDialog) {
    banco.executar(QStringLiteral("DROP TABLE TITULORECEBER"));
    janela.show();
    entrar(QStringLiteral("ADMIN"), QStringLiteral("SENHA"));

    ASSERT_EQ(roteiro->erros().size(), 1);
    EXPECT_TRUE(roteiro->erros().first().contains(QStringLiteral("TITULORECEBER")));
    EXPECT_TRUE(janela.isVisible());
    // EXPECT_NE rather than a check for Rejected: the dialog never finished, so its result is not
    // a value set by a close.
    EXPECT_NE(janela.result(), QDialog::Accepted);
}

} // namespace

TEST(AtualizacaoEsquemaIndices, OlderDatabasesGetTheListIndexesOnceAtLogin) {
    // A database of the older program with default character set NONE, which starts without any of
    // the list indexes.
    BancoProgramaAntigo banco(QStringLiteral("NONE"));
    // An earlier release indexed the instalment status, which misled the optimizer.
    banco.executarComoProgramaAntigo(
        "CREATE INDEX IDX_TITULORECEBER_STATUS ON TITULORECEBER (STATUS)");
    // Counts how many of the given index names are in the catalogue; the names are joined into the
    // IN list as quoted literals, so {A, B} gives IN ('A', 'B').
    const auto indices = [&](const QStringList& nomes) {
        TQuery q(banco.dm().IBDataBase);
        q.setSQL(QStringLiteral("SELECT COUNT(*) FROM rdb$indices WHERE rdb$index_name IN ('%1')")
                     .arg(nomes.join(QStringLiteral("', '"))));
        q.open();
        return q.field(0).toInt();
    };
    const QStringList listas = nomesIndicesListas();
    const QStringList obsoletos{QStringLiteral("IDX_TITULORECEBER_STATUS")};
    // The number of list indexes is pinned here, so an index added to or dropped from the list
    // shows up in this test.
    EXPECT_EQ(listas.size(), 10);
    EXPECT_EQ(indices(listas), 0);
    AtualizarEsquema(banco.dm());
    // After one run every list index exists and the old status index is gone.
    EXPECT_EQ(indices(listas), listas.size());
    EXPECT_EQ(indices(obsoletos), 0);
    AtualizarEsquema(banco.dm()); // nothing left to do
    EXPECT_EQ(indices(listas), listas.size());
    // The names without accents of a database in the Windows code page are searched through it.
    TQuery q(banco.dm().IBDataBase);
    // For this database expressaoSemAcento gives the expression to search by; 'maria conceicao'
    // must find client 1, whose name is stored with accents and in capitals.
    q.setSQL(QStringLiteral("SELECT cod_pes FROM pessoa WHERE %1 STARTING WITH :t")
                 .arg(expressaoSemAcento(banco.dm().IBDataBase, QStringLiteral("pessoa"),
                                         QStringLiteral("nom_pes"))));
    q.setText(QStringLiteral("t"), QStringLiteral("maria conceicao"));
    q.open();
    EXPECT_EQ(q.field(0).toInt(), 1);
}

// Only the plain status index of the earlier releases goes: an index of that name that is unique
// or covers other columns is someone else's and stays.
TEST(AtualizacaoEsquemaIndices, AnotherIndexOfTheStatusIndexNameStays) {
    // The same name on a compound index and on a unique index over STATUS alone; each must still
    // be there after the upgrade, counted as one index of that name.
    for (const char* ddl :
         {"CREATE INDEX IDX_TITULORECEBER_STATUS ON TITULORECEBER (COD_CAR, STATUS)",
          "CREATE UNIQUE INDEX IDX_TITULORECEBER_STATUS ON TITULORECEBER (STATUS)"}) {
        BancoProgramaAntigo banco(QStringLiteral("NONE"));
        banco.executarComoProgramaAntigo(ddl);
        AtualizarEsquema(banco.dm());
        TQuery q(banco.dm().IBDataBase);
        q.setSQL(QStringLiteral("SELECT COUNT(*) FROM rdb$indices WHERE rdb$index_name = "
                                "'IDX_TITULORECEBER_STATUS'"));
        q.open();
        EXPECT_EQ(q.field(0).toInt(), 1) << ddl;
    }
}
