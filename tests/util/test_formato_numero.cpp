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

TEST(LerNumero, TextoDigitadoComoNoBrasil) {
    double v = -1;
    EXPECT_TRUE(lerNumero(QStringLiteral("1.234,56"), v));
    EXPECT_DOUBLE_EQ(v, 1234.56);
    EXPECT_TRUE(lerNumero(QStringLiteral(" -3 "), v));
    EXPECT_DOUBLE_EQ(v, -3);
    EXPECT_TRUE(lerNumero(QStringLiteral("0,5"), v));
    EXPECT_DOUBLE_EQ(v, 0.5);
    for (const char* texto : {"", "-", "abc", "1,2,3"}) {
        v = 7;
        EXPECT_FALSE(lerNumero(QString::fromUtf8(texto), v)) << texto;
        EXPECT_DOUBLE_EQ(v, 7) << "left alone on " << texto;
    }
}

} // namespace
