/*
 * Builds reports band by band, passes them to paginate() with rows from a TableSource, and checks
 * the RenderedReport by finding each element's ops on each page by name. Every expected position
 * is a sum of design numbers. The sum starts from the top margin and adds each band height above
 * the element, plus the element's own offset inside its band. Later occurrences of a name on a
 * page come from later rows or bands, so index [k] is the k-th print. Some cases depend on font
 * metrics, such as growing, cut and shrinking text, so their expectations use measured line
 * heights or bounds instead of exact sizes.
 */
#include "Erro.h"
#include "Paginate.h"
#include "ReportFormat.h"
#include "TextMetrics.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

using namespace tolvaro::print;

namespace {

// The tolerance is tight because positions here are exact sums of design heights, with no measured
// text in them.
constexpr double kTol = 1e-6;
constexpr double kMargem = 6.35;
// A4 portrait height minus the top and bottom margins: 297 − 12.7 = 284.3 mm.
constexpr double kAlturaUtil = 297.0 - 2 * kMargem; // 284.3 mm between the margins

// Row i holds num = i and vlr = 10·i, counting from 1, so the printed numbers match the order the
// rows print in.
TableSource linhas(int quantidade) {
    TableSource t({"num", "vlr"});
    for (int i = 1; i <= quantidade; ++i)
        t.addRow({i, i * 10.0});
    return t;
}

// Tops (mm) of every occurrence of a text op on a page.
std::vector<double> topos(const Page& page, const QString& nome) {
    std::vector<double> tops;
    for (const TextOp* op : page.all<TextOp>(nome))
        tops.push_back(op->box.top());
    return tops;
}

std::vector<QString> textos(const Page& page, const QString& nome = {}) {
    std::vector<QString> out;
    for (const TextOp* op : page.all<TextOp>(nome))
        out.push_back(op->text());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Detail bands fill a page up to its height; the next band starts a new page.

struct CasoDetalhe {
    // Height of one detail band, in mm.
    double alturaDetalhe;
    int linhas;
    // Expected number of detail bands on each page; its size is the expected page count.
    std::vector<int> porPagina;
};

class DetalhePorPagina : public ::testing::TestWithParam<CasoDetalhe> {};

// The k-th band on a page has its top at margin + k·height, plus the element's own 1 mm offset.
// The running counter checks that no row is lost or repeated across a page break.
TEST_P(DetalhePorPagina, EnchePaginaEPassaParaAProxima) {
    const CasoDetalhe& c = GetParam();
    Report r;
    r.detail.height = c.alturaDetalhe;
    r.detail.addData("num", {2, 1, 20, 4}, "num");
    const TableSource dados = linhas(c.linhas);
    const RenderedReport out = paginate(r, dados);

    ASSERT_EQ(out.pageCount(), static_cast<int>(c.porPagina.size()));
    int numero = 1;
    for (size_t p = 0; p < c.porPagina.size(); ++p) {
        const std::vector<double> tops = topos(out.pages[p], "num");
        ASSERT_EQ(tops.size(), static_cast<size_t>(c.porPagina[p])) << "page " << p + 1;
        for (size_t k = 0; k < tops.size(); ++k) {
            // For example, height 69.586 and k = 2 gives 6.35 + 139.172 + 1 = 146.522 mm.
            EXPECT_NEAR(tops[k], kMargem + k * c.alturaDetalhe + 1, kTol);
            EXPECT_EQ(textos(out.pages[p], "num")[k], QString::number(numero++));
        }
    }
}

// The height is truncated to thousandths of a mm so the test name has no dot: 69.586 with 5 rows
// gives "altura69586_5linhas".
std::string nomeCasoDetalhe(const ::testing::TestParamInfo<CasoDetalhe>& info) {
    return "altura" + std::to_string(static_cast<int>(info.param.alturaDetalhe * 1000)) + "_" +
           std::to_string(info.param.linhas) + "linhas";
}

// Four slips take 278.344 mm of the 284.3 available, and a fifth would need 347.93. A fifth of the
// usable height lands exactly on the bottom margin and must still count as fitting.
INSTANTIATE_TEST_SUITE_P(Casos, DetalhePorPagina,
                         ::testing::Values(
                             // the carnê slip: four to a page, the fifth on the next one
                             CasoDetalhe{69.586, 3, {3}}, CasoDetalhe{69.586, 4, {4}},
                             CasoDetalhe{69.586, 5, {4, 1}}, CasoDetalhe{69.586, 9, {4, 4, 1}},
                             // bands that fill the page exactly still fit
                             CasoDetalhe{kAlturaUtil / 5, 10, {5, 5}},
                             CasoDetalhe{kAlturaUtil / 5, 11, {5, 5, 1}},
                             // no rows: one empty page
                             CasoDetalhe{69.586, 0, {0}}),
                         nomeCasoDetalhe);

// ---------------------------------------------------------------------------------------------
// Summary: after the last row, optionally on a page of its own, optionally hidden.

Report relatorioComResumo(bool novaPagina, bool visivel) {
    // One slip-sized detail band and a 92.075 mm summary with a single label at 3.704 mm, used by
    // the summary tests below.
    Report r;
    r.detail.height = 69.586;
    r.detail.addData("num", {2, 1, 20, 4}, "num");
    r.summary.height = 92.075;
    r.summary.startOnNewPage = novaPagina;
    r.summary.visible = visivel;
    r.summary.addText("nota", {49.213, 3.704, 23.019, 4.763}, "Empresa:");
    return r;
}

// With startOnNewPage set, the summary goes to a fresh page even though 145 mm would still be free
// after three slips.
TEST(Resumo, ComecaEmPaginaNovaQuandoPedido) {
    const TableSource tres = linhas(3);
    const RenderedReport out = paginate(relatorioComResumo(true, true), tres);
    ASSERT_EQ(out.pageCount(), 2);
    EXPECT_EQ(out.pages[0].all<TextOp>("num").size(), 3u);
    EXPECT_TRUE(out.pages[0].all<TextOp>("nota").empty());
    ASSERT_NE(out.pages[1].text("nota"), nullptr);
    EXPECT_NEAR(out.pages[1].text("nota")->box.top(), kMargem + 3.704, kTol);
}

TEST(Resumo, SegueNaMesmaPaginaQuandoCabe) {
    const TableSource duas = linhas(2);
    const RenderedReport out = paginate(relatorioComResumo(false, true), duas);
    ASSERT_EQ(out.pageCount(), 1);
    // Two slips use 139.172 mm and leave 145.128 mm, enough for the 92.075 mm summary. It follows
    // directly below them.
    EXPECT_NEAR(out.pages[0].text("nota")->box.top(), kMargem + 2 * 69.586 + 3.704, kTol);
}

TEST(Resumo, QueNaoCabeVaiParaAPaginaSeguinte) {
    // three slips leave 75.5 mm, less than the 92.075 mm of the note
    const TableSource tres = linhas(3);
    const RenderedReport out = paginate(relatorioComResumo(false, true), tres);
    ASSERT_EQ(out.pageCount(), 2);
    EXPECT_NEAR(out.pages[1].text("nota")->box.top(), kMargem + 3.704, kTol);
}

TEST(Resumo, QueSoPorCrescerNaoCabeVaiInteiroParaAPaginaSeguinte) {
    // two slips leave 145 mm; the note's amount in words grows it well past that
    Report r = relatorioComResumo(false, true);
    // Thirty forced lines make the memo far taller than its 11.906 mm design height, so the
    // summary only fails to fit because of the growth.
    QStringList extenso;
    for (int i = 0; i < 30; ++i)
        extenso << QStringLiteral("linha %1").arg(i);
    r.summary
        .addMemo("ppRichText1", {107.950, 43.127, 85.990, 11.906}, extenso.join(u'\n'),
                 Font::arial(11))
        .grow();
    r.summary.addText("ppLabel69", {49.213, 56.092, 23.019, 4.763}, "Pagável em:");
    const TableSource duas = linhas(2);
    const RenderedReport out = paginate(r, duas);
    ASSERT_EQ(out.pageCount(), 2);
    EXPECT_TRUE(out.pages[0].all<TextOp>("nota").empty());
    const TextOp* memo = out.pages[1].text("ppRichText1");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->lines.size(), 30u);
    EXPECT_NEAR(out.pages[1].text("nota")->box.top(), kMargem + 3.704, kTol);
    // The label below the memo moves down by exactly the memo's growth, its final height minus its
    // 11.906 mm design height.
    EXPECT_NEAR(out.pages[1].text("ppLabel69")->box.top(),
                kMargem + 56.092 + memo->box.height() - 11.906, kTol);
}

// A hidden summary prints nothing and its startOnNewPage has no effect, so four slips stay on a
// single page.
TEST(Resumo, OcultoNaoImprimeNemAbrePagina) {
    const TableSource quatro = linhas(4);
    const RenderedReport out = paginate(relatorioComResumo(true, false), quatro);
    ASSERT_EQ(out.pageCount(), 1);
    EXPECT_TRUE(out.pages[0].all<TextOp>("nota").empty());
}

TEST(Resumo, RelatorioSemLinhasMostraOResumoNaPrimeiraPagina) {
    // Without rows the first page is still empty, so the summary's request for a new page does not
    // add a second one.
    const RenderedReport out = paginate(relatorioComResumo(true, true));
    ASSERT_EQ(out.pageCount(), 1);
    EXPECT_NE(out.pages[0].text("nota"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Page header and footer on every page, page numbers resolved after pagination.

TEST(CabecalhoERodape, EmTodasAsPaginasComNumeroDePaginas) {
    Report r;
    r.orientation = QPageLayout::Landscape; // 210 mm high: 197.3 mm between the margins
    r.passes = 2;                           // the page count is right whatever the passes
    r.pageHeader.height = 20;
    r.pageHeader.addText("titulo", {0, 2, 100, 5}, "Relatório");
    r.pageHeader.addData("cliente", {120, 2, 60, 5}, "num"); // the row about to print
    r.pageFooter.height = 10;
    r.pageFooter.addSystem("pagina", {200, 1, 80, 5}, SystemValue::PageOfPages);
    r.pageFooter.addSystem("total", {100, 1, 20, 5}, SystemValue::PageCount, {}, Align::Right)
        .autoSize();
    r.detail.height = 40; // (197.3 - 30) / 40 -> 4 rows per page
    r.detail.addData("num", {2, 1, 20, 4}, "num");
    const TableSource nove = linhas(9);
    const RenderedReport out = paginate(r, nove);

    // Header 20 mm plus footer 10 mm leaves 167.3 mm, and 167.3 / 40 = 4.18, so the 9 rows print
    // as 4, 4 and 1.
    ASSERT_EQ(out.pageCount(), 3);
    EXPECT_DOUBLE_EQ(out.sizeMm.width(), 297);
    const std::vector<int> primeiraLinha = {1, 5, 9};
    for (int p = 0; p < 3; ++p) {
        const Page& page = out.pages[static_cast<size_t>(p)];
        ASSERT_NE(page.text("titulo"), nullptr);
        EXPECT_NEAR(page.text("titulo")->box.top(), kMargem + 2, kTol);
        // A data element in the page header shows the first row printed on that page, which is
        // rows 1, 5 and 9.
        EXPECT_EQ(page.text("cliente")->text(), QString::number(primeiraLinha[size_t(p)]));
        // The footer sits against the bottom margin: 210 − 6.35 − 10 + 1 = 194.65 mm.
        EXPECT_NEAR(page.text("pagina")->box.top(), 210 - kMargem - 10 + 1, kTol);
        EXPECT_EQ(page.text("pagina")->text(), QStringLiteral("Página %1 de 3").arg(p + 1));
        // The page total is filled in after all pages exist, so even page 1 already shows 3.
        EXPECT_EQ(page.text("total")->text(), "3");
        // an auto-sized right-aligned text keeps its right edge
        EXPECT_NEAR(page.text("total")->box.right(), kMargem + 120, kTol);
        // The text "3" is narrower than the 5 mm design width, so auto-sizing shrinks the box
        // toward its right anchor.
        EXPECT_LT(page.text("total")->box.width(), 5.0);
        EXPECT_NEAR(topos(page, "num").front(), kMargem + 20 + 1, kTol);
    }
    EXPECT_EQ(out.pages[2].all<TextOp>("num").size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Groups: header and footer around each run of equal keys, sums reset per group.

TEST(Grupos, CabecalhoRodapeESomasPorGrupoETotalGeral) {
    // Three runs of equal keys: ANA has 2 rows, BIA has 1 and CAIO has 3. They are already sorted,
    // which the group breaks rely on.
    TableSource t({"nom_pes", "vlr_tit", "vlr_pag"});
    t.addRow({"ANA", 10.0, 10.0});
    t.addRow({"ANA", 20.0, 0.0});
    t.addRow({"BIA", 5.5, 5.5});
    t.addRow({"CAIO", 1.0, 0.0});
    t.addRow({"CAIO", 2.0, 2.0});
    t.addRow({"CAIO", 3.0, 0.0});

    Report r;
    Group& g = r.addGroup("nom_pes");
    g.header.height = 6;
    g.header.addData("cliente", {13.23, 0.53, 78.58, 4.23}, "nom_pes");
    g.footer.height = 10.32;
    g.footer.addSum("somaTit", {14.82, 2.12, 21.96, 4.23}, "vlr_tit");
    g.footer.addCount("qtd", {40, 2.12, 10, 4.23});
    g.footer.addText("restante", {60, 2.12, 20, 4.23}, {})
        .withHook([](Element& e, const PrintContext& ctx) {
            // The hook reads group sums through the context. For ANA this gives 30 − 10 = 20, for
            // BIA 5.5 − 5.5 = 0 and for CAIO 6 − 2 = 4.
            e.text = formatNumber(ctx.sum("vlr_tit") - ctx.sum("vlr_pag"), "0.00");
        });
    g.footer.addHLine("traco", 0, 7.94, 284.16, 0.75, LineStyle::DashDot);
    // vlr_pag has no sum element, so it must be listed here for ctx.sum to accept it. vlr_tit
    // already has sum elements.
    r.summedColumns << "vlr_pag";
    r.detail.height = 3.97;
    r.detail.addData("valor", {16.93, 0, 19.84, 3.97}, "vlr_tit", {}, Align::Right, "0.00");
    // a running total in the detail band counts the whole report up to this row
    r.detail.addSum("acumulado", {40, 0, 20, 3.97}, "vlr_tit");
    r.summary.height = 10;
    r.summary.addSum("geral", {14.82, 1, 21.96, 4.23}, "vlr_tit");
    r.summary.addCount("linhas", {40, 1, 10, 4.23});

    const RenderedReport out = paginate(r, t);
    ASSERT_EQ(out.pageCount(), 1);
    const Page& p = out.pages[0];
    EXPECT_EQ(textos(p, "cliente"), (std::vector<QString>{"ANA", "BIA", "CAIO"}));
    EXPECT_EQ(textos(p, "somaTit"), (std::vector<QString>{"30,00", "5,50", "6,00"}));
    EXPECT_EQ(textos(p, "qtd"), (std::vector<QString>{"2", "1", "3"}));
    EXPECT_EQ(textos(p, "restante"), (std::vector<QString>{"20,00", "0,00", "4,00"}));
    // The detail sum never resets: 10, 30, 35.5, 36.5, 38.5, 41.5, matching the summary's grand
    // total.
    EXPECT_EQ(textos(p, "acumulado"),
              (std::vector<QString>{"10,00", "30,00", "35,50", "36,50", "38,50", "41,50"}));
    EXPECT_EQ(textos(p, "geral"), (std::vector<QString>{"41,50"}));
    EXPECT_EQ(textos(p, "linhas"), (std::vector<QString>{"6"}));
    EXPECT_EQ(p.all<LineOp>("traco").size(), 3u);

    // bands follow one another: header, details, footer, next header...
    const double y0 = kMargem;
    EXPECT_NEAR(p.all<TextOp>("cliente")[0]->box.top(), y0 + 0.53, kTol);
    // ANA's second row sits below the 6 mm group header and one 3.97 mm detail band; the element's
    // own offset is 0.
    EXPECT_NEAR(p.all<TextOp>("valor")[1]->box.top(), y0 + 6 + 3.97, kTol);
    EXPECT_NEAR(p.all<TextOp>("somaTit")[0]->box.top(), y0 + 6 + 2 * 3.97 + 2.12, kTol);
    EXPECT_NEAR(p.all<TextOp>("cliente")[1]->box.top(), y0 + 6 + 2 * 3.97 + 10.32 + 0.53, kTol);
    // Three headers, six rows and three footers: 6.35 + 18 + 23.82 + 30.96 + 1 = 80.13 mm.
    EXPECT_NEAR(p.all<TextOp>("geral")[0]->box.top(), y0 + 3 * 6 + 6 * 3.97 + 3 * 10.32 + 1, kTol);
}

// CURITIBA repeats across PR and SP, so the city group must break when the outer group changes. If
// it did not, the SP rows would merge into PR's city sum.
TEST(Grupos, MudancaNoGrupoExternoReiniciaOInterno) {
    TableSource t({"uf", "cidade", "vlr"});
    t.addRow({"PR", "CURITIBA", 1.0});
    t.addRow({"SP", "CURITIBA", 2.0}); // same inner key, new outer group
    t.addRow({"SP", "CURITIBA", 4.0});
    Report r;
    Group& uf = r.addGroup("uf");
    uf.footer.height = 5;
    uf.footer.addSum("somaUf", {0, 0, 20, 4}, "vlr");
    Group& cidade = r.addGroup("cidade");
    cidade.header.height = 5;
    cidade.header.addData("cidade", {0, 0, 40, 4}, "cidade");
    cidade.footer.height = 5;
    cidade.footer.addSum("somaCidade", {0, 0, 20, 4}, "vlr");
    // an element may take its sum from an outer group
    cidade.footer.addSum("somaUfNoRodapeDaCidade", {30, 0, 20, 4}, "vlr").resetOnGroup(0);
    r.detail.height = 5;

    const RenderedReport out = paginate(r, t);
    const Page& p = out.pages[0];
    // Two city headers, one per state, even though both rows say CURITIBA.
    EXPECT_EQ(textos(p, "cidade").size(), 2u);
    EXPECT_EQ(textos(p, "somaCidade"), (std::vector<QString>{"1,00", "6,00"}));
    EXPECT_EQ(textos(p, "somaUf"), (std::vector<QString>{"1,00", "6,00"}));
    EXPECT_EQ(textos(p, "somaUfNoRodapeDaCidade"), (std::vector<QString>{"1,00", "6,00"}));
    // inner footer before outer footer
    EXPECT_LT(p.all<TextOp>("somaCidade")[0]->box.top(), p.all<TextOp>("somaUf")[0]->box.top());
}

// A header that starts on a new page does not leave the first page blank: group A stays on page 1
// and B moves to page 2, two pages in all.
TEST(Grupos, CabecalhoDeGrupoPodeComecarPaginaNova) {
    TableSource t({"k"});
    t.addRow({"A"});
    t.addRow({"B"});
    Report r;
    Group& g = r.addGroup("k");
    g.header.height = 5;
    g.header.startOnNewPage = true;
    g.header.addData("k", {0, 0, 10, 4}, "k");
    r.detail.height = 5;
    const RenderedReport out = paginate(r, t);
    ASSERT_EQ(out.pageCount(), 2);
    EXPECT_EQ(out.pages[1].text("k")->text(), "B");
}

// Group A's footer is taken to page 2, where the page header repeats before it. It still shows A's
// total 1+2+3+4 = 10, followed by B's single row and B's footer.
TEST(Grupos, RodapeQueNaoCabeVaiParaAProximaPaginaComASomaDoGrupo) {
    TableSource t({"k", "vlr"});
    for (int i = 1; i <= 4; ++i)
        t.addRow({"A", double(i)});
    t.addRow({"B", 10.0});
    Report r;
    r.pageHeader.height = 10;
    r.pageHeader.addText("cab", {0, 0, 50, 4}, "CABEÇALHO");
    Group& g = r.addGroup("k");
    g.footer.height = 20;
    g.footer.addSum("soma", {0, 1, 20, 4}, "vlr");
    // 10 + 4·68 = 282 mm of 284.3, so the 20 mm footer cannot follow on page 1.
    r.detail.height = 68; // header + four rows = 282 of 284.3 mm: no room for the footer
    r.detail.addData("vlr", {0, 0, 20, 4}, "vlr", {}, Align::Right, "0.00");
    const RenderedReport out = paginate(r, t);
    ASSERT_EQ(out.pageCount(), 2);
    EXPECT_EQ(textos(out.pages[0], "vlr").size(), 4u);
    EXPECT_TRUE(textos(out.pages[0], "soma").empty());
    const Page& p2 = out.pages[1];
    EXPECT_EQ(textos(p2, "cab").size(), 1u);
    EXPECT_EQ(textos(p2, "soma"), (std::vector<QString>{"10,00", "10,00"}));
    EXPECT_NEAR(p2.all<TextOp>("soma")[0]->box.top(), kMargem + 10 + 1, kTol);
    // B's row starts below the page header and A's 20 mm footer: 6.35 + 10 + 20.
    EXPECT_NEAR(p2.text("vlr")->box.top(), kMargem + 10 + 20, kTol);
}

// The column vlr exists in the rows, but nothing accumulates it: it is not in summedColumns and no
// sum element uses it. The hook's ctx.sum call therefore throws logic_error from paginate.
TEST(Grupos, SomaDeColunaNaoAcumuladaEhErroDeProgramacao) {
    Report r;
    r.detail.height = 5;
    r.detail.addText("x", {0, 0, 10, 4}, {}).withHook([](Element& e, const PrintContext& ctx) {
        e.text = QString::number(ctx.sum("vlr"));
    });
    const TableSource dados = linhas(1);
    EXPECT_THROW(paginate(r, dados), std::logic_error);
}

// ---------------------------------------------------------------------------------------------
// Growing text pushes what lies below it; cut text stays in its box.

const QString kCincoLinhas = QStringLiteral("um\ndois\ntrês\nquatro\ncinco");

// A memo set to grow pushes down only the elements that start at or below its design bottom edge
// (5 + 5 = 10 mm). Pinned elements, and elements that start higher, stay where they are.
TEST(TextoQueCresce, EmpurraORestoDaBandaEAsBandasSeguintes) {
    Report r;
    r.detail.height = 30;
    // The frame stretches with the band, so its height grows by the same amount as the band.
    r.detail.addRect("moldura", {0, 1, 100, 28}).stretchWithBand();
    r.detail.addMemo("memo", {10, 5, 40, 5}, kCincoLinhas, Font::arial(11)).grow();
    r.detail.addText("abaixo", {10, 12, 40, 4}, "abaixo");
    r.detail.addText("aoLado", {60, 2, 30, 4}, "ao lado");   // above the memo's lower edge
    r.detail.addText("sobreposto", {60, 8, 30, 4}, "sobre"); // starts before the memo ends
    // Pinned keeps its design top even though it starts below the memo's lower edge.
    r.detail.addText("fixo", {60, 20, 30, 4}, "fixo").pinned();
    r.detail.addHLine("regra", 0, 29, 100);
    r.detail.addData("num", {90, 25, 8, 4}, "num");
    const TableSource duas = linhas(2);
    const RenderedReport out = paginate(r, duas);
    ASSERT_EQ(out.pageCount(), 1);
    const Page& p = out.pages[0];

    const TextOp* memo = p.all<TextOp>("memo")[0];
    ASSERT_EQ(memo->lines.size(), 5u);
    const double alturaLinha = memo->lines[0].rect.height();
    EXPECT_NEAR(alturaLinha, 11 * 1.149 * 25.4 / 72, 0.05); // Liberation Sans line spacing
    // With Liberation Sans at 11 pt a line is about 4.459 mm, so five lines take about 22.29 mm.
    // The growth is that minus the 5 mm design height, about 17.29 mm.
    const double crescimento = 5 * alturaLinha - 5;
    ASSERT_GT(crescimento, 0);
    EXPECT_NEAR(memo->box.height(), 5 * alturaLinha, kTol);

    EXPECT_NEAR(p.all<TextOp>("abaixo")[0]->box.top(), kMargem + 12 + crescimento, kTol);
    EXPECT_NEAR(p.all<TextOp>("aoLado")[0]->box.top(), kMargem + 2, kTol);
    EXPECT_NEAR(p.all<TextOp>("sobreposto")[0]->box.top(), kMargem + 8, kTol);
    EXPECT_NEAR(p.all<TextOp>("fixo")[0]->box.top(), kMargem + 20, kTol);
    EXPECT_NEAR(p.all<LineOp>("regra")[0]->box.top(), kMargem + 29 + crescimento, kTol);
    EXPECT_NEAR(p.all<RectOp>("moldura")[0]->box.height(), 28 + crescimento, kTol);
    // the next band starts below the grown one
    // and grows the same way (the number lies below the memo, so it moves too)
    EXPECT_NEAR(p.all<TextOp>("num")[0]->box.top(), kMargem + 25 + crescimento, kTol);
    // The second band starts at 30 + growth and grows by the same amount again, since its memo
    // holds the same five lines.
    EXPECT_NEAR(p.all<TextOp>("num")[1]->box.top(), kMargem + 30 + crescimento + 25 + crescimento,
                kTol);
    EXPECT_NEAR(p.all<RectOp>("moldura")[1]->box.top(), kMargem + 30 + crescimento + 1, kTol);
}

// A one-line memo in a 10 mm box keeps the full 10 mm: growing never shrinks the box, so the next
// band still starts exactly 30 mm lower.
TEST(TextoQueCresce, CurtoNaoEncolheABanda) {
    Report r;
    r.detail.height = 30;
    r.detail.addMemo("memo", {10, 5, 40, 10}, "uma linha").grow();
    r.detail.addText("abaixo", {10, 16, 40, 4}, "abaixo");
    const TableSource duas = linhas(2);
    const RenderedReport out = paginate(r, duas);
    EXPECT_NEAR(out.pages[0].all<TextOp>("memo")[1]->box.top(), kMargem + 30 + 5, kTol);
    EXPECT_NEAR(out.pages[0].all<TextOp>("memo")[0]->box.height(), 10, kTol);
    EXPECT_NEAR(out.pages[0].all<TextOp>("abaixo")[0]->box.top(), kMargem + 16, kTol);
}

TEST(TextoQueCresce, BandaCrescidaQueNaoCabeVaiInteiraParaAProximaPagina) {
    Report r;
    r.detail.height = 69.586;
    r.detail.addMemo("memo", {0, 60, 40, 5}, {}).grow();
    TableSource t({"texto"});
    for (int i = 0; i < 4; ++i)
        t.addRow({i == 3 ? kCincoLinhas : QString("x")});
    r.detail.find("memo")->column = "texto";
    // The first three rows hold a single "x" and keep their 69.586 mm height. The fourth grows by
    // about 17.3 mm and would end near 297 mm, past 284.3, so the whole band moves to page 2.
    const RenderedReport out = paginate(r, t);
    ASSERT_EQ(out.pageCount(), 2);
    EXPECT_EQ(out.pages[0].all<TextOp>("memo").size(), 3u);
    EXPECT_NEAR(out.pages[1].all<TextOp>("memo")[0]->box.top(), kMargem + 60, kTol);
}

// A memo that does not grow keeps only the lines that fit its box. A 10 mm box holds three 3.24 mm
// lines of Arial 8, the blank second line among them, and the box keeps its design size.
TEST(TextoCortado, FicaNaCaixaComAsLinhasQueCabemEMantemLinhasEmBranco) {
    Report r;
    r.detail.height = 30;
    // about three lines of Arial 8 (3.24 mm each) fit in 10 mm
    r.detail.addMemo("instrucoes", {42.863, 5, 113.242, 10}, "OBS\n\nDESCONTO\nMULTA\nMORA",
                     Font::arial(8));
    r.detail.addText("abaixo", {42.863, 16, 40, 4}, "abaixo");
    const TableSource uma = linhas(1);
    const RenderedReport out = paginate(r, uma);
    const TextOp* t = out.pages[0].text("instrucoes");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), "OBS\n\nDESCONTO");
    EXPECT_EQ(t->box, QRectF(kMargem + 42.863, kMargem + 5, 113.242, 10));
    for (const TextLine& line : t->lines)
        EXPECT_LE(line.rect.bottom(), 10 + kTol);
    EXPECT_NEAR(out.pages[0].text("abaixo")->box.top(), kMargem + 16, kTol);
}

// Word wrapping breaks only at spaces and drops the space at each break. Rejoining the words of
// every line therefore rebuilds the original text exactly.
TEST(TextoCortado, QuebraPalavrasNaLarguraDaCaixa) {
    Report r;
    r.detail.height = 30;
    const QString longo = QStringLiteral("RUA DAS ACÁCIAS AMARELAS, 1234, JARDIM BOTÂNICO, "
                                         "CURITIBA - PR, CPF/CNPJ: 123.456.789-09");
    r.detail.addMemo("sacado", {2.117, 0, 37.571, 28.840}, longo, Font::arial(8, true));
    const TableSource uma = linhas(1);
    const RenderedReport out = paginate(r, uma);
    const TextOp* t = out.pages[0].text("sacado");
    ASSERT_GT(t->lines.size(), 3u);
    QStringList palavras;
    for (const TextLine& line : t->lines) {
        EXPECT_FALSE(line.text.endsWith(u' '));
        palavras << line.text.split(u' ', Qt::SkipEmptyParts);
    }
    EXPECT_EQ(palavras.join(u' '), longo);
}

// One line taller than its 2 mm box is still kept, so the text is never empty; it is drawn cut by
// the box instead.
TEST(TextoCortado, PrimeiraLinhaAparecemesmoEmCaixaBaixaDemais) {
    Report r;
    r.detail.height = 10;
    r.detail.addText("baixo", {0, 0, 40, 2}, "Texto", Font::arial(12));
    const TableSource uma = linhas(1);
    const TextOp* t = paginate(r, uma).pages[0].text("baixo");
    ASSERT_EQ(t->lines.size(), 1u);
    EXPECT_NEAR(t->box.height(), 2, kTol); // drawn cut by its box
}

// ---------------------------------------------------------------------------------------------
// Texts cut only where they do not fit; captions drawn whole; texts that shrink to fit.

TEST(Corte, SoOTextoMaisLargoOuMaisAltoQueACaixaEhCortado) {
    // clipped is set only when what is drawn overruns the box: a single line too wide or too tall,
    // or rotated text longer than its box. Whole captions and memos that drop lines do not set it.
    Report r;
    r.detail.height = 30;
    r.detail.addText("cabe", {0, 0, 40, 4}, "Parcela", Font::arial(7));
    r.detail.addText("largo", {0, 5, 10, 4}, "Outras Deduções", Font::arial(7));
    r.detail.addText("baixo", {0, 10, 40, 2}, "Texto", Font::arial(12));
    r.detail.addText("inteira", {0, 15, 10, 4}, "Outras Deduções", Font::arial(7)).drawnWhole();
    r.detail.addText("girado", {50, 0, 4, 10}, "Avalistas e mais", Font::arial(7)).rotate90();
    // Two 3.24 mm lines of Arial 8 fit in 7 mm and a third would not, so the last two lines are
    // left out.
    r.detail.addMemo("memo", {60, 0, 30, 7}, "UMA\nDUAS\nTRES\nQUATRO", Font::arial(8));
    const TableSource uma = linhas(1);
    const Page p = paginate(r, uma).pages[0];
    EXPECT_FALSE(p.text("cabe")->clipped);
    EXPECT_TRUE(p.text("largo")->clipped);
    EXPECT_TRUE(p.text("baixo")->clipped);
    EXPECT_FALSE(p.text("inteira")->clipped);
    EXPECT_EQ(p.text("inteira")->text(), QStringLiteral("Outras Deduções"));
    EXPECT_TRUE(p.text("girado")->clipped);
    // lines that do not fit are left out, not cut: what is drawn fits
    EXPECT_EQ(p.text("memo")->text(), "UMA\nDUAS");
    EXPECT_FALSE(p.text("memo")->clipped);
}

// One shrink-to-fit case: a box, a starting size, and the bounds the chosen size must fall within.
struct CasoEncolhe {
    const char* nome;
    QSizeF caixa;
    double pt;
    bool quebra;     // the element wraps by design (a memo)
    int palavras;    // words of "PALAVRA" repeated
    double ptMaximo; // expected size at most
    double ptMinimo; // and at least
    bool inteiro;    // every word shows
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const CasoEncolhe& c, std::ostream* os) {
    *os << c.nome;
}

class Encolhe : public ::testing::TestWithParam<CasoEncolhe> {};

// Whatever size the text ends up at, each line must fit the box's width and height. When words are
// lost they must come off the end of the text.
TEST_P(Encolhe, AteOPisoDepoisQuebraDentroDaCaixa) {
    const CasoEncolhe& c = GetParam();
    QStringList palavras;
    for (int i = 0; i < c.palavras; ++i)
        palavras << QStringLiteral("PALAVRA%1").arg(i);
    const QString texto = palavras.join(u' ');
    Report r;
    r.detail.height = 40;
    const QRectF caixa(QPointF(5, 5), c.caixa);
    // Wrapping is set before shrinkToFit, so the case decides whether the text may take more than
    // one line while it shrinks.
    r.detail.addText("t", caixa, texto, Font::arial(c.pt, true)).wrap(c.quebra).shrinkToFit();
    const TableSource uma = linhas(1);
    const RenderedReport out = paginate(r, uma);
    const TextOp* t = out.pages[0].text("t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->box, caixa.translated(kMargem, kMargem)); // the box keeps its place and size
    EXPECT_LE(t->font.sizePt, c.ptMaximo);
    EXPECT_GE(t->font.sizePt, c.ptMinimo);
    EXPECT_TRUE(t->font.bold);
    EXPECT_FALSE(t->clipped);
    TextMetrics m;
    for (size_t i = 0; i < t->lines.size(); ++i) {
        // The width is measured with the same metrics at the op's final font size. A small epsilon
        // absorbs rounding.
        EXPECT_LE(m.widthMm(t->font, t->lines[i].text), caixa.width() + 1e-3) << i;
        EXPECT_LE(t->lines[i].rect.bottom(), caixa.height() + 1e-3) << i;
    }
    EXPECT_EQ(t->text().replace(u'\n', u' ') == texto, c.inteiro) << t->text().toStdString();
    if (c.inteiro && !c.quebra) { // shrinking comes first: a single line stays one
        EXPECT_EQ(t->lines.size(), 1u);
    }
    if (!c.inteiro) { // cut at the end, never in the middle
        EXPECT_TRUE(texto.startsWith(t->text().replace(u'\n', u' ')));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tamanhos, Encolhe,
    ::testing::Values(
        // fits at its size: untouched
        CasoEncolhe{"CabeNoTamanho", {120, 4.5}, 11, false, 3, 11, 11, true},
        // a line a little too long loses a point or two, and stays on one line
        CasoEncolhe{"UmaLinhaUmPoucoLonga", {120, 4.5}, 11, false, 6, 10.5, 8, true},
        // far too long for one line even at 6 pt: wraps at 6 pt, what falls below the box goes
        CasoEncolhe{"LongaDemaisQuebraNoPiso", {40, 4.5}, 11, false, 12, 6, 6, false},
        // wrapped by design: shrinks until every line fits the box's height
        CasoEncolhe{"MemoQueEncolhe", {37.571, 28.840}, 8, true, 22, 7.5, 6, true},
        // two lines of 6 pt fit a 5 mm box: the name under a signature line
        CasoEncolhe{"DuasLinhasNoPiso", {74.877, 5.027}, 10, true, 9, 6, 6, true}),
    [](const auto& info) { return std::string(info.param.nome); });

// Each row chooses its size separately: the short name stays at 11 pt, while the long one shrinks
// onto a single line without losing any characters.
TEST(Encolhe, TextoDeDadosQueCabeNaoMuda) {
    TableSource t({"nome"});
    t.addRow({QStringLiteral("MARIA")});
    t.addRow({QStringLiteral("MARIA DA CONCEIÇÃO PEREIRA DE ALBUQUERQUE CAVALCANTI DE MELLO")});
    Report r;
    r.detail.height = 10;
    r.detail.addData("nome", {0, 0, 120.386, 4.498}, "nome", Font::arial(11)).shrinkToFit();
    const RenderedReport out = paginate(r, t);
    const auto ops = out.pages[0].all<TextOp>("nome");
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0]->font.sizePt, 11);
    EXPECT_LT(ops[1]->font.sizePt, 11); // each row on its own
    EXPECT_EQ(ops[1]->lines.size(), 1u);
    EXPECT_EQ(ops[1]->text(), t.value(1, 0).toString());
}

// keepingLast(3) always keeps the last three lines in the box and cuts the text before them.
// 26.723 / 3.24 fits 8 lines, so the long memo keeps 5 observations and 3 rates. The short one
// fits whole with all 5 lines.
TEST(UltimosParagrafos, FicamNaCaixaEOTextoAntesDelesEhCortado) {
    QStringList obs;
    for (int i = 1; i <= 10; ++i)
        obs << QStringLiteral("OBS %1").arg(i);
    const QStringList taxas{"DESCONTO", "MULTA", "MORA"};
    Report r;
    r.detail.height = 40;
    // eight lines of Arial 8 (3.24 mm each) fit 26.723 mm
    r.detail.addMemo("longo", {0, 0, 113.242, 26.723}, (obs + taxas).join(u'\n'), Font::arial(8))
        .keepingLast(3);
    r.detail
        .addMemo("curto", {0, 30, 113.242, 26.723}, (obs.mid(0, 2) + taxas).join(u'\n'),
                 Font::arial(8))
        .keepingLast(3);
    const TableSource uma = linhas(1);
    const Page p = paginate(r, uma).pages[0];
    EXPECT_EQ(p.text("longo")->text(),
              (obs.mid(0, 5) + taxas).join(u'\n')); // the observation gives way
    EXPECT_EQ(p.text("curto")->text(), (obs.mid(0, 2) + taxas).join(u'\n'));
    const TextOp* longo = p.text("longo");
    EXPECT_LE(longo->lineOnPage(longo->lines.size() - 1).bottom(), longo->box.bottom() + 1e-3);
}

// ---------------------------------------------------------------------------------------------
// Rotated text and auto width.

TEST(TextoGirado, CaixaEQuadroDoTextoLidoDeBaixoParaCima) {
    // A 90° rotated label keeps its box on the page but lays its text out in a frame with width
    // and height swapped. The single line then runs down the full box height.
    Report r;
    r.summary.height = 92.075;
    r.summary
        .addText("ppLabel33", {1.588, 4.498, 7.408, 85.461}, "Nota Promissória",
                 Font::arial(16, true), Align::Center)
        .rotate90();
    const RenderedReport out = paginate(r);
    const TextOp* t = out.pages[0].text("ppLabel33");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->rotated);
    EXPECT_EQ(t->box, QRectF(kMargem + 1.588, kMargem + 4.498, 7.408, 85.461));
    EXPECT_NEAR(t->frameSize().width(), 85.461, kTol);
    EXPECT_NEAR(t->frameSize().height(), 7.408, kTol);
    ASSERT_EQ(t->lines.size(), 1u);
    // the line runs the whole height of the box, its top against the box's left edge
    const QRectF linha = t->lineOnPage(0);
    EXPECT_NEAR(linha.left(), t->box.left(), kTol);
    EXPECT_NEAR(linha.top(), t->box.top(), kTol);
    EXPECT_NEAR(linha.bottom(), t->box.bottom(), kTol);
    EXPECT_NEAR(linha.width(), t->lines[0].rect.height(), kTol);
    EXPECT_LE(linha.width(), 7.408);
}

struct CasoLarguraAuto {
    Align alinhamento;
    double esquerdaOuAncora; // expected left / centre / right
};

class LarguraAutomatica : public ::testing::TestWithParam<CasoLarguraAuto> {};

// autoSize replaces the design width with the text's width. The alignment decides which design
// point stays fixed: the left edge, the centre or the right edge.
TEST_P(LarguraAutomatica, AncoraPeloAlinhamento) {
    Report r;
    r.detail.height = 10;
    r.detail
        .addText("auto", {46.83, 8.73, 16.64, 4.19}, "CASA DAS FERRAGENS LTDA",
                 Font::arial(10, true), GetParam().alinhamento)
        .autoSize();
    const TableSource uma = linhas(1);
    const TextOp* t = paginate(r, uma).pages[0].text("auto");
    EXPECT_GT(t->box.width(), 40); // wider than the design width: the box follows the text
    switch (GetParam().alinhamento) {
    case Align::Left:
        EXPECT_NEAR(t->box.left(), kMargem + 46.83, kTol);
        break;
    case Align::Center:
        EXPECT_NEAR(t->box.center().x(), kMargem + 46.83 + 16.64 / 2, kTol);
        break;
    case Align::Right:
        EXPECT_NEAR(t->box.right(), kMargem + 46.83 + 16.64, kTol);
        break;
    }
    // After auto-sizing, the one line spans the box exactly.
    EXPECT_NEAR(t->lines[0].rect.width(), t->box.width(), kTol);
}

std::string nomeAlinhamento(const ::testing::TestParamInfo<CasoLarguraAuto>& info) {
    switch (info.param.alinhamento) {
    case Align::Left:
        return "esquerda";
    case Align::Center:
        return "centro";
    case Align::Right:
        return "direita";
    }
    return "outro";
}

INSTANTIATE_TEST_SUITE_P(Alinhamentos, LarguraAutomatica,
                         ::testing::Values(CasoLarguraAuto{Align::Left, 0},
                                           CasoLarguraAuto{Align::Center, 0},
                                           CasoLarguraAuto{Align::Right, 0}),
                         nomeAlinhamento);

// ---------------------------------------------------------------------------------------------
// Print-time hooks.

TEST(GanchoDeImpressao, DefineOTextoPorLinhaSemAfetarAsSeguintes) {
    // The hook works on a per-row copy of the element. The bold change, the 14 pt size and the
    // hiding apply to one row only, and the template keeps "modelo" afterwards.
    Report r;
    r.detail.height = 10;
    r.detail
        .addText("ppLabel28", {2.910, 2, 36.777, 4.233}, "modelo", Font::arial(10, true),
                 Align::Right)
        .withHook([](Element& e, const PrintContext& ctx) {
            // vlr = 10·num, so the values are 3,33, 6,67, and 13,33 for row 4. Row 3 is hidden and
            // leaves no op.
            e.text = formatNumber(ctx.record().number("vlr") / 3, "0.00");
            if (ctx.record().integer("num") == 2)
                e.font = e.font.withBold(false).withSize(14);
            if (ctx.record().integer("num") == 3)
                e.visible = false;
        });
    // The "000" format pads the integer to 001 before the hook runs. The hook then appends to that
    // formatted text.
    r.detail.addData("num", {50, 2, 10, 4}, "num", {}, Align::Left, "000")
        .withHook([](Element& e, const PrintContext& ctx) {
            e.text += QStringLiteral(" p%1").arg(ctx.pageNumber()); // the column's text arrives
        });
    const TableSource quatro = linhas(4);
    const RenderedReport out = paginate(r, quatro);
    const Page& p = out.pages[0];
    EXPECT_EQ(textos(p, "ppLabel28"), (std::vector<QString>{"3,33", "6,67", "13,33"}));
    const auto ops = p.all<TextOp>("ppLabel28");
    EXPECT_TRUE(ops[0]->font.bold);
    EXPECT_FALSE(ops[1]->font.bold);
    EXPECT_DOUBLE_EQ(ops[1]->font.sizePt, 14);
    EXPECT_TRUE(ops[2]->font.bold);
    EXPECT_DOUBLE_EQ(ops[2]->font.sizePt, 10);
    EXPECT_EQ(textos(p, "num"), (std::vector<QString>{"001 p1", "002 p1", "003 p1", "004 p1"}));
    EXPECT_EQ(r.detail.find("ppLabel28")->text, "modelo");
}

// The hook runs once per row here, and sees page 2 for the fifth slip because four slips fill page
// 1.
TEST(GanchoDeImpressao, VeAPaginaEmQueABandaRealmenteImprime) {
    Report r;
    r.detail.height = 69.586;
    std::vector<int> vistas;
    r.detail.addText("pag", {0, 0, 20, 4}, {})
        .withHook([&vistas](Element& e, const PrintContext& ctx) {
            vistas.push_back(ctx.pageNumber());
            e.text = QString::number(ctx.pageNumber());
        });
    const TableSource cinco = linhas(5);
    const RenderedReport out = paginate(r, cinco);
    ASSERT_EQ(out.pageCount(), 2);
    EXPECT_EQ(vistas, (std::vector<int>{1, 1, 1, 1, 2}));
    EXPECT_EQ(textos(out.pages[1], "pag"), (std::vector<QString>{"2"}));
}

// The fourth band fits by its design height, 4·69.586 = 278.344 mm. Its memo's five lines then
// push it past 284.3, so the band moves to page 2. Its hook runs again there and reports p2
// instead of p1.
TEST(GanchoDeImpressao, BandaQueSoPorCrescerNaoCabeRefazOGanchoNaPaginaNova) {
    // Four slips fit by design height; the fourth one's address grows past the page's end.
    Report r;
    r.detail.height = 69.586;
    r.detail.addDataMemo("memo", {0, 66, 40, 3}, "texto").grow();
    r.detail.addText("pag", {50, 0, 20, 4}, {}).withHook([](Element& e, const PrintContext& ctx) {
        e.text = QStringLiteral("p%1").arg(ctx.pageNumber());
    });
    TableSource t({"texto"});
    for (int i = 0; i < 4; ++i)
        t.addRow({i == 3 ? kCincoLinhas : QStringLiteral("x")});
    const RenderedReport out = paginate(r, t);
    ASSERT_EQ(out.pageCount(), 2);
    EXPECT_EQ(textos(out.pages[0], "pag"), (std::vector<QString>{"p1", "p1", "p1"}));
    EXPECT_EQ(textos(out.pages[1], "pag"), (std::vector<QString>{"p2"}));
    EXPECT_NEAR(out.pages[1].text("memo")->box.top(), kMargem + 66, kTol);
    EXPECT_EQ(out.pages[1].text("memo")->lines.size(), 5u);
}

// ---------------------------------------------------------------------------------------------
// Images, missing columns, oversized bands.

QByteArray png(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Only the decodable row gives a photo op; empty and undecodable bytes give none. The static SVG
// prints in each of the three bands, kept as SVG source rather than a raster image.
TEST(Imagens, DeBytesDeColunaOuSvgEsticadasNaCaixa) {
    TableSource t({"foto"});
    t.addRow({png(201, 200)});
    t.addRow({QByteArray()});                // company without picture
    t.addRow({QByteArray("not a picture")}); // undecodable: left empty as well
    Report r;
    r.detail.height = 40;
    r.detail.addDataImage("foto", {1.06, 9.00, 43.66, 35.72}, "foto");
    r.detail.addImage("svg", {50, 0, 10, 10}, "<svg xmlns='http://www.w3.org/2000/svg'/>");
    const RenderedReport out = paginate(r, t);
    const auto fotos = out.pages[0].all<ImageOp>("foto");
    ASSERT_EQ(fotos.size(), 1u);
    EXPECT_EQ(fotos[0]->image.size(), QSize(201, 200));
    EXPECT_EQ(fotos[0]->box, QRectF(kMargem + 1.06, kMargem + 9, 43.66, 35.72));
    const auto svgs = out.pages[0].all<ImageOp>("svg");
    ASSERT_EQ(svgs.size(), 3u);
    EXPECT_TRUE(svgs[0]->image.isNull());
    EXPECT_FALSE(svgs[0]->svg.isEmpty());
}

// The column name is only checked against real rows, so a report with a wrong column paginates as
// long as it has no data.
TEST(Dados, ColunaInexistenteEhErroQuandoHaLinhas) {
    Report r;
    r.detail.height = 5;
    r.detail.addData("x", {0, 0, 10, 4}, "coluna_errada");
    const TableSource uma = linhas(1);
    EXPECT_THROW(paginate(r, uma), ErroAplicacao);
    EXPECT_NO_THROW(paginate(r)); // no rows: nothing to check against
}

// A 400 mm band cannot fit any page. Each one is still placed alone on its own page instead of
// looping or being dropped.
TEST(Dados, BandaMaiorQueAPaginaOcupaUmaPaginaSozinha) {
    Report r;
    r.detail.height = 400;
    r.detail.addData("num", {0, 0, 10, 4}, "num");
    const TableSource tres = linhas(3);
    const RenderedReport out = paginate(r, tres);
    ASSERT_EQ(out.pageCount(), 3);
    for (const Page& p : out.pages)
        EXPECT_EQ(p.all<TextOp>("num").size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// "Arial" is drawn with Liberation Sans, which has its metrics.

TEST(Fontes, ArialUsaLiberationSansInstalada) {
    // The lookup ignores case and trailing spaces. Families without a mapping come back unchanged.
    EXPECT_EQ(resolvedFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(resolvedFamily("arial "), "Liberation Sans");
    EXPECT_EQ(resolvedFamily("Courier New"), "Liberation Mono");
    EXPECT_EQ(resolvedFamily("Tahoma"), "Tahoma");
    const QFontInfo info(toQFont(Font::arial(10, true, true)));
    EXPECT_EQ(info.family(), "Liberation Sans");
    EXPECT_TRUE(info.bold());
    EXPECT_TRUE(info.italic());
    // Arial's advance widths, in 2048 units per em: P 1366, a 1139, r 682, c 1024, e 1139,
    // l 455. The font engine sizes glyphs in whole device pixels (7 pt at 1200 dpi: 117 instead
    // of 116.7), so measured widths may run up to half a percent over the design; another
    // family (DejaVu Sans, the usual fallback) would be some 10 % wider.
    TextMetrics m;
    // The advances add up to 6944 units, which is 3.390625 em. At 7 pt that is about 8.373 mm, and
    // the half-percent tolerance is about 0.042 mm.
    const double esperado = (1366 + 1139 + 682 + 1024 + 1139 + 455 + 1139) / 2048.0 * 7 / 72 * 25.4;
    EXPECT_NEAR(m.widthMm(Font::arial(7), "Parcela"), esperado, esperado * 0.005);
}

} // namespace
