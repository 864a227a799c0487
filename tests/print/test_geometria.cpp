// Elements placed from the layout tables come out at the table's numbers plus the margins.
#include "Paginate.h"

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

using namespace tolvaro::print;

namespace {

// Tolerance in millimetres for each edge of a placed box.
constexpr double kTol = 0.01; // mm
// Page margin added to every element's left and top; design coordinates start inside it.
constexpr double kMargem = 6.35;

// Checks each edge separately so a failure shows which coordinate is off and the element's name.
void esperaCaixa(const QRectF& obtida, const QRectF& esperada, const char* nome) {
    EXPECT_NEAR(obtida.left(), esperada.left(), kTol) << nome;
    EXPECT_NEAR(obtida.top(), esperada.top(), kTol) << nome;
    EXPECT_NEAR(obtida.width(), esperada.width(), kTol) << nome;
    EXPECT_NEAR(obtida.height(), esperada.height(), kTol) << nome;
}

// Two rows of the same detail band. Index [1] is the second slip, so each element should sit
// exactly one band height below its design position.
TEST(Geometria, CanhotoDoCarneNaSegundaLinhaDaPagina) {
    Report r;
    r.documentName = QStringLiteral("Emissão de Carnês");
    Band& d = r.detail;
    d.height = 69.586;
    d.addHLine("ppLine1", 2.117, 0.000, 37.571, 1.5);
    d.addVLine("ppLine5", 41.010, 0.000, 67.469, 0.75, LineStyle::Dotted);
    d.addText("ppLabel1", {2.910, 0.265, 8.297, 2.879}, "Parcela", Font::arial(7), Align::Center);
    d.addData("ppDBText2", {17.992, 3.704, 21.696, 4.233}, "dat_vct", Font::arial(10, true),
              Align::Center);
    d.addDataMemo("ppDBRichText4", {2.117, 29.633, 37.571, 28.840}, "sacado", Font::arial(8, true));
    d.addHLine("ppLine3", 2.117, 67.204, 37.571, 1.5);
    TableSource t({"dat_vct", "sacado"});
    t.addRow({QDate(2024, 1, 10), "ANA"});
    t.addRow({QDate(2024, 2, 10), "ANA"});
    const RenderedReport out = paginate(r, t);
    ASSERT_EQ(out.pageCount(), 1);
    const Page& p = out.pages[0];
    // 6.35 + 69.586 = 75.936 mm: the top of the second slip.
    const double y = kMargem + 69.586; // second slip

    esperaCaixa(p.all<TextOp>("ppLabel1")[1]->box, {kMargem + 2.910, y + 0.265, 8.297, 2.879},
                "ppLabel1");
    esperaCaixa(p.all<TextOp>("ppDBText2")[1]->box, {kMargem + 17.992, y + 3.704, 21.696, 4.233},
                "ppDBText2");
    EXPECT_EQ(p.all<TextOp>("ppDBText2")[1]->text(), "10/02/2024");
    esperaCaixa(p.all<TextOp>("ppDBRichText4")[1]->box,
                {kMargem + 2.117, y + 29.633, 37.571, 28.840}, "ppDBRichText4");

    // rules: the stroke lies inside the box, along its top (horizontal) or left (vertical) edge
    const LineOp* l1 = p.all<LineOp>("ppLine1")[1];
    // Half of a 1.5 pt stroke in mm, about 0.265. The line's y moves down by this amount so the
    // stroke lies inside the box instead of straddling its top edge.
    const double meio15 = 1.5 * 25.4 / 72 / 2;
    EXPECT_NEAR(l1->line.x1(), kMargem + 2.117, kTol);
    EXPECT_NEAR(l1->line.x2(), kMargem + 2.117 + 37.571, kTol);
    EXPECT_NEAR(l1->line.y1(), y + meio15, kTol);
    EXPECT_NEAR(l1->widthPt, 1.5, 1e-9);
    const LineOp* l5 = p.all<LineOp>("ppLine5")[1];
    EXPECT_EQ(l5->style, LineStyle::Dotted);
    // A vertical line moves right by half its 0.75 pt stroke, about 0.132 mm, for the same reason.
    EXPECT_NEAR(l5->line.x1(), kMargem + 41.010 + 0.75 * 25.4 / 72 / 2, kTol);
    EXPECT_NEAR(l5->line.y1(), y, kTol);
    EXPECT_NEAR(l5->line.y2(), y + 67.469, kTol);
    EXPECT_NEAR(p.all<LineOp>("ppLine3")[1]->box.top(), y + 67.204, kTol);
}

// Landscape A4 with bands stacked: page header, group header, one detail row, then the group
// footer.
TEST(Geometria, ReciboRelatorioEmPaisagemEFolhaComCabecalho) {
    Report r;
    r.orientation = QPageLayout::Landscape;
    r.pageHeader.height = 42.60;
    r.pageHeader.addText("titulo", {0.27, 29.37, 283.90, 5.82}, "Relatório de Títulos a Receber",
                         Font::arial(14, true), Align::Center);
    r.pageHeader.addHLine("linha", 0.00, 40.75, 283.90);
    Group& g = r.addGroup("nom_pes");
    g.header.height = 11.91;
    g.header.addText("lblCliente", {0.00, 0.53, 12, 4.23}, "Cliente", Font::arial(10, true));
    g.footer.height = 10.32;
    g.footer.addSum("somaTit", {14.82, 2.12, 21.96, 4.23}, "vlr_tit", Font::arial(10, true));
    g.footer.addHLine("tracoPonto", 0.00, 7.94, 284.16, 0.75, LineStyle::DashDot);
    r.detail.height = 3.97;
    r.detail.addData("vlr_tit", {16.93, 0, 19.84, 3.97}, "vlr_tit", Font::arial(10), Align::Right,
                     "0.00");
    TableSource t({"nom_pes", "vlr_tit"});
    t.addRow({"ANA", 12.5});
    const RenderedReport out = paginate(r, t);
    // Landscape swaps the page size to 297 × 210 mm.
    EXPECT_DOUBLE_EQ(out.sizeMm.width(), 297);
    EXPECT_DOUBLE_EQ(out.sizeMm.height(), 210);
    const Page& p = out.pages[0];
    esperaCaixa(p.text("titulo")->box, {kMargem + 0.27, kMargem + 29.37, 283.90, 5.82}, "titulo");
    const double yGrupo = kMargem + 42.60;
    esperaCaixa(p.text("lblCliente")->box, {kMargem, yGrupo + 0.53, 12, 4.23}, "lblCliente");
    esperaCaixa(p.text("vlr_tit")->box, {kMargem + 16.93, yGrupo + 11.91, 19.84, 3.97}, "vlr_tit");
    // 6.35 + 42.60 + 11.91 + 3.97 = 64.83 mm, where the group footer begins.
    const double yRodape = yGrupo + 11.91 + 3.97;
    esperaCaixa(p.text("somaTit")->box, {kMargem + 14.82, yRodape + 2.12, 21.96, 4.23}, "somaTit");
    // The footer sums the single 12.5 row and prints it with two decimals and a decimal comma.
    EXPECT_EQ(p.text("somaTit")->text(), "12,50");
    const LineOp* traco = p.first<LineOp>("tracoPonto");
    EXPECT_EQ(traco->style, LineStyle::DashDot);
    EXPECT_NEAR(traco->box.left(), kMargem, kTol);
    EXPECT_NEAR(traco->box.width(), 284.16, kTol);
    EXPECT_NEAR(traco->box.top(), yRodape + 7.94, kTol);
}

} // namespace
