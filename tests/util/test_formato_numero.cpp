#include "FormatoNumero.h"
#include "ImpressaoQt.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct CasoFormato {
    const char* formato;
    double valor;
    const char* esperado;
};

// The formats the grids, edits and footers use, with the values that test each rule.
TEST(FormatarNumero, FormatosDasGradesECampos) {
    const CasoFormato casos[] = {
        // amounts in the grids: the negative section carries its own sign
        {"R$ ,0.00;-R$ ,0.00", 1234.56, "R$ 1.234,56"},
        {"R$ ,0.00;-R$ ,0.00", -1234.5, "-R$ 1.234,50"},
        {"R$ ,0.00;-R$ ,0.00", 0.5, "R$ 0,50"},
        {"R$ ,0.00;-R$ ,0.00", 0, "R$ 0,00"},
        {"R$ ,0.00;-R$ ,0.00", -0.004, "R$ 0,00"}, // rounds to zero: no sign
        {"R$ ,0.00;-R$ ,0.00", 1234567.891, "R$ 1.234.567,89"},
        // half away from zero on the value as it reads, the same as the printed amounts
        {"R$ ,0.00;-R$ ,0.00", 2.675, "R$ 2,68"},
        {"R$ ,0.00;-R$ ,0.00", -1.005, "-R$ 1,01"},
        {",0.00", 999999.995, "1.000.000,00"},
        {",0.00", -12.3, "-12,30"},
        {"0", 12.0, "12"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        // the footer counter
        {" 0000", 7, " 0007"},
        {" 0000", 12345, " 12345"},
        // fractions without a format: no digits beyond what the value really holds
        {"0.##########", 806537.94, "806537,94"},
        {"0.##########", 1.0 / 3, "0,3333333333"},
        {"0.##########", 2, "2"},
        // zero section, quoted text, text-only sections, optional digits
        {"0.00;(0.00);\"-\"", 0, "-"},
        {"0.00;(0.00);\"-\"", -3, "(3,00)"},
        {"'Total: '0.00", 2.5, "Total: 2,50"},
        {"#.##", 0.5, ",5"},
        {"0.##", 2, "2"},
        {"000000", 57, "000057"},
        {"\"nada\"", 5, "nada"},
        {"", 5, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(formatarNumero(QString::fromUtf8(c.formato), c.valor),
                  QString::fromUtf8(c.esperado))
            << c.formato << " " << c.valor;
}

TEST(FormatarNumero, InfinitoENaoNumeroFicamVazios) {
    EXPECT_EQ(formatarNumero(QStringLiteral("0.00"), std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(formatarNumero(QStringLiteral("0.00"), std::numeric_limits<double>::quiet_NaN()), "");
}

struct CasoDigitado {
    const char* texto;
    int casas;
    NumeroDigitado::Estado estado;
    double valor;
};

class LerNumeroDigitado : public ::testing::TestWithParam<CasoDigitado> {};

TEST_P(LerNumeroDigitado, LeComoOOperadorDigitou) {
    const CasoDigitado caso = GetParam();
    const NumeroDigitado lido = lerNumeroDigitado(QString::fromUtf8(caso.texto), caso.casas);
    EXPECT_EQ(lido.estado, caso.estado) << caso.texto;
    if (caso.estado == NumeroDigitado::Numero) {
        EXPECT_DOUBLE_EQ(lido.valor, caso.valor) << caso.texto;
    }
}

using E = NumeroDigitado::Estado;
INSTANTIATE_TEST_SUITE_P(
    Textos, LerNumeroDigitado,
    ::testing::Values(
        // Thousands points and the decimal comma mean what they say.
        CasoDigitado{"1.000,00", 2, E::Numero, 1000}, CasoDigitado{"1.000", 2, E::Numero, 1000},
        CasoDigitado{"12.345,6", 2, E::Numero, 12345.6},
        CasoDigitado{"1000,00", 2, E::Numero, 1000},
        CasoDigitado{"1.234.567,89", 2, E::Numero, 1234567.89},
        CasoDigitado{"1.000.000", 0, E::Numero, 1000000}, CasoDigitado{"0,5", 2, E::Numero, 0.5},
        CasoDigitado{",5", 2, E::Numero, 0.5}, CasoDigitado{"1,", 2, E::Numero, 1},
        CasoDigitado{" -3 ", 0, E::Numero, -3}, CasoDigitado{"-1.500,25", 2, E::Numero, -1500.25},
        CasoDigitado{"R$ 1.234,56", 2, E::Numero, 1234.56},
        CasoDigitado{"-R$ 10,00", 2, E::Numero, -10},
        // The keypad's point, with no comma after it, is the decimal comma.
        CasoDigitado{"1.5", 2, E::Numero, 1.5}, CasoDigitado{"12.34", 2, E::Numero, 12.34},
        CasoDigitado{"1000.5", 2, E::Numero, 1000.5}, CasoDigitado{"7.", 2, E::Numero, 7},
        // Nothing typed.
        CasoDigitado{"", 2, E::Vazio, 0}, CasoDigitado{"  ", 2, E::Vazio, 0},
        // Still being typed.
        CasoDigitado{"-", 2, E::Incompleto, 0}, CasoDigitado{",", 2, E::Incompleto, 0},
        CasoDigitado{".", 2, E::Incompleto, 0}, CasoDigitado{"1.000.", 2, E::Incompleto, 0},
        CasoDigitado{"1.000.0", 2, E::Incompleto, 0}, CasoDigitado{"1.5", 0, E::Incompleto, 0},
        // Never a number.
        CasoDigitado{"abc", 2, E::Invalido, 0}, CasoDigitado{"1,2,3", 2, E::Invalido, 0},
        CasoDigitado{"1.5,0", 2, E::Invalido, 0}, CasoDigitado{"1,234", 2, E::Invalido, 0},
        CasoDigitado{"1.0000", 2, E::Invalido, 0}, CasoDigitado{"1000.555", 2, E::Invalido, 0},
        CasoDigitado{"12,5", 0, E::Invalido, 0}, CasoDigitado{"1.000,00.", 2, E::Invalido, 0}));

} // namespace
