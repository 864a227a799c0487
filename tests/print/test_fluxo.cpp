// Long reports: rows read once as a query hands them over, pages kept in a temporary file.
#include "PageSpool.h"
#include "Paginate.h"
#include "ReportFormat.h"
#include "ReportPainter.h"

#include <QFile>
#include <QImage>

#include "ImagemTeste.h"
#include "ImpressaoQt.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tolvaro::print;

namespace {

// Rows handed over one at a time, each once, as an open query reads them.
class LinhasEmSequencia : public RowStream {
public:
    // Only a reference is kept, so the table must outlive the stream. The tests declare it first.
    explicit LinhasEmSequencia(const TableSource& tabela) : m_tabela(tabela) {}

    QStringList columns() const override { return m_tabela.columns(); }
    // Values are appended to valores, not assigned. Past the last row it returns false, and each
    // row is handed over only once.
    bool next(QVariantList& valores) override {
        if (m_proxima >= m_tabela.rowCount())
            return false;
        for (qsizetype c = 0; c < m_tabela.columns().size(); ++c)
            valores << m_tabela.value(m_proxima, static_cast<int>(c));
        ++m_proxima;
        return true;
    }

private:
    const TableSource& m_tabela;
    int m_proxima = 0;
};

struct PaginasRecebidas : PageSink {
    std::vector<Page> paginas;
    // The page is taken by value and moved in, so the collected pages own their ops.
    void addPage(Page pagina) override { paginas.push_back(std::move(pagina)); }
};

// Clients of one to four instalments each; two different clients share a name.
TableSource parcelas(int quantidade) {
    // Column order matters: next hands the values over by position.
    TableSource t({"cod_pes", "nom_pes", "num_par", "vlr"});
    int cliente = 1;
    int naquele = 0;
    for (int i = 0; i < quantidade; ++i) {
        // Client c gets c % 4 + 1 instalments. Client 1 gets 2, client 2 gets 3, client 3 gets 4,
        // client 4 gets 1, client 5 gets 2 again. When a client reaches its count, the next row
        // starts the next client.
        if (naquele == cliente % 4 + 1) {
            ++cliente;
            naquele = 0;
        }
        ++naquele;
        // Client 3 prints as "CLIENTE 2", right after client 2. Groups break on cod_pes, so the
        // two must still form separate groups.
        const QString nome =
            cliente == 3 ? QStringLiteral("CLIENTE 2") : QStringLiteral("CLIENTE %1").arg(cliente);
        // Values step by 0,25, which binary floating point holds exactly. Sums over any number of
        // rows then compare equal whichever path computed them.
        t.addRow({cliente, nome, QStringLiteral("%1/4").arg(naquele), 10.0 + i * 0.25});
    }
    return t;
}

// What pagination offers, all at once: page header from the row about to print, page numbers,
// groups with their sums, a hook reading the row and the running sums, the summary.
Report relatorioAgrupado() {
    Report r;
    r.orientation = QPageLayout::Landscape;
    r.pageHeader.height = 12;
    r.pageHeader.addText("titulo", {0, 1, 200, 6}, "Relatório", Font::arial(14, true),
                         Align::Center);
    // Shows the name of the row about to print on that page.
    r.pageHeader.addData("primeiro", {220, 1, 60, 5}, "nom_pes");
    r.pageFooter.height = 8;
    r.pageFooter.addSystem("pagina", {200, 1, 40, 5}, SystemValue::PageNumber);
    Group& g = r.addGroup("cod_pes");
    g.header.height = 7;
    g.header.addData("cliente", {0, 1, 80, 5}, "nom_pes", Font::arial(10, true));
    g.footer.height = 6;
    g.footer.addSum("soma", {100, 1, 30, 4}, "vlr");
    g.footer.addCount("quantas", {140, 1, 20, 4});
    r.detail.height = 4.5;
    r.detail.addData("num_par", {3, 0.2, 12, 4}, "num_par", {}, Align::Right);
    r.detail.addData("vlr", {100, 0.2, 30, 4}, "vlr", {}, Align::Right, "0.00");
    // The hook runs per detail row. It writes the row's name and the running report sum of vlr, so
    // it depends on the order in which rows and sums advance.
    r.detail.addText("acumulado", {140, 0.2, 40, 4}, "").withHook([](Element& e, const auto& ctx) {
        e.text = ctx.record().text("nom_pes") + " " + formatNumber(ctx.reportSum("vlr"), "0.00");
    });
    r.summary.height = 10;
    r.summary.addSum("total", {100, 2, 30, 4}, "vlr");
    r.summary.addCount("linhas", {140, 2, 20, 4});
    return r;
}

// ---------------------------------------------------------------------------------------------
// Rows read once give the very pages that the same rows held in memory give.

class RelatorioEmFluxo : public ::testing::TestWithParam<int> {};

TEST_P(RelatorioEmFluxo, DaAsMesmasPaginasQueAsLinhasNaMemoria) {
    const Report r = relatorioAgrupado();
    const TableSource dados = parcelas(GetParam());
    // The rows held in memory give the reference pages. Both streamed runs below must match them
    // page by page.
    const RenderedReport esperado = paginate(r, dados);

    LinhasEmSequencia linhas(dados);
    PaginasRecebidas recebidas;
    // The sink variant returns the page count and hands over each page as it closes.
    EXPECT_EQ(paginate(r, linhas, recebidas), esperado.pageCount());
    ASSERT_EQ(recebidas.paginas.size(), esperado.pages.size());
    for (size_t p = 0; p < esperado.pages.size(); ++p)
        EXPECT_TRUE(recebidas.paginas[p] == esperado.pages[p]) << "page " << p + 1;

    LinhasEmSequencia denovo(dados);
    std::vector<int> avisos;
    const RenderedReport guardado =
        paginateSpooled(r, denovo, [&avisos](int paginas) { avisos.push_back(paginas); });
    ASSERT_EQ(guardado.pageCount(), esperado.pageCount());
    // The spooled result keeps no pages in memory. page(p) reads each one back from the spool
    // file.
    EXPECT_TRUE(guardado.pages.empty());
    EXPECT_EQ(guardado.sizeMm, esperado.sizeMm);
    EXPECT_EQ(guardado.documentName, esperado.documentName);
    for (int p = 0; p < esperado.pageCount(); ++p) {
        EXPECT_TRUE(guardado.page(p) == esperado.pages[size_t(p)]) << "page " << p + 1;
        EXPECT_EQ(avisos.at(size_t(p)), p + 1);
    }
}

// No rows (header, empty summary), one row, groups across several pages.
INSTANTIATE_TEST_SUITE_P(Linhas, RelatorioEmFluxo, ::testing::Values(0, 1, 9, 400));

// The report is rejected before any page is produced, which the empty sink confirms.
TEST(RelatorioEmFluxo, QueImprimeOTotalDePaginasEhRecusado) {
    // the count is known only after the last page, which streamed pages have long left
    for (const SystemValue valor : {SystemValue::PageCount, SystemValue::PageOfPages}) {
        Report r = relatorioAgrupado();
        r.pageFooter.addSystem("total", {250, 1, 30, 5}, valor);
        const TableSource dados = parcelas(3);
        LinhasEmSequencia linhas(dados);
        PaginasRecebidas recebidas;
        EXPECT_THROW(paginate(r, linhas, recebidas), std::logic_error);
        EXPECT_TRUE(recebidas.paginas.empty());
    }
}

// The exception from the callback ends pagination and reaches the caller. Exactly two calls show
// that no page is announced after the one that threw.
TEST(RelatorioEmFluxo, InterrompidoPeloAvisoDePagina) {
    // the progress callback stops the work by raising (the operator's "Cancelar")
    const TableSource dados = parcelas(400);
    LinhasEmSequencia linhas(dados);
    int avisos = 0;
    EXPECT_THROW(paginateSpooled(relatorioAgrupado(), linhas,
                                 [&avisos](int paginas) {
                                     ++avisos;
                                     if (paginas == 2)
                                         throw std::runtime_error("interrompido");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(avisos, 2);
}

// ---------------------------------------------------------------------------------------------
// Pages kept in the temporary file come back as they went in.

Page paginaCompleta(const QImage& foto) {
    // Covers each op type with awkward values: fractional boxes, alpha and HSV colours, an invalid
    // colour for no fill, an empty text op, an empty line among others, non-Latin text and an
    // emoji, SVG, and a monochrome unsmoothed image carrying a code.
    Page p;
    TextOp girado;
    girado.name = "girado";
    girado.box = QRectF(10.25, 20.5, 6, 80.125);
    girado.font = Font::arial(11.5, true, true);
    girado.font.underline = true;
    girado.color = QColor(12, 34, 56, 78);
    girado.align = Align::Center;
    girado.rotated = true;
    girado.clipped = true;
    girado.lines = {{"Nota Promissória", QRectF(0, 0, 80.125, 4.1)},
                    {"", QRectF(0, 4.1, 80.125, 4.1)},
                    {"São Paulo – ç ã € 🙂", QRectF(0, 8.2, 80.125, 4.1)}};
    p.ops.emplace_back(girado);
    TextOp vazio;
    vazio.name = "vazio";
    p.ops.emplace_back(vazio);
    for (const LineStyle estilo :
         {LineStyle::Solid, LineStyle::Dotted, LineStyle::Dashed, LineStyle::DashDot}) {
        LineOp l;
        l.name = "linha";
        // Each style's line sits lower by its enum value in mm.
        l.box = QRectF(1, 2 + int(estilo), 280, 0.3);
        l.line = QLineF(1, 2.13 + int(estilo), 281, 2.13 + int(estilo));
        l.widthPt = 0.5 + int(estilo);
        l.style = estilo;
        p.ops.emplace_back(l);
    }
    p.ops.emplace_back(RectOp{"moldura", QRectF(5, 6, 70, 80), 1.5, QColor(Qt::yellow)});
    p.ops.emplace_back(RectOp{"hsv", QRectF(5, 6, 7, 8), 0.5, QColor::fromHsv(200, 100, 150, 90)});
    p.ops.emplace_back(RectOp{"sem-fundo", QRectF(5, 6, 7, 8), 0.75, QColor()});
    ImageOp imagem;
    imagem.name = "foto";
    imagem.box = QRectF(0.27, 0.27, 48.15, 39.69);
    imagem.image = foto;
    p.ops.emplace_back(imagem);
    ImageOp vetor;
    vetor.name = "brasao";
    vetor.box = QRectF(100, 100, 20, 20);
    vetor.svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                "<rect width='10' height='10'/></svg>";
    p.ops.emplace_back(vetor);
    ImageOp qr;
    qr.name = "pix";
    qr.box = QRectF(150, 100, 30, 30);
    qr.image = QImage(25, 25, QImage::Format_Mono);
    qr.image.fill(1);
    qr.smooth = false;
    qr.code = "00020126580014br.gov.bcb.pix";
    p.ops.emplace_back(qr);
    return p;
}

TEST(PaginasGuardadas, VoltamComoForamGuardadasEOArquivoSaiComORelatorio) {
    const QImage foto = QImage::fromData(jpeg(Qt::darkGreen, 120, 90));
    ASSERT_FALSE(foto.isNull());
    const Page completa = paginaCompleta(foto);
    Page outra;
    outra.ops.emplace_back(RectOp{"moldura", QRectF(1, 1, 2, 2), 0.25, QColor()});

    QString arquivo;
    {
        RenderedReport r;
        r.orientation = QPageLayout::Landscape;
        r.sizeMm = QSizeF(297, 210);
        auto spool = std::make_shared<PageSpool>();
        arquivo = spool->fileName();
        // Pages 0 and 2 are the same page, and the last page has no ops.
        for (const Page& p : {completa, outra, completa, Page()})
            spool->addPage(p);
        r.spool = spool;
        // The copy reads through the same spool as r.
        const RenderedReport copia = r; // copies share the pages

        ASSERT_EQ(copia.pageCount(), 4);
        EXPECT_TRUE(copia.page(0) == completa);
        EXPECT_TRUE(copia.page(1) == outra);
        EXPECT_TRUE(copia.page(2) == completa);
        EXPECT_TRUE(copia.page(3).ops.empty());
        // An index past either end yields an empty page rather than an error.
        EXPECT_TRUE(copia.page(4).ops.empty());
        EXPECT_TRUE(copia.page(-1).ops.empty());
        // the picture the pages share is kept once
        EXPECT_EQ(std::get<ImageOp>(copia.page(0).ops[9]).image.cacheKey(),
                  std::get<ImageOp>(copia.page(2).ops[9]).image.cacheKey());
        // and what is drawn from the file is what is drawn from memory
        RenderedReport naMemoria = r;
        // This copy draws from pages in memory instead of the file, so the rendered images can be
        // compared at 60 dpi.
        naMemoria.spool.reset();
        naMemoria.pages = {completa, outra, completa, Page()};
        EXPECT_EQ(renderPageImage(copia, 0, 60), renderPageImage(naMemoria, 0, 60));
        EXPECT_TRUE(QFile::exists(arquivo));
    }
    // Once the last report holding the spool is destroyed, its temporary file is removed.
    EXPECT_FALSE(QFile::exists(arquivo));
}

} // namespace
