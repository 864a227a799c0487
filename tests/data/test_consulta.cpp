// The query protocol on a real database file.
#include "BancoTeste.h"
#include "Erro.h"
#include "Transacao.h"

#include <gtest/gtest.h>

namespace {

class Consulta : public ::testing::Test {
protected:
    BancoTeste banco;
    // The reference is bound into banco, so banco must stay declared first: members are built in
    // declaration order, and gtest builds a new fixture for each test, so every test gets its own
    // BancoTeste.
    TQuery& q = banco.dm().QryDados;
};

TEST_F(Consulta, NewTextClosesThePreviousResult) {
    // Ordered by code so that the first row read is the lowest bank code, which the next line
    // expects to be 1.
    q.setSQL(QStringLiteral("SELECT cod_ban FROM banco ORDER BY cod_ban"));
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.asInteger(QStringLiteral("cod_ban")), 1);

    // Changing the text on an open query closes its result. The parameter marker can sit right
    // after the "=" with no space.
    q.setSQL(QStringLiteral("SELECT dsc_tab FROM tabela WHERE nom_tab =:nom_tab"));
    EXPECT_FALSE(q.isOpen());
    q.setText(QStringLiteral("nom_tab"), QStringLiteral("CARGOS"));
    q.open();
    // The name lookup accepts DSC_TAB although the text wrote dsc_tab. Upper and mixed case both
    // find the column.
    EXPECT_EQ(q.asString(QStringLiteral("DSC_TAB")), QStringLiteral("ADMINISTRADOR"));
    // cod_ban belonged only to the result that setSQL discarded. Asking for it now raises
    // ErroAplicacao instead of returning a stale value.
    EXPECT_THROW(q.field(QStringLiteral("cod_ban")), ErroAplicacao);
    // Only one row of the CARGOS group is expected, so one step past it reaches the end.
    q.next();
    EXPECT_TRUE(q.eof());
}

// A text longer than its column is refused before the driver could cut it, whatever the
// bytes it takes; what fits goes in whole. Columns of a single-byte character set (older
// databases) are counted in bytes by the driver, so they are the ones it would cut silently.
TEST_F(Consulta, TextLongerThanItsColumnIsRefusedNotCut) {
    // CHARACTER SET NONE makes a single-byte column five bytes wide, the kind whose length the
    // driver counts in bytes.
    banco.executar(QStringLiteral("ALTER TABLE tabela ADD antigo VARCHAR(5) CHARACTER SET NONE"));
    banco.executar(QStringLiteral("ALTER TABLE tabela ADD flag CHAR(1)"));
    // Each case names a column, the text written to it, and whether it should fit. The cases imply
    // that dsc_tab holds 60 characters: 60 two-byte UTF-8 characters fit, while 61 characters are
    // refused whether they are one byte or two.
    const struct {
        const char* coluna;
        QString texto;
        bool cabe;
    } casos[] = {
        {"dsc_tab", QString(60, QChar(0xC7)), true},
        {"dsc_tab", QString(61, QLatin1Char('A')), false},
        {"dsc_tab", QString(61, QChar(0xC7)), false},
        {"antigo", QStringLiteral("ABCDE"), true},
        {"antigo", QStringLiteral("ABCDEF"), false},
        {"flag", QStringLiteral("S"), true},
        {"flag", QStringLiteral("SN"), false},
    };
    for (const auto& caso : casos) {
        q.setSQL(QStringLiteral("UPDATE tabela SET %1 =:valor WHERE cod_tab = 1")
                     .arg(QLatin1String(caso.coluna)));
        q.setText(QStringLiteral("valor"), caso.texto);
        if (caso.cabe) {
            EXPECT_NO_THROW(q.execSQL()) << caso.coluna;
            // Read back through a separate path and trimmed, so that blank padding of CHAR columns
            // does not spoil the comparison with the text that was sent.
            EXPECT_EQ(banco
                          .valor(QStringLiteral("SELECT %1 FROM tabela WHERE cod_tab = 1")
                                     .arg(QLatin1String(caso.coluna)))
                          .toString()
                          .trimmed(),
                      caso.texto);
            // Skips the refusal branch, which applies only to texts that should not fit.
            continue;
        }
        // try/catch is used instead of EXPECT_THROW so the message can be checked. ADD_FAILURE
        // does not end the test, so the remaining cases still run.
        try {
            q.execSQL();
            ADD_FAILURE() << caso.coluna << " took " << caso.texto.size() << " characters";
        } catch (const ErroAplicacao& e) {
            // Only the words "longo demais" are checked, not the whole message.
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("longo demais"))) << e.what();
        }
    }
}

TEST_F(Consulta, ValuesRoundTripWithTheirTypes) {
    q.setSQL(QStringLiteral(
        "INSERT INTO tipo_carne (dsc_tip_car, vlr_tip_car, qtd_par, obs, dat_pri_vct)"
        " VALUES (:dsc, :vlr, :qtd, :obs, :dat)"));
    // Accented capitals check that non-ASCII text survives the round trip unchanged.
    q.setText(QStringLiteral("dsc"), QStringLiteral("CARNÊ ÇÃO ÁÉÍÓÚ"));
    q.setDouble(QStringLiteral("vlr"), 1234.56);
    q.setInteger(QStringLiteral("qtd"), 12);
    // The CR LF pair must come back as written, with neither character dropped or translated.
    q.setText(QStringLiteral("obs"), QStringLiteral("linha 1\r\nlinha 2"));
    q.setDate(QStringLiteral("dat"), QDate(2019, 2, 28));
    q.execSQL();
    // The second row leaves qtd_par out, writes '' for the description and binds an invalid QDate,
    // which the reads below expect to come back as null.
    q.setSQL(QStringLiteral("INSERT INTO tipo_carne (dsc_tip_car, dat_pri_vct) VALUES ('', :d)"));
    q.setDate(QStringLiteral("d"), QDate());
    q.execSQL();

    // The assertions expect the fully filled row first and the row with nulls second.
    q.setSQL(QStringLiteral("SELECT * FROM tipo_carne ORDER BY cod_tip_car"));
    q.open();
    EXPECT_EQ(q.asString(QStringLiteral("dsc_tip_car")), QStringLiteral("CARNÊ ÇÃO ÁÉÍÓÚ"));
    // Mixed-case Vlr_Tip_Car still finds the column.
    EXPECT_DOUBLE_EQ(q.asDouble(QStringLiteral("Vlr_Tip_Car")), 1234.56);
    EXPECT_EQ(q.asInteger(QStringLiteral("qtd_par")), 12);
    EXPECT_EQ(q.asString(QStringLiteral("obs")), QStringLiteral("linha 1\r\nlinha 2"));
    EXPECT_EQ(q.asDate(QStringLiteral("dat_pri_vct")), QDate(2019, 2, 28));
    q.next();
    ASSERT_FALSE(q.eof());
    EXPECT_TRUE(q.isNull(QStringLiteral("dat_pri_vct")));
    // qtd_par was not given in the second insert and reads as null, so the column has no default.
    EXPECT_TRUE(q.isNull(QStringLiteral("qtd_par")));
    EXPECT_EQ(q.asString(QStringLiteral("dsc_tip_car")), QString());
}

TEST_F(Consulta, BlobsAndNullsRoundTrip) {
    // 70000 is above 65535, the largest value a 16-bit length holds.
    QByteArray bytes(70000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    // No WHERE clause, so every company row gets the photo.
    q.setSQL(QStringLiteral("UPDATE empresa SET foto =:foto"));
    q.setBlob(QStringLiteral("foto"), bytes);
    q.execSQL();
    q.setSQL(QStringLiteral("SELECT foto FROM empresa"));
    q.open();
    EXPECT_EQ(q.asBytes(QStringLiteral("foto")), bytes);

    q.setSQL(QStringLiteral("UPDATE empresa SET foto =:foto"));
    // The same parameter marker now binds a null instead of bytes.
    q.setNull(QStringLiteral("foto"));
    q.execSQL();
    q.setSQL(QStringLiteral("SELECT foto FROM empresa"));
    q.open();
    EXPECT_TRUE(q.isNull(QStringLiteral("foto")));
}

TEST_F(Consulta, ReadsByPositionAndTellsEmptiness) {
    // COUNT(*) returns one row even when nothing matches, so the result is not empty and position
    // 0 reads 0.
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM banco WHERE cod_ban >= :minimo"));
    q.setInteger(QStringLiteral("minimo"), 1000);
    q.open();
    EXPECT_EQ(q.field(0).toInt(), 0);
    // A key above 999 matches no bank, so this result has no rows at all.
    q.setSQL(QStringLiteral("SELECT * FROM banco WHERE cod_ban =:c"));
    q.setInteger(QStringLiteral("c"), 999);
    q.open();
    EXPECT_TRUE(q.isEmpty());
}

TEST_F(Consulta, ErrorsCarryTheDatabaseText) {
    q.setSQL(QStringLiteral("SELECT * FROM tabela_que_nao_existe"));
    try {
        q.open();
        FAIL() << "no error raised";
    } catch (const ErroAplicacao& e) {
        // Firebird reports unquoted names in capitals, so the text is searched for the upper-case
        // table name.
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("TABELA_QUE_NAO_EXISTE"))) << e.what();
    }
}

// Firebird reports a parameter too long for its column only when the first row is fetched;
// that must raise, not read as an empty result.
TEST_F(Consulta, ErrorsAtTheFirstFetchAreRaised) {
    q.setSQL(QStringLiteral("SELECT cod_ban FROM banco WHERE dsc_ban LIKE :padrao"));
    // 300 wildcards plus X make a 301-character pattern. The error surfaces only at the first
    // fetch, which open performs.
    q.setText(QStringLiteral("padrao"), QString(300, QLatin1Char('%')) + QStringLiteral("X"));
    EXPECT_THROW(q.open(), ErroAplicacao);
    // A failed open must leave the query closed, not half open.
    EXPECT_FALSE(q.isOpen());
}

TEST_F(Consulta, StatementsCommitAsTheyExecute) {
    // Run without a Transacao, so the insert is committed as soon as it executes.
    q.setSQL(QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('CARGOS', 'VENDEDOR')"));
    q.execSQL();
    // A second connection to the same file sees the row at once.
    ParametrosConexao p;
    p.banco = banco.arquivo();
    TConexao outra(p);
    outra.abrir();
    TQuery q2(outra);
    q2.setSQL(QStringLiteral("SELECT COUNT(*) FROM tabela WHERE dsc_tab = 'VENDEDOR'"));
    q2.open();
    // Exactly one row, the one inserted above on the other connection.
    EXPECT_EQ(q2.field(0).toInt(), 1);
}

TEST_F(Consulta, FailedTransactionLeavesNothingWritten) {
    TConexao& conexao = banco.dm().IBDataBase;
    try {
        // t is destroyed when the refused insert throws out of the block, and confirmar is never
        // reached. The checks below expect that destruction to undo the X1 insert.
        Transacao t(conexao);
        q.setSQL(QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('CARGOS', 'X1')"));
        q.execSQL();
        q.setSQL(QStringLiteral("INSERT INTO carne (cod_car, cod_pes) VALUES (1, 424242)"));
        q.execSQL(); // refused: no such client
        t.confirmar();
        // Reached only if both inserts succeed, which would mean cod_pes 424242 was accepted.
        FAIL() << "the foreign key was not enforced";
    } catch (const ErroAplicacao&) {
    }
    // After the Transacao is gone, the connection is back in autocommit.
    EXPECT_FALSE(conexao.emTransacao());
    EXPECT_EQ(
        banco.valor(QStringLiteral("SELECT COUNT(*) FROM tabela WHERE dsc_tab = 'X1'")).toInt(), 0);

    {
        // Scoped so that t is destroyed after confirmar, which must keep the X2 row.
        Transacao t(conexao);
        q.setSQL(QStringLiteral("INSERT INTO tabela (nom_tab, dsc_tab) VALUES ('CARGOS', 'X2')"));
        q.execSQL();
        t.confirmar();
    }
    EXPECT_EQ(
        banco.valor(QStringLiteral("SELECT COUNT(*) FROM tabela WHERE dsc_tab = 'X2'")).toInt(), 1);
}

TEST(Conexao, OpeningAMissingFileRaisesTheClientMessage) {
    ParametrosConexao p;
    p.banco = QStringLiteral("/nao/existe/Dados.fdb");
    TConexao c(p);
    try {
        c.abrir();
        FAIL();
    } catch (const ErroAplicacao& e) {
        // Only checks that some message came through; its wording comes from the client library.
        EXPECT_FALSE(e.mensagem().isEmpty());
    }
}

TEST(Conexao, DatabaseTextForms) {
    // A path with no host prefix is local, and a single drive letter before the colon is not taken
    // as a host.
    EXPECT_FALSE(ehBancoServidor(QStringLiteral("/home/x/Dados.fdb")));
    EXPECT_FALSE(ehBancoServidor(QStringLiteral("C:\\Tolvaro\\Dados.fdb")));
    // A host before the colon, optionally with a port after a slash, marks a server database.
    EXPECT_TRUE(ehBancoServidor(QStringLiteral("servidor:/dados/Dados.fdb")));
    EXPECT_TRUE(ehBancoServidor(QStringLiteral("servidor/3051:/dados/Dados.fdb")));
    // The host prefix is dropped while the drive letter of the path after it is kept.
    EXPECT_EQ(caminhoArquivoBanco(QStringLiteral("servidor:C:\\Dados\\Dados.fdb")),
              QStringLiteral("C:\\Dados\\Dados.fdb"));
    EXPECT_EQ(caminhoArquivoBanco(QStringLiteral("/x/Dados.fdb")), QStringLiteral("/x/Dados.fdb"));
}

TEST(DataModule, AddressLookupFindsNothing) {
    BancoTeste banco;
    // Preset so that the test can see the lookup clear it.
    banco.dm().FEndereco = QStringLiteral("RUA X");
    banco.dm().BuscarEndereco(QStringLiteral("01.001-000"));
    // A code with no match in the test database leaves address and state empty rather than keeping
    // old values.
    EXPECT_EQ(banco.dm().FEndereco, QString());
    EXPECT_EQ(banco.dm().FUF, QString());
}

} // namespace
