// PDFs written by the engine, read back with poppler-utils.
#include "ImagemTeste.h"
#include "LeituraPdf.h"
#include "QrCode.h"
#include "ReportPainter.h"
#include "TextMetrics.h"

#include "Erro.h"

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

using namespace tolvaro::print;

namespace {

// Tolerance in millimetres shared by every position comparison, whether the position comes from
// poppler's word boxes or from ink found on a rasterised page.
constexpr double kTolPdf = 0.3; // mm
// Offset in millimetres from the paper edge to where band coordinates start (6.35 mm is a quarter
// inch), so every expected page position adds it to an element's own coordinates.
constexpr double kMargem = 6.35;

// A4 landscape, 40 rows of 7 mm: 23 rows fit under the header, so two pages.
Report relatorioDeTeste() {
    // Trace of the two pages: 210 mm of landscape height less 6.35 mm margins top and bottom
    // leaves 197.3 mm; header 20 and footer 10 leave 167.3 mm, which holds 23 rows of 7 mm, so
    // rows 24 to 40 go to page two.
    Report r;
    r.documentName = QStringLiteral("Relatório de Teste");
    r.orientation = QPageLayout::Landscape;
    r.pageHeader.height = 20;
    // The title box spans 283.90 mm, about the 284.3 mm between the side margins, so centring it
    // puts the title near the middle of the sheet.
    r.pageHeader.addText("titulo", {0.27, 5, 283.90, 5.82}, "CONTAS A RECEBER",
                         Font::arial(14, true), Align::Center);
    r.pageHeader.addHLine("linha", 0, 15, 283.90);
    r.pageFooter.height = 10;
    // The box runs from 200 to 284 mm, so right-aligned text ends at kMargem + 284, which the
    // first test checks against the ink read back.
    r.pageFooter.addSystem("pagina", {200, 2, 84, 5}, SystemValue::PageOfPages, Font::arial(9),
                           Align::Right);
    r.detail.height = 7;
    r.detail.addData("parcela", {3.70, 1, 30, 4.5}, "num_par", Font::arial(10));
    r.detail.addData("valor", {40, 1, 30, 4.5}, "vlr_tit", Font::arial(10), Align::Right,
                     "#,##0.00");
    r.detail.addData("cliente", {100, 1, 80, 4.5}, "nom_pes", Font::arial(10, false, true));
    // Rotated texts are skipped by conferePalavras; TextoGiradoLidoDeBaixoParaCima checks their
    // place separately.
    r.detail.addText("rodizio", {190, 0.5, 20, 6}, "Girado", Font::arial(7)).rotate90();
    return r;
}

TableSource dadosDeTeste() {
    TableSource t({"num_par", "vlr_tit", "nom_pes"});
    for (int i = 1; i <= 40; ++i)
        t.addRow({QStringLiteral("P%1").arg(i, 2, 10, QChar(u'0')), 1000 + i + 0.5,
                  QStringLiteral("CLIENTE%1").arg(i)});
    return t;
}

// Every unrotated one-word text operation of the page is found in the PDF at its line's place:
// left edge (left-aligned), right edge (right-aligned) or centre (centred), and the line's top.
void conferePalavras(const Page& pagina, const PaginaPdf& lida, int& conferidas) {
    // Each text line is placed on the page by lineOnPage, then matched to the nearest word poppler
    // read with the same text. Only lines that were actually compared increment conferidas, so
    // callers can require a minimum count.
    for (const TextOp* op : pagina.all<TextOp>()) {
        if (op->rotated)
            continue;
        for (size_t i = 0; i < op->lines.size(); ++i) {
            const QString texto = op->lines[i].text;
            // poppler reports one box per word, so empty lines and lines with several words have
            // no single box to compare; "Página 2 de 2" and the title are checked elsewhere or not
            // at all.
            if (texto.isEmpty() || texto.contains(u' '))
                continue;
            const QRectF linha = op->lineOnPage(i);
            const PalavraPdf* p = palavraPerto(lida, texto, linha.topLeft());
            // ASSERT_NE returns from this function, so a missing word also stops the count and the
            // caller's minimum then fails as well.
            ASSERT_NE(p, nullptr) << texto.toStdString();
            EXPECT_NEAR(p->caixaMm.top(), linha.top(), kTolPdf) << texto.toStdString();
            // The word's box is as wide as its ink, not as its line, so only the edge or centre
            // that the alignment fixes can be compared.
            switch (op->align) {
            case Align::Left:
                EXPECT_NEAR(p->caixaMm.left(), linha.left(), kTolPdf) << texto.toStdString();
                break;
            case Align::Right:
                EXPECT_NEAR(p->caixaMm.right(), linha.right(), kTolPdf) << texto.toStdString();
                break;
            case Align::Center:
                EXPECT_NEAR(p->caixaMm.center().x(), linha.center().x(), kTolPdf)
                    << texto.toStdString();
                break;
            }
            ++conferidas;
        }
    }
}

// Each test writes into a fresh temporary directory. It is removed afterwards unless MANTER_PDF is
// set to a non-empty value, which keeps the PDFs for inspection.
class Pdf : public ::testing::Test {
protected:
    QString caminho(const QString& nome) const { return m_pasta.filePath(nome); }
    QTemporaryDir m_pasta;
    void SetUp() override { m_pasta.setAutoRemove(qEnvironmentVariableIsEmpty("MANTER_PDF")); }
};

TEST_F(Pdf, RelatorioDeDuasPaginasEmPaisagem) {
    const TableSource dados = dadosDeTeste();
    const RenderedReport paginas = paginate(relatorioDeTeste(), dados);
    ASSERT_EQ(paginas.pageCount(), 2);
    const QString arquivo = caminho("teste.pdf");
    salvarPdf(paginas, arquivo);

    const InfoPdf info = lerInfoPdf(arquivo);
    EXPECT_EQ(info.paginas, 2);
    // 842 × 595 points is 297 × 210 mm at 72 points to the inch.
    EXPECT_EQ(info.tamanhoPagina, "842 x 595 pts (A4)"); // landscape: wider than high
    EXPECT_EQ(info.titulo, "Relatório de Teste");

    const std::vector<PaginaPdf> lidas = lerPalavrasPdf(arquivo);
    ASSERT_EQ(lidas.size(), 2u);
    int conferidas = 0;
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(lidas[i].larguraMm, 297, 0.1);
        EXPECT_NEAR(lidas[i].alturaMm, 210, 0.1);
        conferePalavras(paginas.pages[i], lidas[i], conferidas);
    }
    // Only the 40 rows × 3 single-word texts can reach this count, because the title contains
    // spaces and is skipped.
    EXPECT_GT(conferidas, 100); // 40 rows x 3 texts + titles
    // the page-of-pages footer: "Página 2 de 2" ends at the box's right edge
    const TextOp* rodape = paginas.pages[1].text("pagina");
    // Among the page-two words on the footer's top line, the largest right edge is where the
    // right-aligned footer text ends.
    double direita = 0;
    for (const PalavraPdf& p : lidas[1].palavras) {
        if (std::abs(p.caixaMm.top() - rodape->box.top()) < kTolPdf)
            direita = std::max(direita, p.caixaMm.right());
    }
    EXPECT_NEAR(direita, kMargem + 284, kTolPdf);
    // Exactly one "Página" on the last page: the footer is drawn once per page, not once per row.
    EXPECT_EQ(lidas[1].comTexto("Página").size(), 1u);
}

TEST_F(Pdf, TextoGiradoLidoDeBaixoParaCima) {
    const TableSource dados = dadosDeTeste();
    const RenderedReport paginas = paginate(relatorioDeTeste(), dados);
    const QString arquivo = caminho("girado.pdf");
    salvarPdf(paginas, arquivo);
    const std::vector<PaginaPdf> lidas = lerPalavrasPdf(arquivo);
    // One "rodizio" operation per detail row on the first page, and poppler must find the same
    // number of "Girado" words.
    const auto ops = paginas.pages[0].all<TextOp>("rodizio");
    ASSERT_EQ(lidas[0].comTexto("Girado").size(), ops.size());
    for (const TextOp* op : ops) {
        // poppler reports the rotated word's box: narrow and tall, against the box's left edge
        // and ending at its bottom, where the upward reading starts
        const PalavraPdf* p = palavraPerto(lidas[0], "Girado", op->box.topLeft());
        ASSERT_NE(p, nullptr);
        EXPECT_LT(p->caixaMm.width(), p->caixaMm.height());
        EXPECT_NEAR(p->caixaMm.left(), op->box.left(), kTolPdf);
        EXPECT_NEAR(p->caixaMm.bottom(), op->box.bottom(), kTolPdf);
    }
}

TEST_F(Pdf, ImpressoraEmArquivoRecebeAsMesmasPaginas) {
    const TableSource dados = dadosDeTeste();
    const RenderedReport paginas = paginate(relatorioDeTeste(), dados);
    // Printing goes through imprimir on a QPrinter instead of salvarPdf; the page size and word
    // positions must come out the same.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(caminho("impresso.pdf"));
    imprimir(paginas, impressora);
    const InfoPdf info = lerInfoPdf(caminho("impresso.pdf"));
    EXPECT_EQ(info.paginas, 2);
    EXPECT_EQ(info.tamanhoPagina, "842 x 595 pts (A4)");
    int conferidas = 0;
    const std::vector<PaginaPdf> lidas = lerPalavrasPdf(caminho("impresso.pdf"));
    // Page two holds 17 rows × 3 words = 51 checked words, hence the floor of 40.
    conferePalavras(paginas.pages[1], lidas[1], conferidas);
    EXPECT_GT(conferidas, 40);
}

TEST_F(Pdf, RelatorioVazioGeraUmaPaginaEArquivoInacessivelEhErro) {
    // With no data source there are no detail rows, yet one page is still produced. The default
    // orientation gives the portrait size 595 × 842.
    Report r;
    r.pageHeader.height = 10;
    r.pageHeader.addText("t", {0, 0, 50, 5}, "SEM DADOS");
    salvarPdf(r, TableSource(), caminho("vazio.pdf"));
    EXPECT_EQ(lerInfoPdf(caminho("vazio.pdf")).paginas, 1);
    EXPECT_EQ(lerInfoPdf(caminho("vazio.pdf")).tamanhoPagina, "595 x 842 pts (A4)");
    // A directory that does not exist cannot be written, and the failure surfaces as ErroAplicacao
    // instead of a silent empty file.
    EXPECT_THROW(salvarPdf(paginate(r), caminho("nao/existe/x.pdf")), ErroAplicacao);
}

// Ink runs along a pixel row (horizontal) or column (vertical) of the page: [start, end) in mm.
std::vector<std::pair<double, double>> trechosComTinta(const QImage& imagem, bool horizontal,
                                                       double fixoMm, double de, double ate) {
    // Pixel i along the scan maps to i / pxPorMm millimetres, and the int() truncation rounds each
    // bound down to a whole pixel.
    const double pxPorMm = kDpiRaster / 25.4;
    const int fixo = int(fixoMm * pxPorMm);
    std::vector<std::pair<double, double>> trechos;
    int inicio = -1;
    const int fim = int(ate * pxPorMm);
    // The loop runs one step past fim and treats that step as blank, so a run still inked at the
    // end of the range is closed and returned.
    for (int i = int(de * pxPorMm); i <= fim; ++i) {
        const bool tinta =
            i < fim && (horizontal ? temTinta(imagem, i, fixo) : temTinta(imagem, fixo, i));
        if (tinta && inicio < 0)
            inicio = i;
        if (!tinta && inicio >= 0) {
            trechos.emplace_back(inicio / pxPorMm, i / pxPorMm);
            inicio = -1;
        }
    }
    return trechos;
}

TEST_F(Pdf, EstilosDeRegraDesenhados) {
    Report r;
    r.detail.height = 40;
    r.detail.addHLine("cheia", 10, 5, 150, 1.5);
    r.detail.addHLine("pontilhada", 10, 15, 150, 1.5, LineStyle::Dotted);
    r.detail.addHLine("tracoPonto", 10, 25, 150, 1.5, LineStyle::DashDot);
    r.detail.addVLine("vertical", 180, 2, 35, 0.75, LineStyle::Dotted);
    TableSource t({"x"});
    t.addRow({1});
    const RenderedReport paginas = paginate(r, t);
    salvarPdf(paginas, caminho("regras.pdf"));
    const QImage pagina = rasterizarPdf(caminho("regras.pdf"), 1, kDpiRaster);
    // Each rule starts 10 mm into the band and is 150 mm long, so it spans x0 to x1 on the page;
    // centro reads the y at which the engine placed each rule.
    const double x0 = kMargem + 10, x1 = kMargem + 160;
    auto centro = [&](const char* nome) { return paginas.pages[0].first<LineOp>(nome)->line.y1(); };

    const auto cheia = trechosComTinta(pagina, true, centro("cheia"), x0 - 2, x1 + 2);
    ASSERT_EQ(cheia.size(), 1u);
    EXPECT_NEAR(cheia[0].first, x0, kTolPdf);
    EXPECT_NEAR(cheia[0].second, x1, kTolPdf);
    // a solid 1.5 pt rule is 0.53 mm thick, from the top of its box down
    const auto espessura = trechosComTinta(pagina, false, kMargem + 80, kMargem + 3, kMargem + 7);
    ASSERT_EQ(espessura.size(), 1u);
    EXPECT_NEAR(espessura[0].first, kMargem + 5, kTolPdf);
    EXPECT_NEAR(espessura[0].second - espessura[0].first, 1.5 * 25.4 / 72, kTolPdf);

    // dots one pen width long, two apart: every run short, about a third inked
    const auto pontos = trechosComTinta(pagina, true, centro("pontilhada"), x0 - 2, x1 + 2);
    // Trace: a dot of 0.53 mm plus a 1.06 mm gap repeats every 1.59 mm, so 150 mm hold about 94
    // dots, above the floor of 80.
    ASSERT_GT(pontos.size(), 80u);
    double tinta = 0;
    for (const auto& [a, b] : pontos) {
        EXPECT_LT(b - a, 1.0);
        tinta += b - a;
    }
    EXPECT_NEAR(tinta / 150, 1.0 / 3, 0.1);
    EXPECT_NEAR(pontos.front().first, x0, kTolPdf);
    EXPECT_LE(pontos.back().second, x1 + kTolPdf);

    // dash-dot: long and short runs alternate
    const auto tracos = trechosComTinta(pagina, true, centro("tracoPonto"), x0 - 2, x1 + 2);
    ASSERT_GT(tracos.size(), 40u);
    // Runs are taken in pairs from the first one, which must be a dash; every dash must be more
    // than 2.5 times the dot that follows it.
    for (size_t i = 0; i + 1 < tracos.size(); i += 2) {
        const double traco = tracos[i].second - tracos[i].first;
        const double ponto = tracos[i + 1].second - tracos[i + 1].first;
        EXPECT_GT(traco, 2.5 * ponto) << i;
    }

    const LineOp* v = paginas.pages[0].first<LineOp>("vertical");
    // The vertical rule starts 2 mm into the band and is 35 mm long, so its dots lie between
    // kMargem + 2 and kMargem + 37.
    const auto verticais = trechosComTinta(pagina, false, v->line.x1(), kMargem, kMargem + 40);
    ASSERT_GT(verticais.size(), 30u);
    EXPECT_NEAR(verticais.front().first, kMargem + 2, kTolPdf);
    EXPECT_LE(verticais.back().second, kMargem + 37 + kTolPdf);
}

TEST_F(Pdf, TextoMaiorQueACaixaEhCortadoNaBorda) {
    Report r;
    r.detail.height = 60;
    // a long client name in a narrow box, and a rotated caption longer than its box's height
    r.detail.addText("nome", {10, 5, 30, 5}, QString(40, u'W'), Font::arial(10, true));
    r.detail.addText("girado", {60, 5, 5, 20}, QString(30, u'W'), Font::arial(10, true)).rotate90();
    TableSource t({"x"});
    t.addRow({1});
    salvarPdf(paginate(r, t), caminho("corte.pdf"));
    const QImage pagina = rasterizarPdf(caminho("corte.pdf"), 1, kDpiRaster);
    // the ink of each text, looked for well around its box, ends at the box's edge
    const QRectF nome = tintaNaRegiao(pagina, {kMargem, kMargem, 55, 15});
    EXPECT_NEAR(nome.left(), kMargem + 10, 0.5);
    EXPECT_NEAR(nome.right(), kMargem + 40, kTolPdf);
    EXPECT_GE(nome.top(), kMargem + 5);
    EXPECT_LE(nome.bottom(), kMargem + 10);
    const QRectF girado = tintaNaRegiao(pagina, {kMargem + 56, kMargem, 14, 40});
    // The rotated caption reads upward from the box's bottom, so its clipped end is at the top, at
    // the box's top edge.
    EXPECT_NEAR(girado.top(), kMargem + 5, kTolPdf);
    EXPECT_NEAR(girado.bottom(), kMargem + 25, 0.5);
    EXPECT_GE(girado.left(), kMargem + 60);
    EXPECT_LE(girado.right(), kMargem + 65);
}

TEST_F(Pdf, LegendaInteiraPassaDaCaixaSemSerCortada) {
    Report r;
    r.detail.height = 20;
    // the same caption, 2 mm too narrow for it: cut at its box, or drawn whole
    r.detail.addText("cortada", {10, 2, 18, 3}, "( - ) Outras Deduções", Font::arial(7));
    r.detail.addText("inteira", {10, 8, 18, 3}, "( - ) Outras Deduções", Font::arial(7))
        .drawnWhole();
    TableSource t({"x"});
    t.addRow({1});
    const RenderedReport paginas = paginate(r, t);
    salvarPdf(paginas, caminho("legenda.pdf"));
    const QImage pagina = rasterizarPdf(caminho("legenda.pdf"), 1, kDpiRaster);
    TextMetrics medida;
    const double largura = medida.widthMm(Font::arial(7), "( - ) Outras Deduções");
    // The caption must be wider than 19 mm for the test to mean anything: its 18 mm box then cuts
    // it by more than the tolerance.
    ASSERT_GT(largura, 19);
    const QRectF cortada = tintaNaRegiao(pagina, {kMargem + 5, kMargem + 1.5, 40, 4});
    const QRectF inteira = tintaNaRegiao(pagina, {kMargem + 5, kMargem + 7.5, 40, 4});
    // The clipped copy stops at its box's right edge, 10 + 18 = 28 mm; the whole one runs to 10 mm
    // plus the caption's measured width.
    EXPECT_LE(cortada.right(), kMargem + 28 + kTolPdf);
    EXPECT_NEAR(inteira.right(), kMargem + 10 + largura, kTolPdf);
    // both read whole as text: only the ink tells them apart
    EXPECT_EQ(lerPalavrasPdf(caminho("legenda.pdf"))[0].comTexto("Deduções").size(), 2u);
}

TEST_F(Pdf, CodigoQrLidoDaPaginaA300Dpi) {
    TableSource t({"texto"});
    t.addRow({QStringLiteral("TOLVARO")});
    QString longo = QStringLiteral("00020126580014br.gov.bcb.pix0136");
    // The string is lengthened 20 characters at a time, from 32 to 232 characters, so the code
    // needs a larger symbol than for "TOLVARO".
    while (longo.size() < 230)
        longo += QStringLiteral("0123456789abcdefghij");
    t.addRow({longo});
    t.addRow({QString()}); // nothing to encode: no code
    Report r;
    r.detail.height = 60;
    // The hook runs for each record and copies that row's "texto" into the element before it is
    // drawn; an empty text yields no image, hence two operations for three rows.
    r.detail.addQrCode("qr", {20, 5, 30, 24}).withHook([](Element& e, const PrintContext& ctx) {
        e.text = ctx.record().text("texto");
    });
    const RenderedReport paginas = paginate(r, t);
    const auto ops = paginas.pages[0].all<ImageOp>("qr");
    ASSERT_EQ(ops.size(), 2u);
    for (size_t i = 0; i < ops.size(); ++i) {
        // square, as large as the box's smaller side, centred in it
        EXPECT_EQ(ops[i]->box, QRectF(kMargem + 23, kMargem + 5 + 60.0 * i, 24, 24));
        EXPECT_FALSE(ops[i]->smooth);
    }
    salvarPdf(paginas, caminho("qr.pdf"));
    // 300 dpi is used for decoding the codes, and kDpiRaster for measuring ink in millimetres like
    // the other tests.
    const QImage pagina = rasterizarPdf(caminho("qr.pdf"), 1, 300);
    const QImage paginaEmMm = rasterizarPdf(caminho("qr.pdf"), 1, kDpiRaster);
    const double pxPorMm = 300 / 25.4;
    const QStringList textos{QStringLiteral("TOLVARO"), longo};
    EXPECT_EQ(lerQrCodes(pagina).size(), 2);
    for (size_t i = 0; i < ops.size(); ++i) {
        // each code read alone from its own box
        const QRectF& caixa = ops[i]->box;
        // The box in millimetres × pixels per millimetre gives its pixel rectangle, so each code
        // is decoded on its own crop.
        const QRect recorte(QPointF(caixa.topLeft() * pxPorMm).toPoint(),
                            QPointF(caixa.bottomRight() * pxPorMm).toPoint());
        EXPECT_EQ(lerQrCodes(pagina.copy(recorte)), QStringList{textos[i]}) << i;
        // the symbol fills the box but for its quiet zone of four modules
        const QrCode qr = makeQrCode(textos[i].toUtf8());
        // The module size is the 24 mm side divided by the module count including the quiet zone,
        // and the ink must start four modules in from each edge.
        const double modulo = 24.0 / qr.modulesWithQuietZone();
        const QRectF tinta = tintaNaRegiao(paginaEmMm, caixa);
        EXPECT_NEAR(tinta.left(), caixa.left() + 4 * modulo, kTolPdf) << i;
        EXPECT_NEAR(tinta.top(), caixa.top() + 4 * modulo, kTolPdf) << i;
        EXPECT_NEAR(tinta.right(), caixa.right() - 4 * modulo, kTolPdf) << i;
        EXPECT_NEAR(tinta.bottom(), caixa.bottom() - 4 * modulo, kTolPdf) << i;
    }
    // 8000 bytes exceed what the largest QR symbol can hold, so makeQrCode must throw
    // ErroAplicacao.
    EXPECT_THROW(makeQrCode(QByteArray(8000, 'x')), ErroAplicacao);
}

TEST_F(Pdf, RetanguloComOContornoPorDentroDaCaixa) {
    Report r;
    r.detail.height = 60;
    r.detail.addRect("moldura", {20, 10, 100, 40}, 0.75);
    TableSource t({"x"});
    t.addRow({1});
    salvarPdf(paginate(r, t), caminho("retangulo.pdf"));
    const QImage pagina = rasterizarPdf(caminho("retangulo.pdf"), 1, kDpiRaster);
    // The outline's outer ink must match the box exactly, so the 0.75 pt stroke lies inside the
    // box and does not straddle its edge.
    const QRectF tinta = tintaNaRegiao(pagina, {kMargem, kMargem, 150, 60});
    EXPECT_NEAR(tinta.left(), kMargem + 20, kTolPdf);
    EXPECT_NEAR(tinta.top(), kMargem + 10, kTolPdf);
    EXPECT_NEAR(tinta.right(), kMargem + 120, kTolPdf);
    EXPECT_NEAR(tinta.bottom(), kMargem + 50, kTolPdf);
    // an outline only: the inside stays white
    EXPECT_TRUE(tintaNaRegiao(pagina, {kMargem + 21, kMargem + 11, 98, 38}).isNull());
}

TEST_F(Pdf, FotoDaColunaEsticadaNaCaixaDoCabecalho) {
    TableSource t({"foto", "nom_emp"});
    // Both rows carry a 201 × 120 pixel JPEG, so each page embeds its own copy.
    t.addRow({jpeg(QColor(200, 30, 30), 201, 120), "LOJA"});
    t.addRow({jpeg(QColor(200, 30, 30), 201, 120), "LOJA"});
    Report r;
    r.pageHeader.height = 42.60;
    r.pageHeader.addDataImage("foto", {0.27, 0.27, 48.15, 39.69}, "foto");
    r.pageHeader.addData("empresa", {49.48, 3.17, 23.83, 4.19}, "nom_emp", Font::arial(10, true))
        .autoSize();
    // Header 42.60 mm plus one 150 mm row leaves no room for a second row on the 284.3 mm
    // printable height, so each row gets its own page.
    r.detail.height = 150; // one row to a page
    const RenderedReport paginas = paginate(r, t);
    ASSERT_EQ(paginas.pageCount(), 2);
    salvarPdf(paginas, caminho("foto.pdf"));
    const std::vector<ImagemPdf> imagens = listarImagensPdf(caminho("foto.pdf"));
    ASSERT_EQ(imagens.size(), 2u);
    EXPECT_EQ(imagens[1].pagina, 2);
    EXPECT_EQ(imagens[1].largura, 201);
    EXPECT_EQ(imagens[1].altura, 120);
    const QImage pagina = rasterizarPdf(caminho("foto.pdf"), 2, kDpiRaster);
    // A column scan through the photo and a row scan across it show it fills the whole 48.15 ×
    // 39.69 box, although 201:120 has a different aspect ratio from the box.
    const auto [topo, base] = tintaNaColuna(pagina, kMargem + 24, kMargem - 1, kMargem + 45);
    EXPECT_NEAR(topo, kMargem + 0.27, kTolPdf);
    EXPECT_NEAR(base, kMargem + 0.27 + 39.69, kTolPdf);
    const auto [esquerda, direita] = tintaNaLinha(pagina, kMargem + 20, kMargem - 1, kMargem + 49);
    EXPECT_NEAR(esquerda, kMargem + 0.27, kTolPdf);
    EXPECT_NEAR(direita, kMargem + 0.27 + 48.15, kTolPdf);
    const std::vector<PaginaPdf> lidas = lerPalavrasPdf(caminho("foto.pdf"));
    ASSERT_EQ(lidas[1].comTexto("LOJA").size(), 1u);
    EXPECT_NEAR(lidas[1].comTexto("LOJA")[0].caixaMm.left(), kMargem + 49.48, kTolPdf);
}

} // namespace
