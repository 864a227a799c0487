// Two desks recording payments on one database through the private Firebird server of the test
// run: an instalment one desk has paid cannot be paid again from the other.
#include "BancoTeste.h"
#include "Erro.h"
#include "ImpressaoQt.h"
#include "MovimentoCarne.h"

#include <gtest/gtest.h>

namespace {

class DuasMesas : public ::testing::Test {
protected:
    void SetUp() override {
        banco.executar("INSERT INTO pessoa (cod_pes, nom_pes, flg_atv) VALUES (7, 'MARIA', 'S')");
        banco.executar("INSERT INTO carne (cod_car, cod_pes, dsc_tip_car, vlr_tip_car, qtd_par, "
                       "status) VALUES (50, 7, 'CURSO', 200, 2, 'EM ABERTO')");
        banco.executar("INSERT INTO tituloreceber (cod_car, vlr_tit, dat_emi, dat_vct, num_par, "
                       "status, num_doc) VALUES (50, 100, CURRENT_DATE, CURRENT_DATE, '01/02', "
                       "'EM ABERTO', 1)");
        banco.executar("INSERT INTO tituloreceber (cod_car, vlr_tit, dat_emi, dat_vct, num_par, "
                       "status, num_doc) VALUES (50, 100, CURRENT_DATE, CURRENT_DATE, '02/02', "
                       "'EM ABERTO', 2)");
        codTit = banco.valor("SELECT cod_tit FROM tituloreceber WHERE num_par = '01/02'").toInt();
    }

    static BaixaConfirmada recebido(double pago) {
        BaixaConfirmada b;
        b.totalPago = pago;
        b.datPag = QDate::currentDate();
        b.forma = QStringLiteral("DINHEIRO");
        b.diferenca = 100 - pago;
        b.parcela = QStringLiteral("01/02");
        return b;
    }

    BancoTeste banco{AcessoBanco::Servidor};
    int codTit = 0;
};

TEST_F(DuasMesas, SegundaBaixaDaMesmaParcelaERecusadaENadaMaisEGravado) {
    TDmDados outraMesa(banco.parametros());
    // Both desks opened the write-off of the same unpaid instalment; the other one confirms
    // first, a short payment that leaves a difference instalment.
    GravarBaixa(outraMesa, codTit, 50, recebido(60), QDate::currentDate());

    try {
        GravarBaixa(banco.dm(), codTit, 50, recebido(30), QDate::currentDate());
        FAIL() << "the second write-off was accepted";
    } catch (const ErroAplicacao& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Essa parcela já foi Paga !"));
    }
    EXPECT_DOUBLE_EQ(
        banco
            .valor(
                QStringLiteral("SELECT vlr_pag FROM tituloreceber WHERE cod_tit = %1").arg(codTit))
            .toDouble(),
        60);
    // Only the first desk's difference instalment of 40,00, none of 70,00.
    EXPECT_EQ(
        banco.valor("SELECT COUNT(*) FROM tituloreceber WHERE num_par STARTING WITH 'D-'").toInt(),
        1);
    EXPECT_DOUBLE_EQ(
        banco.valor("SELECT vlr_tit FROM tituloreceber WHERE num_par STARTING WITH 'D-'")
            .toDouble(),
        40);
    EXPECT_FALSE(banco.dm().QryDados.isOpen());
    EXPECT_FALSE(banco.dm().IBDataBase.emTransacao());

    // The desk that was refused goes on working: the other instalment is paid from it.
    const int outra =
        banco.valor("SELECT cod_tit FROM tituloreceber WHERE num_par = '02/02'").toInt();
    BaixaConfirmada b = recebido(100);
    b.parcela = QStringLiteral("02/02");
    EXPECT_FALSE(GravarBaixa(banco.dm(), outra, 50, b, QDate::currentDate()).quitouCarne);
}

} // namespace
