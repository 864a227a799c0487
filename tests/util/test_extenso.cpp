/*
 * Checks the Portuguese wording of money amounts by extenso and of dates by DataExtenso, each
 * against a table of exact expected strings. The input is streamed into every failure message so
 * the failing case is named.
 */
#include "ImpressaoQt.h"
#include "uFuncoes.h"

#include <gtest/gtest.h>

namespace {

TEST(Extenso, WritesAmountsInWords) {
    // Amounts are rounded to whole cents before being spelled: 1.999 gives Dois Reais, and 0.125,
    // which a double holds exactly, rounds up to Treze Centavos. 1.005 and 0.995 are stored a
    // little under the half and round down.
    const std::pair<double, const char*> casos[] = {
        {1.00, "Um Real."},
        {2.00, "Dois Reais."},
        {0.01, "Um Centavo."},
        {0.50, "Cinquenta Centavos."},
        {1.01, "Um Real, e Um Centavo."},
        {100.00, "Cem Reais."},
        {123.45, "Cento e Vinte e Tres Reais, e Quarenta e Cinco Centavos."},
        {1000.00, "Um Mil Reais."},
        {1000.50, "Um Mil Reais, e Cinquenta Centavos."},
        {1005.00, "Um Mil,  e Cinco Reais."},
        {1500.00, "Um Mil,  e Quinhentos Reais."},
        {1500.50, "Um Mil, Quinhentos Reais, e Cinquenta Centavos."},
        {999999.99, "Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, e "
                    "Noventa e Nove Centavos."},
        {1.999, "Dois Reais."},
        {10.00, "Dez Reais."},
        {11.00, "Onze Reais."},
        {21.00, "Vinte e Um Reais."},
        {101.00, "Cento e Um Reais."},
        {110.00, "Cento e Dez Reais."},
        {200.00, "Duzentos Reais."},
        {0.11, "Onze Centavos."},
        {0.10, "Dez Centavos."},
        {19.19, "Dezenove Reais, e Dezenove Centavos."},
        {2000.00, "Dois Mil Reais."},
        {100000.00, "Cem Mil Reais."},
        {2001.00, "Dois Mil,  e Um Reais."},
        {1001.01, "Um Mil,  e Um Reais, e Um Centavo."},
        {1000.01, "Um Mil Reais, e Um Centavo."},
        {123456.78, "Cento e Vinte e Tres Mil, Quatrocentos e Cinquenta e Seis Reais, e Setenta "
                    "e Oito Centavos."},
        {0.125, "Treze Centavos."},
        {1.005, "Um Real."},                 // held just below the half
        {0.995, "Noventa e Nove Centavos."}, // also below the half
        {0.285, "Vinte e Oito Centavos."},
        {0.005, "Um Centavo."},
        {1.015, "Um Real, e Um Centavo."}, // stored below the half
    };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(extenso(valor), QString::fromUtf8(esperado)) << valor;
}

TEST(Extenso, OutOfRangeOrZeroGivesEmptyText) {
    // Empty text covers zero of either sign, negatives, and values whose cents fall outside 0.01
    // to 999999.99 once rounded: 999999.995 rounds up to a million, and 0.004 rounds down to zero.
    for (const double valor : {0.0, -0.0, -1.0, -0.01, 1000000.0, 999999.995, 1e300, 0.004})
        EXPECT_TRUE(extenso(valor).isEmpty()) << valor;
}

TEST(DataExtenso, WritesTheLongForm) {
    // Only day 1 takes the ordinal sign. Other days are plain numbers with no leading zero, as in
    // 9 de Julho, and the year is written in full.
    const std::pair<QDate, const char*> casos[] = {
        {QDate(2019, 3, 1), "1º de Março de 2019"},
        {QDate(2020, 12, 15), "15 de Dezembro de 2020"},
        {QDate(2018, 7, 9), "9 de Julho de 2018"},
        {QDate(2021, 1, 31), "31 de Janeiro de 2021"},
        {QDate(2021, 2, 2), "2 de Fevereiro de 2021"},
        {QDate(2021, 4, 1), "1º de Abril de 2021"},
        {QDate(2021, 5, 10), "10 de Maio de 2021"},
        {QDate(2021, 6, 11), "11 de Junho de 2021"},
        {QDate(2021, 8, 21), "21 de Agosto de 2021"},
        {QDate(2021, 9, 30), "30 de Setembro de 2021"},
        {QDate(2021, 10, 1), "1º de Outubro de 2021"},
        {QDate(2021, 11, 5), "5 de Novembro de 2021"},
    };
    for (const auto& [data, esperado] : casos)
        EXPECT_EQ(DataExtenso(data, QStringLiteral("2")), QString::fromUtf8(esperado)) << esperado;
}

TEST(DataExtenso, OrdinalIsTheMasculineIndicator) {
    const QString texto = DataExtenso(QDate(2019, 3, 1), QStringLiteral("2"));
    ASSERT_GE(texto.size(), 2);
    // Index 1 is the character after the day's digit in 1º. Comparing the code point tells U+00BA
    // apart from look-alike characters that would pass a visual check.
    EXPECT_EQ(texto.at(1).unicode(), 0x00BA);
}

} // namespace
