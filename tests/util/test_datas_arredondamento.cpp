/*
 * Checks the date and rounding helpers. IsBisexto follows the Gregorian leap-year rule. AddMonth
 * moves by calendar months, clamps the day to the target month and counts a fraction of a month as
 * thirty days. RoundNExtend rounds half away from zero in long double, within -12..12 places.
 */
#include "Erro.h"
#include "ImpressaoQt.h"
#include "uFuncoes.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

// Parses a dd/MM/yyyy literal; a malformed literal gives an invalid QDate, so the comparison
// fails.
QDate dma(const char* texto) {
    return QDate::fromString(QString::fromLatin1(texto), "dd/MM/yyyy");
}

TEST(IsBisexto, GregorianRule) {
    // Year 0 is divisible by 400 and so is a leap year; 65535, the largest quint16, is not
    // divisible by 4.
    const std::pair<quint16, bool> casos[] = {{1900, false}, {2000, true},  {2024, true},
                                              {2019, false}, {2100, false}, {2400, true},
                                              {0, true},     {65535, false}};
    for (const auto& [ano, bissexto] : casos)
        EXPECT_EQ(IsBisexto(ano), bissexto) << ano;
}

struct CasoMes {
    const char* data;
    long double meses;
    const char* esperado;
};

TEST(AddMonth, MovesByWholeMonthsAndClampsTheDay) {
    // The day is kept unless the target month is shorter: 31/01/2019 + 1 lands on 28/02.
    // 29/02/2020 + 12 gives 28/02/2021, but + 48 reaches leap year 2024 and keeps the 29th.
    const CasoMes casos[] = {
        {"31/01/2019", 1, "28/02/2019"},   {"31/01/2020", 1, "29/02/2020"},
        {"30/01/2020", 1, "29/02/2020"},   {"31/03/2019", 1, "30/04/2019"},
        {"31/01/2019", 2, "31/03/2019"},   {"15/11/2019", 3, "15/02/2020"},
        {"15/12/2019", 12, "15/12/2020"},  {"10/05/2019", 0, "10/05/2019"},
        {"15/01/2019", -1, "15/12/2018"},  {"31/03/2019", -1, "28/02/2019"},
        {"20/01/2019", -13, "20/12/2017"}, {"31/01/1900", 1, "28/02/1900"},
        {"31/01/2000", 1, "29/02/2000"},   {"31/05/2019", 1, "30/06/2019"},
        {"31/08/2019", 1, "30/09/2019"},   {"31/10/2019", 1, "30/11/2019"},
        {"31/12/2019", 1, "31/01/2020"},   {"31/07/2019", 1, "31/08/2019"},
        {"15/12/2019", 13, "15/01/2021"},  {"15/12/2019", 24, "15/12/2021"},
        {"15/01/2019", -12, "15/01/2018"}, {"15/01/2019", -2, "15/11/2018"},
        {"15/02/2019", -1, "15/01/2019"},  {"15/01/2019", -25, "15/12/2016"},
        {"15/06/2019", -6, "15/12/2018"},  {"15/06/2019", -17, "15/01/2018"},
        {"29/02/2020", 12, "28/02/2021"},  {"29/02/2020", 48, "29/02/2024"},
        {"31/03/2020", -1, "29/02/2020"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AddMonth(dma(c.data), c.meses), dma(c.esperado))
            << c.data << " + " << static_cast<double>(c.meses);
}

TEST(AddMonth, InstalmentDatesAreTakenFromTheFirstDueDate) {
    // A day lost to February comes back in March because each date starts from the first one.
    const QDate primeira = dma("31/01/2019");
    const char* esperadas[] = {"31/01/2019", "28/02/2019", "31/03/2019", "30/04/2019",
                               "31/05/2019"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(AddMonth(primeira, k), dma(esperadas[k])) << k;
}

TEST(AddMonth, FractionalMonthsCountThirtyDaysPerMonth) {
    // The whole month moves by the calendar and the half month adds 15 days: 10/05 becomes 10/06,
    // then 25/06. Going back, 10/04 less 15 days is 26/03.
    EXPECT_EQ(AddMonth(dma("10/05/2019"), 1.5L), dma("25/06/2019"));
    EXPECT_EQ(AddMonth(dma("10/05/2019"), -1.5L), dma("26/03/2019"));
    EXPECT_EQ(AddMonth(dma("10/05/2019"), 0.5L), dma("25/05/2019"));
    // A partial day never moves the date forward but reaches the previous day going back.
    EXPECT_EQ(AddMonth(dma("10/05/2019"), 0.05L), dma("11/05/2019"));
    // 0.05 month is 1.5 days, so the date goes forward to 11/05 but back to 08/05.
    EXPECT_EQ(AddMonth(dma("10/05/2019"), -0.05L), dma("08/05/2019"));
}

TEST(AddMonth, InvalidInputGivesAnInvalidDate) {
    EXPECT_FALSE(AddMonth(QDate(), 1).isValid());
    // 1e30 months lies far outside the QDate range, so the result is invalid.
    EXPECT_FALSE(AddMonth(dma("10/05/2019"), 1e30L).isValid());
}

struct CasoArredondamento {
    double valor;
    int casas;
    double esperado;
};

TEST(RoundNExtend, HalfAwayFromZeroOnTheBinaryValue) {
    // Rounding acts on the stored binary value. 2.675 and 1.005 are stored just below their halves
    // and round down, while 0.125 is exact and rounds up. Negative places round to hundreds and
    // beyond: at -2, 1250 gives 1300 and 1249.99 gives 1200.
    const CasoArredondamento casos[] = {
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {2.4999, 0, 2},
        {-2.4999, 0, -2},
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {100.0 / 3, 2, 33.33},
        {2.345, 2, 2.35},
        {2.675, 2, 2.67},
        {1.005, 2, 1.00},
        {-2.675, 2, -2.67},
        {1250, -2, 1300},
        {1249.99, -2, 1200},
        {-1250, -2, -1300},
        {0.5, 0, 1},
        {0.0, 2, 0.0},
        {33.335, 2, 33.34},
        {1234.5678, 4, 1234.5678},
        {1.23456789, 12, 1.23456789},
        {5e11, -12, 1e12},
        {4.9e11, -12, 0},
    };
    for (const auto& c : casos) {
        // Narrowed to double so the result compares exactly with the double literals, such as
        // 33.33 for 100/3.
        const double obtido = static_cast<double>(RoundNExtend(c.valor, c.casas));
        EXPECT_EQ(obtido, c.esperado) << c.valor << " @" << c.casas;
    }
}

TEST(RoundNExtend, UsesExtendedPrecision) {
    // The helper depends on the 64-bit mantissa; on a platform where long double is plain
    // double the "held just below the half" cases would come out differently.
    EXPECT_EQ(LDBL_MANT_DIG, 64);
    EXPECT_EQ(RoundNExtend(2.675, 2) * 100, 267.0L);
    EXPECT_EQ(RoundNExtend(1.005, 2) * 100, 100.0L);
}

TEST(RoundNExtend, PlacesOutsideTheRangeRaise) {
    // 13 and -13 are the first counts outside the range; 100 and -100 raise the same single
    // message.
    for (const int casas : {13, -13, 100, -100}) {
        try {
            RoundNExtend(1.0, casas);
            ADD_FAILURE() << "no error for " << casas;
        } catch (const ErroAplicacao& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("RoundN: Value must be in -12..12"));
        }
    }
    // The limits 12 and -12 themselves are accepted.
    EXPECT_NO_THROW(RoundNExtend(1.0, 12));
    EXPECT_NO_THROW(RoundNExtend(1.0, -12));
}

} // namespace
