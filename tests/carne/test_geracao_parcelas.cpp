/*
 * These tests cover how a total is split into instalments. CalculaParcelas rounds total ÷ count to
 * cents, and GerarListaParcelas builds the list in which every instalment carries that value
 * except the last, which takes the remainder. Each due date is the first date moved forward by
 * whole months and clamped to the month's last day. Each record also gets a "k/n" label, a
 * document number counting from 1 and the given issue date. The count is truncated to an integer.
 * Counts below one or not a number give an empty list, while counts above MaximoParcelas throw
 * ErroAplicacao.
 */
#include "Erro.h"
#include "GeracaoParcelas.h"

#include <QDate>
#include <QList>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Dates are written dd/MM/yyyy. Malformed text yields an invalid QDate.
QDate d(const char* texto) {
    return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy"));
}

// A fixed issue date keeps the results independent of the clock.
const QDate hoje = d("05/01/2019");

struct Esperada {
    const char* num_par;
    double vlr_par;
    const char* dat_vct;
};

struct CasoGeracao {
    const char* nome;
    double total;
    double quantidade;
    const char* primeiroVencimento;
    double valorParcela;
    std::vector<Esperada> parcelas;
};

void PrintTo(const CasoGeracao& c, std::ostream* os) {
    *os << c.nome;
}

class GeracaoParcelas : public ::testing::TestWithParam<CasoGeracao> {};

// The instalment value is checked first. The list is then compared record by record, with the
// issue date and the 1-based document number checked on every record.
TEST_P(GeracaoParcelas, ListaComValoresDatasENumeracao) {
    const CasoGeracao& caso = GetParam();
    // 100 / 3 = 33,333…, which rounds to 33,33. The last instalment is 100 − 2 × 33,33 = 33,34.
    // For 200 / 3 the value rounds up to 66,67, so the last is 200 − 133,34 = 66,66.
    EXPECT_NEAR(CalculaParcelas(caso.total, caso.quantidade), caso.valorParcela, 1e-9);

    const QList<ParcelaGerada> lista =
        GerarListaParcelas(caso.total, caso.quantidade, d(caso.primeiroVencimento), hoje);
    ASSERT_EQ(lista.size(), static_cast<qsizetype>(caso.parcelas.size()));
    for (qsizetype i = 0; i < lista.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Esperada& e = caso.parcelas[static_cast<size_t>(i)];
        EXPECT_EQ(lista[i].num_par, QString::fromLatin1(e.num_par));
        EXPECT_NEAR(lista[i].vlr_par, e.vlr_par, 1e-9);
        EXPECT_EQ(lista[i].dat_vct, d(e.dat_vct));
        EXPECT_EQ(lista[i].dat_emi, hoje);
        EXPECT_EQ(lista[i].num_doc, i + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, GeracaoParcelas,
    ::testing::Values(
        CasoGeracao{"CemEmTres",
                    100.00,
                    3,
                    "10/01/2019",
                    33.33,
                    {{"1/3", 33.33, "10/01/2019"},
                     {"2/3", 33.33, "10/02/2019"},
                     {"3/3", 33.34, "10/03/2019"}}},
        CasoGeracao{"DuzentosEmTresCorrecaoNegativa",
                    200.00,
                    3,
                    "10/01/2019",
                    66.67,
                    {{"1/3", 66.67, "10/01/2019"},
                     {"2/3", 66.67, "10/02/2019"},
                     {"3/3", 66.66, "10/03/2019"}}},
        CasoGeracao{"DezEmQuatroSemCorrecao",
                    10.00,
                    4,
                    "15/11/2019",
                    2.50,
                    {{"1/4", 2.50, "15/11/2019"},
                     {"2/4", 2.50, "15/12/2019"},
                     {"3/4", 2.50, "15/01/2020"},
                     {"4/4", 2.50, "15/02/2020"}}},
        CasoGeracao{
            "ParcelaUnica", 123.45, 1, "20/06/2019", 123.45, {{"1/1", 123.45, "20/06/2019"}}},
        // A half that rounds up leaves the last instalment smaller than the others.
        CasoGeracao{"MeioCentavoArredondaParaCima",
                    0.05,
                    2,
                    "01/03/2019",
                    0.03,
                    {{"1/2", 0.03, "01/03/2019"}, {"2/2", 0.02, "01/04/2019"}}},
        // Each date comes from the first one: the 31st returns after the short months.
        CasoGeracao{"VencimentoNoDia31",
                    600.00,
                    7,
                    "31/01/2019",
                    85.71,
                    {{"1/7", 85.71, "31/01/2019"},
                     {"2/7", 85.71, "28/02/2019"},
                     {"3/7", 85.71, "31/03/2019"},
                     {"4/7", 85.71, "30/04/2019"},
                     {"5/7", 85.71, "31/05/2019"},
                     {"6/7", 85.71, "30/06/2019"},
                     {"7/7", 85.74, "31/07/2019"}}},
        CasoGeracao{"VencimentoNoDia31AnoBissexto",
                    90.00,
                    3,
                    "31/01/2020",
                    30.00,
                    {{"1/3", 30.00, "31/01/2020"},
                     {"2/3", 30.00, "29/02/2020"},
                     {"3/3", 30.00, "31/03/2020"}}},
        CasoGeracao{"Dia30AtravessandoOAno",
                    40.00,
                    4,
                    "30/11/2019",
                    10.00,
                    {{"1/4", 10.00, "30/11/2019"},
                     {"2/4", 10.00, "30/12/2019"},
                     {"3/4", 10.00, "30/01/2020"},
                     {"4/4", 10.00, "29/02/2020"}}},
        // The count field accepts decimals: the fraction is dropped in both the value and the list.
        CasoGeracao{"QuantidadeFracionariaTruncada",
                    100.00,
                    3.7,
                    "10/01/2019",
                    33.33,
                    {{"1/3", 33.33, "10/01/2019"},
                     {"2/3", 33.33, "10/02/2019"},
                     {"3/3", 33.34, "10/03/2019"}}},
        CasoGeracao{"QuantidadeZero", 100.00, 0, "10/01/2019", 0.0, {}},
        CasoGeracao{"QuantidadeNegativa", 100.00, -3, "10/01/2019", 0.0, {}},
        CasoGeracao{"QuantidadeMenorQueUm", 100.00, 0.99, "10/01/2019", 0.0, {}}),
    [](const ::testing::TestParamInfo<CasoGeracao>& info) { return info.param.nome; });

// Whatever the total and the count, the instalments add up to the total and only the last one
// differs from the computed instalment value, by less than one cent per instalment.
TEST(GeracaoParcelasSoma, ParcelasSomamOTotal) {
    // The 31st of January exercises month-end clamping for every count from 1 to 24 months.
    const QDate primeiro = d("31/01/2019");
    for (int centavos : {1, 7, 99, 100, 1001, 9999, 33333, 123457, 99999999}) {
        // Totals range from one cent to 999 999,99, built from whole cents.
        const double total = centavos / 100.0;
        for (int n = 1; n <= 24; ++n) {
            SCOPED_TRACE(testing::Message() << "total " << total << " em " << n);
            const QList<ParcelaGerada> lista = GerarListaParcelas(total, n, primeiro, hoje);
            ASSERT_EQ(lista.size(), n);
            const double valor = CalculaParcelas(total, n);
            double soma = 0.0;
            for (const ParcelaGerada& p : lista)
                soma += p.vlr_par;
            EXPECT_NEAR(soma, total, 1e-6);
            // Every instalment but the last must equal the computed value exactly, not just
            // approximately.
            for (int k = 0; k + 1 < n; ++k)
                EXPECT_EQ(lista[k].vlr_par, valor);
            // The last instalment absorbs the rounding of the others, at most half a cent each.
            // For 600 in 7, for example, it is 85,74 against 85,71.
            EXPECT_LT(std::fabs(lista.last().vlr_par - valor), n * 0.01);
        }
    }
}

TEST(GeracaoParcelasLimites, ContagensForaDoComumNaoQuebram) {
    // NaN, infinity and 1e300 all give zero instead of a huge or undefined amount. NaN also gives
    // an empty list.
    EXPECT_EQ(CalculaParcelas(100.0, std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_TRUE(
        GerarListaParcelas(100.0, std::numeric_limits<double>::quiet_NaN(), hoje, hoje).isEmpty());
    EXPECT_EQ(CalculaParcelas(100.0, std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(CalculaParcelas(100.0, 1e300), 0.0);
}

TEST(GeracaoParcelasLimites, MaiorQuantidadeAceitaCabeNoRotulo) {
    // 9999 instalments starting 05/01/2019 run 9998 months, that is 833 years and 2 months, ending
    // on 05/03/2852.
    const QList<ParcelaGerada> lista = GerarListaParcelas(9999.0, MaximoParcelas, hoje, hoje);
    ASSERT_EQ(lista.size(), MaximoParcelas);
    EXPECT_EQ(lista.last().num_par, QStringLiteral("9999/9999"));
    // The longest label, "9999/9999", is nine characters, within the 10 checked here.
    EXPECT_LE(lista.last().num_par.size(), 10);
    EXPECT_EQ(lista.last().dat_vct, d("05/03/2852"));
}

TEST(GeracaoParcelasLimites, QuantidadeAcimaDoMaximoRecusada) {
    // Any count above MaximoParcelas, infinity included, throws. The message states the limit of
    // 9999.
    for (double quantidade :
         {MaximoParcelas + 1.0, 1e12, std::numeric_limits<double>::infinity()}) {
        try {
            GerarListaParcelas(100.0, quantidade, hoje, hoje);
            ADD_FAILURE() << "aceitou " << quantidade;
        } catch (const ErroAplicacao& e) {
            EXPECT_EQ(e.mensagem(),
                      QStringLiteral("A quantidade de parcelas não pode passar de 9999."));
        }
    }
}

} // namespace
