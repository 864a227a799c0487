#include "ReportData.h"
#include "ReportFormat.h"

#include <QDateTime>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

using namespace tolvaro::print;

namespace {

struct CasoNumero {
    const char* formato;
    double valor;
    const char* esperado;
};

class FormatoNumero : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(FormatoNumero, ImprimeComoOLayoutPede) {
    const CasoNumero& c = GetParam();
    EXPECT_EQ(formatNumber(c.valor, QString::fromUtf8(c.formato)), QString::fromUtf8(c.esperado))
        << c.formato << " " << c.valor;
}

INSTANTIATE_TEST_SUITE_P(
    Formatos, FormatoNumero,
    ::testing::Values(
        // "0.00": two decimals, decimal comma, no grouping.
        CasoNumero{"0.00", 2.5, "2,50"}, CasoNumero{"0.00", 1234.5, "1234,50"},
        CasoNumero{"0.00", 3.333, "3,33"}, CasoNumero{"0.00", 33.34, "33,34"},
        CasoNumero{"0.00", 0, "0,00"}, CasoNumero{"0.00", -2.5, "-2,50"},
        // half away from zero on the value as written, not on its binary approximation
        CasoNumero{"0.00", 2.675, "2,68"}, CasoNumero{"0.00", 1.005, "1,01"},
        CasoNumero{"0.00", -1.005, "-1,01"}, CasoNumero{"0.00", 0.125, "0,13"},
        // a negative amount that rounds to zero prints without a sign
        CasoNumero{"0.00", -0.004, "0,00"}, CasoNumero{"0.00", 999999.995, "1000000,00"},
        // "#,##0.00": thousands dot.
        CasoNumero{"#,##0.00", 1234.5, "1.234,50"},
        CasoNumero{"#,##0.00", 1234567.891, "1.234.567,89"},
        CasoNumero{"#,##0.00", 999.995, "1.000,00"}, CasoNumero{"#,##0.00", 0, "0,00"},
        CasoNumero{"#,##0.00", 12.3, "12,30"}, CasoNumero{"#,##0.00", -1234.5, "-1.234,50"},
        // "$" is the currency symbol; the negative section replaces the sign.
        CasoNumero{"$#,0.00;($#,0.00)", 1234.56, "R$1.234,56"},
        CasoNumero{"$#,0.00;($#,0.00)", -1234.56, "(R$1.234,56)"},
        CasoNumero{"$#,0.00;($#,0.00)", 0, "R$0,00"},
        CasoNumero{"$#,0.00;($#,0.00)", -0.001, "R$0,00"},
        // the grids' format spells the symbol out
        CasoNumero{"R$ ,0.00;-R$ ,0.00", 1234.56, "R$ 1.234,56"},
        CasoNumero{"R$ ,0.00;-R$ ,0.00", -5, "-R$ 5,00"},
        CasoNumero{"R$ ,0.00;-R$ ,0.00", 0.5, "R$ 0,50"},
        // zero section, quoted literals, optional digits
        CasoNumero{"0.00;(0.00);\"-\"", 0, "-"}, CasoNumero{"0.00;(0.00);\"-\"", -3, "(3,00)"},
        CasoNumero{"'Total: '0.00", 2.5, "Total: 2,50"}, CasoNumero{"0", 2.5, "3"},
        CasoNumero{"0.##", 2.5, "2,5"}, CasoNumero{"0.##", 2, "2"},
        CasoNumero{"000000", 57, "000057"}),
    [](const ::testing::TestParamInfo<CasoNumero>& info) {
        return "caso" + std::to_string(info.index);
    });

TEST(FormatoValor, DatasNulosInteirosETextos) {
    EXPECT_EQ(formatValue(QDate(2019, 3, 5)), "05/03/2019");
    EXPECT_EQ(formatValue(QDateTime(QDate(2019, 3, 5), QTime(0, 0))), "05/03/2019");
    EXPECT_EQ(formatValue(QDateTime(QDate(2019, 3, 5), QTime(14, 7, 31))), "05/03/2019 14:07:31");
    EXPECT_EQ(formatValue(QVariant()), "");
    // how a database driver hands over a NULL amount or date
    EXPECT_EQ(formatValue(QVariant(QMetaType::fromType<double>()), "0.00"), "");
    EXPECT_EQ(formatValue(QVariant(QMetaType::fromType<QDate>())), "");
    EXPECT_EQ(formatValue(57), "57");
    EXPECT_EQ(formatValue(qlonglong(412)), "412");
    EXPECT_EQ(formatValue(1234.5), "1234,5");
    EXPECT_EQ(formatValue(1234.5, "0.00"), "1234,50");
    EXPECT_EQ(formatValue(QStringLiteral("33.34"), "0.00"), "33,34");
    EXPECT_EQ(formatValue(QStringLiteral("1/3"), "0.00"), "1/3");
    EXPECT_EQ(formatValue(QStringLiteral("EM ABERTO")), "EM ABERTO");
}

TEST(FonteDeDados, ColunasSemDistinguirMaiusculasEAPrimeiraDeNomeRepetidoVence) {
    // a join over the company and the client carries num_doc twice: the company's comes first
    TableSource t({"num_doc", "NOM_PES", "num_doc"});
    t.addRow({"12.345.678/0001-90", "ANA", "123.456.789-09"});
    t.addRow({"x"}); // short rows are padded with nulls
    const Record r(&t, 0);
    EXPECT_EQ(r.text("NUM_DOC"), "12.345.678/0001-90");
    EXPECT_EQ(r.text("nom_pes"), "ANA");
    EXPECT_FALSE(r.value("inexistente").isValid());
    EXPECT_TRUE(Record(&t, 1).value("nom_pes").isNull());
    EXPECT_FALSE(Record().value("num_doc").isValid());

    const TableSource m =
        TableSource::fromMaps({QVariantMap{{"a", 1}}, QVariantMap{{"b", 2}, {"a", 3}}});
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.value(0, "b"), QVariant());
    EXPECT_EQ(m.value(1, "A").toInt(), 3);
}

} // namespace
