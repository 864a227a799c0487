// Recording payments and the other changes of status on a real database: what each statement
// stores, and that the operations of several statements are stored whole or not at all.
#include "BancoTeste.h"
#include "Erro.h"
#include "ImpressaoQt.h"
#include "MovimentoCarne.h"

#include <gtest/gtest.h>

namespace {

// Read once and passed as the operation date to every GravarBaixa. The difference instalment's
// emission and due dates are checked against this same value, so they match even if the test runs
// across midnight.
const QDate kHoje = QDate::currentDate();

// A carnê of three open instalments of 100,00 (01/03, 02/03, 03/03).
class MovimentoCarne : public ::testing::Test {
protected:
    // Person 7 owns carnê 50: 300 in three instalments. titulos[1..3] keep the cod_tit of
    // instalments 01/03, 02/03 and 03/03, with num_doc 1 to 3.
    void SetUp() override {
        banco.executar("INSERT INTO pessoa (cod_pes, nom_pes, flg_atv) VALUES (7, 'MARIA', 'S')");
        banco.executar("INSERT INTO carne (cod_car, cod_pes, dsc_tip_car, vlr_tip_car, qtd_par, "
                       "status) VALUES (50, 7, 'CURSO', 300, 3, 'EM ABERTO')");
        for (int k = 1; k <= 3; ++k)
            titulos[k] = inserirTitulo(QStringLiteral("0%1/03").arg(k), 100, k);
    }

    // The database assigns cod_tit, so the new key is read back as MAX(cod_tit). This relies on
    // the row just inserted having the highest key.
    int inserirTitulo(const QString& parcela, double valor, int numDoc) {
        banco.executar(QStringLiteral("INSERT INTO tituloreceber (cod_car, vlr_tit, dat_emi, "
                                      "dat_vct, num_par, status, num_doc) VALUES (50, %1, "
                                      "'2024-01-01', '2024-02-01', '%2', 'EM ABERTO', %3)")
                           .arg(valor)
                           .arg(parcela)
                           .arg(numDoc));
        return banco.valor(QStringLiteral("SELECT MAX(cod_tit) FROM tituloreceber")).toInt();
    }

    // The column name is spliced into the SQL text. An absent or NULL value comes back as a null
    // QVariant, which the tests check with isNull for dat_pag.
    QVariant campo(int codTit, const char* coluna) {
        return banco.valor(QStringLiteral("SELECT %1 FROM tituloreceber WHERE cod_tit = %2")
                               .arg(QLatin1String(coluna))
                               .arg(codTit));
    }
    QString statusCarne() {
        return banco.valor("SELECT status FROM carne WHERE cod_car = 50").toString();
    }
    int contarTitulos() { return banco.valor("SELECT COUNT(*) FROM tituloreceber").toInt(); }

    // The discount, fine and interest are fixed: 100 − 1,5 + 2 + 1 = 101,5 settles an instalment
    // of 100 exactly. diferenca is the amount left to become a new instalment, and parcela is the
    // num_par that the new instalment's name is built from.
    static BaixaConfirmada pagamento(double pago, double diferenca, const QString& parcela) {
        BaixaConfirmada b;
        b.totalDesc = 1.5;
        b.totalMulta = 2;
        b.totalJuros = 1;
        b.totalPago = pago;
        b.datPag = QDate(2024, 2, 5);
        b.forma = QStringLiteral("CARTÃO DE DÉBITO");
        b.diferenca = diferenca;
        b.parcela = parcela;
        return b;
    }

    // A failure the database raises in the middle of an operation.
    void falharQuando(const QString& gatilho) {
        // The exception and trigger names are fixed, so both must be dropped before falharQuando
        // runs again, as the loop in FalhaDepoisDoPagamentoNaoDeixaNadaGravado does.
        banco.executar("CREATE EXCEPTION falha_injetada 'falha injetada'");
        banco.executar(gatilho);
    }

    BancoTeste banco;
    // Index 0 is unused, so titulos[k] matches instalment k.
    int titulos[4] = {};
};

// A payment with no difference adds no instalment (three remain). vlr_tit keeps the face value
// while vlr_pag holds what was paid. The carnê stays open because 02/03 and 03/03 are still open.
TEST_F(MovimentoCarne, BaixaGravaOsValoresEFicaPago) {
    const ResultadoBaixa r =
        GravarBaixa(banco.dm(), titulos[1], 50, pagamento(101.5, 0, "01/03"), kHoje);
    EXPECT_FALSE(r.quitouCarne);
    EXPECT_FALSE(r.criouDiferenca);
    EXPECT_EQ(campo(titulos[1], "status").toString(), "PAGO");
    EXPECT_DOUBLE_EQ(campo(titulos[1], "vlr_dsc").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(campo(titulos[1], "vlr_mul").toDouble(), 2);
    EXPECT_DOUBLE_EQ(campo(titulos[1], "vlr_jur").toDouble(), 1);
    EXPECT_DOUBLE_EQ(campo(titulos[1], "vlr_pag").toDouble(), 101.5);
    EXPECT_DOUBLE_EQ(campo(titulos[1], "vlr_tit").toDouble(), 100);
    EXPECT_EQ(campo(titulos[1], "dat_pag").toDate(), QDate(2024, 2, 5));
    EXPECT_EQ(campo(titulos[1], "forma").toString(), QStringLiteral("CARTÃO DE DÉBITO"));
    EXPECT_EQ(contarTitulos(), 3);
    EXPECT_EQ(statusCarne(), "EM ABERTO");
}

// Instalments 2 and 3 are paid first, so 01/03 is the last open one. A short payment still leaves
// the carnê open, because the difference instalment it creates is itself open.
TEST_F(MovimentoCarne, PagamentoCurtoCriaADiferencaEMantemOCarneAberto) {
    GravarBaixa(banco.dm(), titulos[2], 50, pagamento(100, 0, "02/03"), kHoje);
    GravarBaixa(banco.dm(), titulos[3], 50, pagamento(100, 0, "03/03"), kHoje);
    const ResultadoBaixa r =
        GravarBaixa(banco.dm(), titulos[1], 50, pagamento(50, 50, "01/03"), kHoje);
    EXPECT_TRUE(r.criouDiferenca);
    EXPECT_FALSE(r.quitouCarne);
    EXPECT_EQ(statusCarne(), "EM ABERTO");
    // The difference instalment is the newest row, so it has the highest cod_tit.
    const int dif = banco.valor("SELECT MAX(cod_tit) FROM tituloreceber").toInt();
    EXPECT_EQ(campo(dif, "num_par").toString(), "D-01/03");
    EXPECT_EQ(campo(dif, "num_doc").toInt(), 0);
    EXPECT_DOUBLE_EQ(campo(dif, "vlr_tit").toDouble(), 50);
    EXPECT_EQ(campo(dif, "dat_emi").toDate(), kHoje);
    EXPECT_EQ(campo(dif, "dat_vct").toDate(), kHoje);
    EXPECT_EQ(campo(dif, "status").toString(), "EM ABERTO");
    EXPECT_DOUBLE_EQ(campo(dif, "vlr_pag").toDouble(), 0);
    EXPECT_EQ(campo(dif, "cod_car").toInt(), 50);

    // The difference paid short again: D-D-01/03.
    GravarBaixa(banco.dm(), dif, 50, pagamento(20, 30, "D-01/03"), kHoje);
    // Each short payment adds one more "D-" in front of the num_par it pays.
    EXPECT_EQ(banco.valor("SELECT num_par FROM tituloreceber WHERE vlr_tit = 30").toString(),
              "D-D-01/03");
}

// A cancelled instalment does not keep the carnê open. Paying 95 against 100 with no difference
// leaves nothing open, so the carnê is settled.
TEST_F(MovimentoCarne, UltimaParcelaQuitaOCarne) {
    EXPECT_FALSE(
        GravarBaixa(banco.dm(), titulos[1], 50, pagamento(100, 0, "01/03"), kHoje).quitouCarne);
    CancelarParcela(banco.dm(), titulos[2]);
    const ResultadoBaixa r =
        GravarBaixa(banco.dm(), titulos[3], 50, pagamento(95, 0, "03/03"), kHoje);
    EXPECT_TRUE(r.quitouCarne);
    EXPECT_EQ(statusCarne(), "QUITADO");
}

// Cancelling does not block a later payment: the status goes straight from CANCELADO to PAGO.
TEST_F(MovimentoCarne, ParcelaCanceladaPodeSerBaixada) {
    CancelarParcela(banco.dm(), titulos[1]);
    EXPECT_EQ(campo(titulos[1], "status").toString(), "CANCELADO");
    GravarBaixa(banco.dm(), titulos[1], 50, pagamento(100, 0, "01/03"), kHoje);
    EXPECT_EQ(campo(titulos[1], "status").toString(), "PAGO");
}

// Each case fails after the instalment's own UPDATE. In the first, the payment leaves 40 short and
// the difference INSERT fails. In the second, paying the last open instalment settles the carnê
// and the carnê UPDATE fails.
TEST_F(MovimentoCarne, FalhaDepoisDoPagamentoNaoDeixaNadaGravado) {
    struct Caso {
        const char* nome;
        const char* gatilho;
        int titulo;
        double diferenca;
    };
    const Caso casos[] = {
        {"na diferenca",
         "CREATE TRIGGER falha_teste FOR tituloreceber BEFORE INSERT AS BEGIN "
         "IF (NEW.num_par STARTING WITH 'D-') THEN EXCEPTION falha_injetada; END",
         1, 40},
        {"na quitacao",
         "CREATE TRIGGER falha_teste FOR carne BEFORE UPDATE AS BEGIN "
         "IF (NEW.status = 'QUITADO') THEN EXCEPTION falha_injetada; END",
         3, 0},
    };
    // The last open instalment of a carnê whose two others are paid: its payment settles it.
    GravarBaixa(banco.dm(), titulos[2], 50, pagamento(100, 0, "02/03"), kHoje);
    // Paying, reopening and cancelling 01/03 leaves it CANCELADO with vlr_pag 0 and no dat_pag.
    // Its state after a rolled-back payment then looks the same as 03/03's.
    GravarBaixa(banco.dm(), titulos[1], 50, pagamento(100, 0, "01/03"), kHoje);
    ReabrirParcela(banco.dm(), titulos[1]);
    CancelarParcela(banco.dm(), titulos[1]);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        falharQuando(QString::fromLatin1(c.gatilho));
        const int antes = contarTitulos();
        EXPECT_THROW(GravarBaixa(banco.dm(), titulos[c.titulo], 50,
                                 pagamento(60, c.diferenca, "03/03"), kHoje),
                     ErroAplicacao);
        EXPECT_DOUBLE_EQ(campo(titulos[c.titulo], "vlr_pag").toDouble(), 0);
        // The check is "not PAGO" rather than one exact status, because case one's instalment is
        // CANCELADO and case two's is EM ABERTO.
        EXPECT_NE(campo(titulos[c.titulo], "status").toString(), "PAGO");
        EXPECT_TRUE(campo(titulos[c.titulo], "dat_pag").isNull());
        EXPECT_EQ(contarTitulos(), antes);
        EXPECT_EQ(statusCarne(), "EM ABERTO");
        // A failed operation must also end its transaction, not leave it open on the connection.
        EXPECT_FALSE(banco.dm().IBDataBase.emTransacao());
        // Dropping both lets the next case create them again under the same names.
        banco.executar("DROP TRIGGER falha_teste");
        banco.executar("DROP EXCEPTION falha_injetada");
    }
}

// Paying 60 with 40 short creates a fourth instalment. Reopening zeroes all four amounts and
// clears the date, but keeps the payment form and the difference instalment.
TEST_F(MovimentoCarne, ReabrirZeraOsValoresELimpaAData) {
    GravarBaixa(banco.dm(), titulos[1], 50, pagamento(60, 40, "01/03"), kHoje);
    ReabrirParcela(banco.dm(), titulos[1]);
    for (const char* coluna : {"vlr_dsc", "vlr_mul", "vlr_jur", "vlr_pag"})
        EXPECT_DOUBLE_EQ(campo(titulos[1], coluna).toDouble(), 0) << coluna;
    EXPECT_TRUE(campo(titulos[1], "dat_pag").isNull());
    EXPECT_EQ(campo(titulos[1], "status").toString(), "EM ABERTO");
    EXPECT_EQ(campo(titulos[1], "forma").toString(), QStringLiteral("CARTÃO DE DÉBITO"));
    EXPECT_EQ(contarTitulos(), 4); // the difference instalment stays
    // Reopened, it can be paid again.
    GravarBaixa(banco.dm(), titulos[1], 50, pagamento(100, 0, "01/03"), kHoje);
    EXPECT_DOUBLE_EQ(campo(titulos[1], "vlr_pag").toDouble(), 100);
}

// A difference instalment belongs to the same carnê (cod_car 50), so it is cancelled with the
// carnê's other open instalments. Paid ones keep PAGO.
TEST_F(MovimentoCarne, CancelarCarneMantemAsPagasECancelaAsOutras) {
    GravarBaixa(banco.dm(), titulos[1], 50, pagamento(60, 40, "01/03"), kHoje);
    const int dif = banco.valor("SELECT MAX(cod_tit) FROM tituloreceber").toInt();
    CancelarCarne(banco.dm(), 50);
    EXPECT_EQ(statusCarne(), "CANCELADO");
    EXPECT_EQ(campo(titulos[1], "status").toString(), "PAGO");
    for (int codTit : {titulos[2], titulos[3], dif})
        EXPECT_EQ(campo(codTit, "status").toString(), "CANCELADO") << codTit;
}

// The trigger fails on the first instalment set to CANCELADO. The carnê status and all three open
// instalments staying as they were shows the whole cancellation rolled back.
TEST_F(MovimentoCarne, CancelarCarneEUmaSoTransacao) {
    falharQuando("CREATE TRIGGER falha_teste FOR tituloreceber BEFORE UPDATE AS BEGIN "
                 "IF (NEW.status = 'CANCELADO') THEN EXCEPTION falha_injetada; END");
    EXPECT_THROW(CancelarCarne(banco.dm(), 50), ErroAplicacao);
    EXPECT_EQ(statusCarne(), "EM ABERTO");
    EXPECT_EQ(banco.valor("SELECT COUNT(*) FROM tituloreceber WHERE status = 'EM ABERTO'").toInt(),
              3);
}

} // namespace
