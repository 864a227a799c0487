#include "ReportPainter.h"
#include "TFrmPreview.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

using namespace tolvaro::print;

namespace {

RenderedReport tresPaginas() {
    Report r;
    r.documentName = QStringLiteral("Três Páginas");
    r.detail.height = 100;
    r.detail.addData("n", {0, 0, 20, 5}, "n");
    TableSource t({"n"});
    for (int i = 0; i < 6; ++i) // two 100 mm bands to a page
        t.addRow({i});
    return paginate(r, t);
}

template <typename W>
W* filho(QWidget& janela, const char* nome) {
    W* w = janela.findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

TEST(Visualizacao, NavegaEntrePaginas) {
    TFrmPreview tela(tresPaginas());
    tela.show();
    ASSERT_EQ(tela.report().pageCount(), 3);
    EXPECT_EQ(tela.currentPage(), 0);
    EXPECT_EQ(filho<QLabel>(tela, "lblTotalPaginas")->text(), "de 3");
    EXPECT_FALSE(filho<QToolButton>(tela, "btnAnterior")->isEnabled());

    QTest::mouseClick(filho<QToolButton>(tela, "btnProxima"), Qt::LeftButton);
    EXPECT_EQ(tela.currentPage(), 1);
    EXPECT_EQ(filho<QSpinBox>(tela, "edtPagina")->value(), 2);
    QTest::mouseClick(filho<QToolButton>(tela, "btnUltima"), Qt::LeftButton);
    EXPECT_EQ(tela.currentPage(), 2);
    EXPECT_FALSE(filho<QToolButton>(tela, "btnProxima")->isEnabled());
    QTest::keyClick(&tela, Qt::Key_PageUp);
    EXPECT_EQ(tela.currentPage(), 1);
    QTest::mouseClick(filho<QToolButton>(tela, "btnPrimeira"), Qt::LeftButton);
    EXPECT_EQ(tela.currentPage(), 0);
    filho<QSpinBox>(tela, "edtPagina")->setValue(3);
    EXPECT_EQ(tela.currentPage(), 2);
}

TEST(Visualizacao, ZoomMudaOTamanhoDaPaginaMostrada) {
    TFrmPreview tela(tresPaginas());
    tela.resize(800, 600);
    tela.show();
    EXPECT_EQ(tela.zoom(), 100);
    const QSize cem = tela.pageImageSize();
    EXPECT_NEAR(cem.width(), 210 / 25.4 * tela.logicalDpiX(), 1);
    tela.setZoom(200);
    EXPECT_NEAR(tela.pageImageSize().width(), 2 * cem.width(), 2);
    tela.setZoom(TFrmPreview::kFitPage);
    EXPECT_LE(tela.pageImageSize().height(), 600);
    EXPECT_EQ(filho<QComboBox>(tela, "cbbZoom")->currentText(), "Página inteira");
}

TEST(Visualizacao, RelatorioVazioMostraSuaPagina) {
    Report r;
    r.pageHeader.height = 10;
    TFrmPreview tela(paginate(r));
    tela.show();
    EXPECT_EQ(tela.report().pageCount(), 1);
    EXPECT_FALSE(tela.pageImageSize().isEmpty());
    EXPECT_EQ(filho<QLabel>(tela, "lblTotalPaginas")->text(), "de 1");
    EXPECT_FALSE(filho<QToolButton>(tela, "btnProxima")->isEnabled());
}

TEST(Visualizacao, TextosDosBotoesESalvarPdf) {
    TFrmPreview tela(tresPaginas());
    EXPECT_EQ(filho<QPushButton>(tela, "btnImprimir")->text(), "&Imprimir");
    EXPECT_EQ(filho<QPushButton>(tela, "btnSalvarPdf")->text(), "Salvar &PDF");
    EXPECT_EQ(tela.windowTitle(), "Visualização de Impressão - Três Páginas");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("saida.pdf");
    EXPECT_TRUE(tela.salvarPdfEm(arquivo));
    EXPECT_GT(QFileInfo(arquivo).size(), 0);
}

TEST(Visualizacao, PaginaDesenhadaTemTintaOndeHaElementos) {
    Report r;
    r.detail.height = 20;
    r.detail.addRect("caixa", {10, 10, 50, 5}, 2).fill = Qt::black;
    const QImage imagem = renderPageImage(paginate(r, [] {
        TableSource t({"x"});
        t.addRow({1});
        return t;
    }()), 0, 72);
    // 72 dpi: one pixel per point; the filled box covers (16.35..66.35 mm, 16.35..21.35 mm)
    const auto px = [](double mm) { return int(mm / 25.4 * 72); };
    EXPECT_EQ(imagem.pixelColor(px(40), px(18.5)), QColor(Qt::black));
    EXPECT_EQ(imagem.pixelColor(px(40), px(30)), QColor(Qt::white));
}

TEST(Visualizacao, InterceptadorRecebeOQueSeriaMostrado) {
    std::vector<int> paginas;
    {
        const PreviewInterceptorGuard guarda(
            [&paginas](const RenderedReport& r) { paginas.push_back(r.pageCount()); });
        mostrarPreview(tresPaginas(), nullptr);
        Report vazio;
        mostrarPreview(vazio, nullptr);
    }
    EXPECT_EQ(paginas, (std::vector<int>{3, 1}));
    // the guard put the real preview back
    EXPECT_FALSE(definirPreviewInterceptor({}));
}

} // namespace
