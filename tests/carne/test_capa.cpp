// The cover sheet: its layout, the picture it prints (the artwork or capa.jpg next to
// Config.ini) and the PDF read back with poppler.
#include "CapaBrenhal.h"

#include "AreaDeTrabalhoRoteirizada.h"
#include "ImagemTeste.h"
#include "LeituraPdf.h"
#include "ReportPainter.h"
#include "TFrmPreview.h"
#include "uFuncoes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tolvaro::print;

namespace {

// Tolerance in mm for edges measured on the rasterized PDF page. It is looser than the 0.01 mm
// used for the layout boxes, because a raster edge can only land on a pixel.
constexpr double kTolPdf = 0.3; // mm
// Page margin in mm (a quarter inch). Each layout coordinate in kCopias is relative to it, so
// every expected position adds it first.
constexpr double kMargem = 6.35;

// Each test gets its own temporary folder and points Config.ini into it, so the capa.jpg lookup
// next to Config.ini sees only what the test puts there.
class Capa : public ::testing::Test {
protected:
    QString caminho(const QString& nome) const { return m_pasta.filePath(nome); }
    QTemporaryDir m_pasta;
    // With MANTER_PDF set to any non-empty value, the folder and its PDFs stay on disk to be
    // inspected. Otherwise they are removed with the fixture.
    void SetUp() override { m_pasta.setAutoRemove(qEnvironmentVariableIsEmpty("MANTER_PDF")); }
};

// One copy of the cover picture as the layout places it, in mm, measured from the page margin.
struct CopiaCapa {
    double left, top, width, height;
};
// Four copies stacked down one page, each about 196 x 69 mm, with tops about 70.5 to 71 mm apart.
// The last box ends at 6.35 + 213.474 + 69.061 = 288.885 mm, still inside the 297 mm height of A4.
constexpr CopiaCapa kCopias[] = {
    {0.530, 1.322, 196.321, 69.056},
    {0.528, 71.810, 196.322, 69.061},
    {0.528, 142.565, 196.322, 69.061},
    {0.528, 213.474, 196.322, 69.061},
};

TEST_F(Capa, CapaComAArteDoProgramaQuatroCopiasNasPosicoesDoLayout) {
    // The file need not exist. Only its folder matters here, and that folder holds no capa.jpg.
    DefinirArquivoConfig(caminho("Config.ini")); // no capa.jpg there
    const QByteArray arte = imagemCapa(ArquivoConfig());
    // With no picture next to the configuration, the program's own artwork is used, and it is SVG
    // text.
    ASSERT_TRUE(arte.contains("<svg"));
    const RenderedReport capa = paginate(CapaBrenhal(arte));
    ASSERT_EQ(capa.pageCount(), 1);
    // The image ops come back in page order, so the i-th one is checked against the i-th box in
    // kCopias.
    const auto imagens = capa.pages[0].all<ImageOp>();
    ASSERT_EQ(imagens.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const CopiaCapa& c = kCopias[i];
        // For the first copy this is 6.35 + 0.530 = 6.88 mm from the left and 6.35 + 1.322 = 7.672
        // mm from the top.
        EXPECT_NEAR(imagens[i]->box.left(), kMargem + c.left, 0.01);
        EXPECT_NEAR(imagens[i]->box.top(), kMargem + c.top, 0.01);
        EXPECT_NEAR(imagens[i]->box.width(), c.width, 0.01);
        EXPECT_NEAR(imagens[i]->box.height(), c.height, 0.01);
    }

    salvarPdf(capa, caminho("capa.pdf"));
    const InfoPdf info = lerInfoPdf(caminho("capa.pdf"));
    EXPECT_EQ(info.paginas, 1);
    // 595 x 842 points is A4, which matches the 210 x 297 mm page the boxes were laid out on.
    EXPECT_EQ(info.tamanhoPagina, "595 x 842 pts (A4)");
    EXPECT_EQ(info.titulo, "Report");
    // The artwork's frame is inset 9 units of its 690-unit height: each copy shows it at the top
    // and bottom of its own box, so the picture is stretched into every box.
    const QImage pagina = rasterizarPdf(caminho("capa.pdf"), 1, kDpiRaster);
    // The ink is probed along a vertical line through the middle of each box, from 0.5 mm above it
    // to 0.5 mm below it, so an edge lying exactly on the box border is still found.
    for (const CopiaCapa& c : kCopias) {
        const auto [topo, base] =
            tintaNaColuna(pagina, kMargem + c.left + c.width / 2, kMargem + c.top - 0.5,
                          kMargem + c.top + c.height + 0.5);
        // For the first copy the inset is 9 / 690 x 69.056 ≈ 0.901 mm, so the top ink is expected
        // near 7.672 + 0.901 = 8.573 mm.
        const double inset = 9.0 / 690.0 * c.height;
        EXPECT_NEAR(topo, kMargem + c.top + inset, kTolPdf);
        EXPECT_NEAR(base, kMargem + c.top + c.height - inset, kTolPdf);
    }
}

TEST_F(Capa, CapaJpgAoLadoDoConfigIniSubstituiAArte) {
    // A solid picture of 400 x 140 pixels. Its pixel size differs from the box size, so the later
    // checks can tell the stored image from the drawn one.
    const QByteArray foto = jpeg(QColor(200, 30, 30), 400, 140);
    QFile arquivo(caminho("capa.jpg"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(foto);
    arquivo.close();
    // The picture is written into the folder before the configuration path is pointed at it.
    DefinirArquivoConfig(caminho("Config.ini"));

    // The bytes of capa.jpg come back unchanged, in place of the artwork.
    EXPECT_EQ(imagemCapa(ArquivoConfig()), foto);
    const RenderedReport capa = paginate(CapaBrenhal(imagemCapa(ArquivoConfig())));
    for (const ImageOp* op : capa.pages[0].all<ImageOp>())
        EXPECT_EQ(op->image.size(), QSize(400, 140));

    salvarPdf(capa, caminho("capa-jpg.pdf"));
    const std::vector<ImagemPdf> imagens = listarImagensPdf(caminho("capa-jpg.pdf"));
    // The PDF embeds four images on page 1, each still 400 x 140 pixels.
    ASSERT_EQ(imagens.size(), 4u);
    for (const ImagemPdf& i : imagens) {
        EXPECT_EQ(i.pagina, 1);
        EXPECT_EQ(i.largura, 400);
        EXPECT_EQ(i.altura, 140);
    }
    // the solid picture covers exactly the four boxes of the layout
    const QImage pagina = rasterizarPdf(caminho("capa-jpg.pdf"), 1, kDpiRaster);
    for (const CopiaCapa& c : kCopias) {
        const auto [topo, base] =
            tintaNaColuna(pagina, kMargem + c.left + c.width / 2, kMargem + c.top - 0.5,
                          kMargem + c.top + c.height + 0.5);
        // A solid picture has no inset, so the ink starts and ends exactly at the box edges.
        EXPECT_NEAR(topo, kMargem + c.top, kTolPdf);
        EXPECT_NEAR(base, kMargem + c.top + c.height, kTolPdf);
        const auto [esquerda, direita] =
            tintaNaLinha(pagina, kMargem + c.top + c.height / 2, 0, 210);
        EXPECT_NEAR(esquerda, kMargem + c.left, kTolPdf);
        EXPECT_NEAR(direita, kMargem + c.left + c.width, kTolPdf);
    }
}

TEST_F(Capa, ImprimirCapaVaiParaAVisualizacao) {
    DefinirArquivoConfig(caminho("Config.ini"));
    // The scripted work area records each preview it is asked to show, and previews() reads them
    // back.
    RoteiroAreaDeTrabalho area;
    // Printing the cover goes straight to the preview. No dialog is answered here, and nullptr is
    // passed as the argument.
    ImprimirCapaBrenhal(nullptr);
    const std::vector<RenderedReport>& mostrados = area->previews();
    ASSERT_EQ(mostrados.size(), 1u);
    EXPECT_EQ(mostrados[0].pageCount(), 1);
    EXPECT_EQ(mostrados[0].pages[0].all<ImageOp>().size(), 4u);
    // The cover is shown in portrait, the same orientation the A4 layout above assumes.
    EXPECT_EQ(mostrados[0].orientation, QPageLayout::Portrait);
}

} // namespace
