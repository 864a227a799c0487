// The write-off figures without any window: day counts, the company's rate rule, the proposed
// discount, fine and interest, the total and what is left owing.
#include "CalculoBaixa.h"
#include "FormasPagamento.h"

#include <gtest/gtest.h>

namespace {

// A fixed "today" keeps the day counts independent of the run date; 2024 is a leap year, which one
// case below depends on.
const QDate kHoje(2024, 3, 10);

// ---- day counts --------------------------------------------------------------------------

struct CasoDias {
    const char* nome;
    QDate vencimento;
    int atraso;
    int antecipacao;
};

void PrintTo(const CasoDias& c, std::ostream* os) {
    *os << c.nome;
}

class DiasBaixaTabela : public ::testing::TestWithParam<CasoDias> {};

// ContarDiasBaixa(today, due date) counts calendar days: the days since a past due date go to
// atraso, the days until a future one go to antecipacao, and the other count stays 0.
TEST_P(DiasBaixaTabela, ContaDiasCorridosSemCarencia) {
    const CasoDias& c = GetParam();
    const DiasBaixa d = ContarDiasBaixa(kHoje, c.vencimento);
    EXPECT_EQ(d.atraso, c.atraso);
    EXPECT_EQ(d.antecipacao, c.antecipacao);
}

// From 10/02/2024 to 10/03/2024 the count passes through 29/02 and gives 29. From 10/03/2024 to
// 10/03/2025 there is no 29 February, so it gives 365. A null due date gives 0 on both sides.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DiasBaixaTabela,
    ::testing::Values(CasoDias{"NoVencimento", kHoje, 0, 0},
                      CasoDias{"UmDiaAtrasado", QDate(2024, 3, 9), 1, 0},
                      CasoDias{"DezDiasAntes", QDate(2024, 3, 20), 0, 10},
                      CasoDias{"AtrasoPassaPorFevereiroBissexto", QDate(2024, 2, 10), 29, 0},
                      CasoDias{"AntecipacaoNoAnoSeguinte", QDate(2025, 3, 10), 0, 365},
                      CasoDias{"SemVencimento", QDate(), 0, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- proposal ----------------------------------------------------------------------------

TaxasEmpresa taxas(double dsc, const char* tipDsc, double mul, const char* tipMul, double jur,
                   const char* tipJur) {
    // Braced initialisation of TaxasEmpresa in the order discount, fine, interest, each as a value
    // with its type ("%" or "R$").
    return {{dsc, QString::fromUtf8(tipDsc)},
            {mul, QString::fromUtf8(tipMul)},
            {jur, QString::fromUtf8(tipJur)}};
}

struct CasoProposta {
    const char* nome;
    double valor;
    DiasBaixa dias;
    TaxasEmpresa taxas;
    double desconto, multa, juros, total;
};

void PrintTo(const CasoProposta& c, std::ostream* os) {
    *os << c.nome;
}

class PropostaBaixaTabela : public ::testing::TestWithParam<CasoProposta> {};

TEST_P(PropostaBaixaTabela, DescontoMultaJurosETotal) {
    const CasoProposta& c = GetParam();
    // ProporBaixa(face value, day counts, rates) returns the discount, fine, interest and
    // resulting total.
    const PropostaBaixa p = ProporBaixa(c.valor, c.dias, c.taxas);
    EXPECT_DOUBLE_EQ(p.descontoAntecipacao, c.desconto);
    EXPECT_DOUBLE_EQ(p.multa, c.multa);
    EXPECT_DOUBLE_EQ(p.juros, c.juros);
    EXPECT_DOUBLE_EQ(p.total, c.total);
}

// Worked cases: 5 % x 30 days x 100 = 150 off with no ceiling, total -50. The fine in reais is
// flat at 3,50, and interest of 0,333 x 3 = 0,999 becomes 1,00, total 84,50. 0,2 % x 4 x 250 = 2.
// 1 % of 12,50 = 0,125 rounds up to 0,13. A rate of zero or below proposes nothing. Early days
// never bring a fine or interest.
INSTANTIATE_TEST_SUITE_P(
    Tabela, PropostaBaixaTabela,
    ::testing::Values(
        CasoProposta{"NoVencimentoNada", 100, {0, 0}, taxas(1, "%", 2, "%", 1, "%"), 0, 0, 0, 100},
        CasoProposta{"UmDiaAtrasadoMultaDoisJurosUm",
                     100,
                     {1, 0},
                     taxas(1, "%", 2, "%", 1, "%"),
                     0,
                     2,
                     1,
                     103},
        CasoProposta{"DezDiasAntesMeioRealPorDia",
                     100,
                     {0, 10},
                     taxas(0.5, "R$", 2, "%", 1, "%"),
                     5,
                     0,
                     0,
                     95},
        CasoProposta{"DescontoPercentualSemTetoFicaNegativo",
                     100,
                     {0, 30},
                     taxas(5, "%", 0, "", 0, ""),
                     150,
                     0,
                     0,
                     -50},
        CasoProposta{
            "MultaNaoCresceComOsDias", 100, {15, 0}, taxas(0, "", 2, "%", 0, ""), 0, 2, 0, 102},
        CasoProposta{"MultaEJurosEmReais",
                     80,
                     {3, 0},
                     taxas(0, "", 3.5, "R$", 0.333, "R$"),
                     0,
                     3.5,
                     1.0,
                     84.5},
        CasoProposta{
            "JurosPercentualPorDia", 250, {4, 0}, taxas(0, "", 0, "", 0.2, "%"), 0, 0, 2, 252},
        CasoProposta{"MeioCentavoArredondaParaCima",
                     12.5,
                     {1, 0},
                     taxas(0, "", 1, "%", 0, ""),
                     0,
                     0.13,
                     0,
                     12.63},
        CasoProposta{"TaxasDesligadas", 100, {5, 0}, taxas(0, "R$", -1, "%", 0, "%"), 0, 0, 0, 100},
        CasoProposta{"AntecipadoSemDescontoNaoGanhaMulta",
                     100,
                     {0, 7},
                     taxas(0, "", 2, "%", 1, "%"),
                     0,
                     0,
                     0,
                     100}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(CalculaTotal, DaEsquerdaParaADireita) {
    // Argument order is face, discount, other discounts, fine, interest: 100 - 5 - 2,5 + 2 + 1 =
    // 95,5.
    EXPECT_DOUBLE_EQ(CalculaTotal(100, 5, 2.5, 2, 1), 95.5);
    EXPECT_DOUBLE_EQ(CalculaTotal(100, 0, 0, 0, 0), 100);
    // A negative total is returned as it is: 10 - 30 = -20.
    EXPECT_DOUBLE_EQ(CalculaTotal(10, 30, 0, 0, 0), -20);
    // Left to right in doubles, exactly as written: (0.1 - 0.3) + 0.2, not 0.
    EXPECT_EQ(CalculaTotal(0.1, 0.3, 0, 0.2, 0), (0.1 - 0.3) + 0.2);
}

// ---- what is left owing ------------------------------------------------------------------

struct CasoDiferenca {
    const char* nome;
    double valor, descontos, recebido, diferenca;
};

void PrintTo(const CasoDiferenca& c, std::ostream* os) {
    *os << c.nome;
}

class DiferencaBaixaTabela : public ::testing::TestWithParam<CasoDiferenca> {};

TEST_P(DiferencaBaixaTabela, FaceMenosDescontosMenosRecebido) {
    const CasoDiferenca& c = GetParam();
    // DiferencaBaixa(face, discounts, received) is face less discounts less received, never below
    // zero (the cases with more received, or a discount above the face, give 0) and rounded to
    // cents (10,10 - 3,37 = 6,73; the binary residue of 0,3 - 0,1 - 0,2 becomes 0).
    EXPECT_DOUBLE_EQ(DiferencaBaixa(c.valor, c.descontos, c.recebido), c.diferenca);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, DiferencaBaixaTabela,
    ::testing::Values(
        // Paid early with the proposed discount: the discount is not charged back.
        CasoDiferenca{"AntecipadoComDescontoNadaFica", 100, 5, 95, 0},
        CasoDiferenca{"AtrasadoRecebeuMetade", 100, 0, 50, 50},
        CasoDiferenca{"RecebeuMultaEJuros", 100, 0, 103, 0},
        CasoDiferenca{"RecebeuAMais", 100, 0, 120, 0},
        CasoDiferenca{"OutrosDescontosEPagouMenos", 100, 15, 80, 5},
        CasoDiferenca{"NadaRecebido", 100, 0, 0, 100},
        CasoDiferenca{"MigalhaBinariaNaoViraParcela", 0.3, 0.1, 0.2, 0},
        CasoDiferenca{"CentavosArredondados", 10.1, 0, 3.37, 6.73},
        CasoDiferenca{"DescontoMaiorQueAFace", 100, 150, 0, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(FormasPagamento, DozeNaOrdem) {
    // The same list the dialog's form combo shows in test_baixa_janela.
    EXPECT_EQ(FormasPagamento(),
              QStringList({"DINHEIRO", "CHEQUE", "CARTÃO DE DÉBITO", "CARTÃO DE CRÉDITO",
                           "DEPÓSITO", "TRANSFERÊNCIA ONLINE", "VOUCHER", "BOLETO BANCÁRIO",
                           "CARNÊ", "PAYPAL", "PAGSEGURO", "PICPAY"}));
}

} // namespace
