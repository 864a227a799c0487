// Behaviour the database itself guarantees to the program.
#include "BancoTeste.h"
#include "Erro.h"

#include <gtest/gtest.h>

namespace {

class Esquema : public ::testing::Test {
protected:
    BancoTeste banco;

    // Inserts a person whose name is placed straight into the SQL text, with its type taken from
    // the lowest tabela code. It returns the highest cod_pes, taken as the key of the new row.
    int inserirCliente(const QString& nome) {
        banco.executar(
            QStringLiteral(
                "INSERT INTO pessoa (flg_tip_mat, nom_pes, nom_fan, flg_atv, cod_tab_tip_pes)"
                " VALUES ('F', '%1', '%1', 'S', (SELECT MIN(cod_tab) FROM tabela))")
                .arg(nome));
        return banco.valor(QStringLiteral("SELECT MAX(cod_pes) FROM pessoa")).toInt();
    }
};

TEST_F(Esquema, NewRowsGetTheirDatabaseDefaults) {
    const int cliente = inserirCliente(QStringLiteral("ANA"));
    banco.executar(QStringLiteral("INSERT INTO tipo_carne (dsc_tip_car) VALUES ('T')"));
    // A carnê and one title are inserted with none of the columns whose defaults are checked
    // below.
    banco.executar(
        QStringLiteral("INSERT INTO carne (cod_car, cod_pes, cod_tip_car, status) VALUES (7, %1,"
                       " (SELECT MAX(cod_tip_car) FROM tipo_carne), 'EM ABERTO')")
            .arg(cliente));
    banco.executar(
        QStringLiteral("INSERT INTO tituloreceber (cod_car, vlr_tit, num_par, status, num_doc)"
                       " VALUES (7, 10, '1/1', 'EM ABERTO', 1)"));

    // dat_ger was not given and defaults to the current date.
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT dat_ger FROM carne WHERE cod_car = 7")).toDate(),
              QDate::currentDate());
    const QVariant pago = banco.valor(QStringLiteral("SELECT vlr_pag FROM tituloreceber"));
    // vlr_pag defaults to 0, not null.
    ASSERT_FALSE(pago.isNull());
    EXPECT_EQ(pago.toDouble(), 0.0);
    // cod_tit was not given and is still filled with a positive key.
    EXPECT_GT(banco.valor(QStringLiteral("SELECT cod_tit FROM tituloreceber")).toInt(), 0);
}

TEST_F(Esquema, ReferencedRowsCannotBeDeleted) {
    inserirCliente(QStringLiteral("ANA"));
    // The person just inserted refers to a tabela row, so deleting all of tabela is refused.
    EXPECT_THROW(banco.executar(QStringLiteral("DELETE FROM tabela")), ErroAplicacao);
    // A phone for a person who does not exist, key 999, is refused.
    EXPECT_THROW(banco.executar(QStringLiteral(
                     "INSERT INTO telefone (num_tel, cod_pes) VALUES ('(11)1111-1111', 999)")),
                 ErroAplicacao);
}

TEST_F(Esquema, ClientKeysRestartAfterTheGeneratorIsReset) {
    inserirCliente(QStringLiteral("ANA"));
    inserirCliente(QStringLiteral("BIA"));
    banco.executar(QStringLiteral("DELETE FROM pessoa"));
    // The generator is reset only after the people are deleted, so that the restarted key 1 is
    // free.
    banco.executar(QStringLiteral("SET GENERATOR PESSOA_COD_PES_GEN TO 0"));
    // The generator increments before use, so after a reset to 0 the next client gets key 1.
    EXPECT_EQ(inserirCliente(QStringLiteral("CAIO")), 1);
}

TEST_F(Esquema, CarneKeysComeFromTheirGenerator) {
    // Each GEN_ID call with step 1 advances the generator and returns the new value. Two calls in
    // a row therefore differ by exactly 1.
    const int a =
        banco.valor(QStringLiteral("SELECT GEN_ID(CARNE_COD_CAR_GEN,1) AS COD FROM RDB$DATABASE"))
            .toInt();
    const int b =
        banco.valor(QStringLiteral("SELECT GEN_ID(CARNE_COD_CAR_GEN,1) AS COD FROM RDB$DATABASE"))
            .toInt();
    EXPECT_EQ(b, a + 1);
}

TEST_F(Esquema, TextColumnsHoldTheLongestValues) {
    const QString forma = QString(50, QLatin1Char('F'));
    // 1000 characters of a multi-byte character must fit dsc_obs whole, which shows the column
    // holds characters, not bytes.
    const QString obs = QString(1000, QChar(0x00C7)); // multi-byte in UTF-8
    const int cliente = inserirCliente(QStringLiteral("ANA"));
    banco.executar(QStringLiteral("UPDATE pessoa SET dsc_obs = '%1' WHERE cod_pes = %2")
                       .arg(obs)
                       .arg(cliente));
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT dsc_obs FROM pessoa")).toString(), obs);
    // A 128-character password hash must fit.
    banco.executar(
        QStringLiteral("UPDATE usuario SET senha = '%1'").arg(QString(128, QLatin1Char('$'))));
    banco.executar(QStringLiteral("UPDATE empresa SET tip_dsc = 'R$'"));
    banco.executar(QStringLiteral("INSERT INTO tipo_carne (dsc_tip_car) VALUES ('T')"));
    banco.executar(QStringLiteral("INSERT INTO carne (cod_car, cod_pes, cod_tip_car) VALUES (1, %1,"
                                  " (SELECT MAX(cod_tip_car) FROM tipo_carne))")
                       .arg(cliente));
    // forma must hold 50 characters.
    banco.executar(
        QStringLiteral("INSERT INTO tituloreceber (cod_car, forma) VALUES (1, '%1')").arg(forma));
    EXPECT_EQ(banco.valor(QStringLiteral("SELECT forma FROM tituloreceber")).toString(), forma);
}

} // namespace
