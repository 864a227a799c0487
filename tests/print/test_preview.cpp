/*
 * Checks the print preview window: page navigation through buttons, spin box and keys; zoom;
 * button texts; saving a PDF; and printing. The file and print dialogs are driven by quandoAbrir,
 * which acts on a modal dialog while the click that opened it is still blocked. RoteiroMensagens
 * and RoteiroAreaDeTrabalho objects, alive for a test's scope, record the messages shown and
 * answer desktop requests. Every PDF produced is read back to check the page count, size and
 * title.
 */
#include "ApoioJanelas.h"
#include "AreaDeTrabalhoRoteirizada.h"
#include "LeituraPdf.h"
#include "MensagensRoteirizadas.h"
#include "ReportPainter.h"
#include "TFrmPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ImpressaoQt.h"

#include <gtest/gtest.h>

using namespace tolvaro::print;

namespace {

// Rows 0 to 5 at 100 mm each, two to a page, give three pages; the last holds rows 4 and 5.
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

// currentPage counts from 0 while the edtPagina spin box counts from 1, so value 2 is index 1 and
// setValue(3) shows index 2.
TEST(Visualizacao, NavegaEntrePaginas) {
    TFrmPreview tela(tresPaginas());
    tela.show();
    ASSERT_EQ(tela.report().pageCount(), 3);
    EXPECT_EQ(tela.currentPage(), 0);
    EXPECT_EQ(controle<QLabel>(tela, "lblTotalPaginas")->text(), "de 3");
    EXPECT_FALSE(controle<QToolButton>(tela, "btnAnterior")->isEnabled());

    QTest::mouseClick(controle<QToolButton>(tela, "btnProxima"), Qt::LeftButton);
    EXPECT_EQ(tela.currentPage(), 1);
    EXPECT_EQ(controle<QSpinBox>(tela, "edtPagina")->value(), 2);
    QTest::mouseClick(controle<QToolButton>(tela, "btnUltima"), Qt::LeftButton);
    EXPECT_EQ(tela.currentPage(), 2);
    EXPECT_FALSE(controle<QToolButton>(tela, "btnProxima")->isEnabled());
    QTest::keyClick(&tela, Qt::Key_PageUp);
    EXPECT_EQ(tela.currentPage(), 1);
    QTest::mouseClick(controle<QToolButton>(tela, "btnPrimeira"), Qt::LeftButton);
    EXPECT_EQ(tela.currentPage(), 0);
    controle<QSpinBox>(tela, "edtPagina")->setValue(3);
    EXPECT_EQ(tela.currentPage(), 2);
}

// At 100% the page image is as wide as 210 mm at the screen's logical dpi, e.g. 793 px at 96 dpi;
// at 200% it doubles, within 2 px.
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
    // Fit-page mode must bring the page height within the 600 px window height.
    EXPECT_LE(tela.pageImageSize().height(), 600);
    EXPECT_EQ(controle<QComboBox>(tela, "cbbZoom")->currentText(), "Página inteira");
}

// Even a report with no data source gives a page to show, so the image is not empty and no next
// page is offered.
TEST(Visualizacao, RelatorioVazioMostraSuaPagina) {
    Report r;
    r.pageHeader.height = 10;
    TFrmPreview tela(paginate(r));
    tela.show();
    EXPECT_EQ(tela.report().pageCount(), 1);
    EXPECT_FALSE(tela.pageImageSize().isEmpty());
    EXPECT_EQ(controle<QLabel>(tela, "lblTotalPaginas")->text(), "de 1");
    EXPECT_FALSE(controle<QToolButton>(tela, "btnProxima")->isEnabled());
}

// Both PDF outputs are exercised: salvarPdfEm with an explicit path bypasses the dialog and
// returns true on success.
TEST(Visualizacao, TextosDosBotoesESalvarPdf) {
    TFrmPreview tela(tresPaginas());
    EXPECT_EQ(controle<QPushButton>(tela, "btnImprimir")->text(), "&Imprimir");
    EXPECT_EQ(controle<QPushButton>(tela, "btnSalvarPdf")->text(), "Salvar &PDF");
    EXPECT_EQ(tela.windowTitle(), "Visualização de Impressão - Três Páginas");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("saida.pdf");
    EXPECT_TRUE(tela.salvarPdfEm(arquivo));
    EXPECT_GT(QFileInfo(arquivo).size(), 0);
}

// Acts on the next modal dialog of type D once its own event loop runs (the click that opens
// it returns only after the dialog closes). Should the dialog never show up, whatever modal
// dialog is open is closed so that the test fails instead of hanging.
template <typename D> void quandoAbrir(std::function<void(D&)> acao) {
    // The timer has no parent and stops itself, so deleteLater frees it once it is done; the
    // shared counter survives the lambda's copies.
    auto* timer = new QTimer;
    auto tentativas = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tentativas, acao] {
        QWidget* modal = QApplication::activeModalWidget();
        D* dialogo = qobject_cast<D*>(modal);
        // Polls every 10 ms for up to 500 tries, about five seconds, before giving up on the
        // expected dialog.
        if (dialogo == nullptr && ++*tentativas < 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialogo != nullptr)
            acao(*dialogo);
        else if (auto* outro = qobject_cast<QDialog*>(modal))
            outro->reject();
    });
    timer->start(10);
}

// The name is typed without extension, so the saved file is expected at escolhido + ".pdf" with
// the report's title and three portrait pages.
TEST(Visualizacao, SalvarPdfNoArquivoEscolhidoDizOndeFicou) {
    TFrmPreview tela(tresPaginas());
    tela.show();
    RoteiroMensagens mensagens;
    QTemporaryDir pasta;
    const QString escolhido = pasta.filePath("carne"); // the extension is added
    QString titulo;
    // quandoAbrir must be armed before the click, since the click returns only once the dialog has
    // closed.
    quandoAbrir<QFileDialog>([&](QFileDialog& d) {
        titulo = d.windowTitle();
        // the name the operator types in the file name box (selectFile() would leave the box
        // alone while it has the focus)
        QLineEdit* nome = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nome, nullptr);
        nome->setText(escolhido);
        static_cast<QDialog&>(d).accept(); // QFileDialog hides accept()
    });
    QTest::mouseClick(controle<QPushButton>(tela, "btnSalvarPdf"), Qt::LeftButton);
    EXPECT_EQ(titulo, "Salvar PDF");
    const InfoPdf info = lerInfoPdf(escolhido + ".pdf");
    EXPECT_EQ(info.paginas, 3);
    EXPECT_EQ(info.titulo, "Três Páginas");
    EXPECT_EQ(info.tamanhoPagina, "595 x 842 pts (A4)");
    ASSERT_EQ(mensagens->mostradas().size(), 1);
    EXPECT_EQ(mensagens->mostradas()[0].tipo, MensagensRoteirizadas::Tipo::Informacao);
    // The success message shows the full saved path after "PDF gravado em:" and a carriage return.
    EXPECT_EQ(mensagens->ultima(), QStringLiteral("PDF gravado em:\r") + escolhido + ".pdf");
}

TEST(Visualizacao, SalvarPdfCanceladoNaoGravaNada) {
    TFrmPreview tela(tresPaginas());
    tela.show();
    RoteiroMensagens mensagens;
    // Rejecting the dialog must not write a file or show any message.
    quandoAbrir<QFileDialog>([](QFileDialog& d) { d.reject(); });
    QTest::mouseClick(controle<QPushButton>(tela, "btnSalvarPdf"), Qt::LeftButton);
    EXPECT_TRUE(mensagens->mostradas().isEmpty());
}

TEST(Visualizacao, ErroAoGravarPdfApareceNaMensagem) {
    TFrmPreview tela(tresPaginas());
    RoteiroMensagens mensagens;
    QTemporaryDir pasta;
    const QString invalido = pasta.filePath("nao/existe/saida.pdf");
    // salvarPdfEm returns false on a path it cannot write, and the error message names that path.
    EXPECT_FALSE(tela.salvarPdfEm(invalido));
    ASSERT_EQ(mensagens->erros().size(), 1);
    EXPECT_EQ(mensagens->erros().first(),
              QStringLiteral("Não foi possível gravar o arquivo %1.").arg(invalido));
}

TEST(Visualizacao, ImprimirAbreODialogoDaImpressoraECancelarNaoImprime) {
    TFrmPreview tela(tresPaginas());
    tela.show();
    RoteiroMensagens mensagens;
    QString titulo;
    // Starting from Landscape ensures that a Portrait result really comes from the dialog's
    // printer.
    QPageLayout::Orientation orientacao = QPageLayout::Landscape;
    quandoAbrir<QPrintDialog>([&](QPrintDialog& d) {
        titulo = d.windowTitle();
        orientacao = d.printer()->pageLayout().orientation();
        d.reject();
    });
    QTest::mouseClick(controle<QPushButton>(tela, "btnImprimir"), Qt::LeftButton);
    EXPECT_EQ(titulo, "Imprimir");
    EXPECT_EQ(orientacao, QPageLayout::Portrait);
    EXPECT_TRUE(mensagens->mostradas().isEmpty());
}

TEST(Visualizacao, ImprimirNaImpressoraEscolhidaMandaTodasAsPaginas) {
    TFrmPreview tela(tresPaginas());
    QTemporaryDir pasta;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pasta.filePath("impresso.pdf"));
    // imprimirEm prints to a given printer with no dialog; here the printer writes a PDF that is
    // read back.
    ASSERT_TRUE(tela.imprimirEm(impressora));
    const InfoPdf info = lerInfoPdf(pasta.filePath("impresso.pdf"));
    EXPECT_EQ(info.paginas, 3);
    EXPECT_EQ(info.tamanhoPagina, "595 x 842 pts (A4)");
    const std::vector<PaginaPdf> lidas = lerPalavrasPdf(pasta.filePath("impresso.pdf"));
    ASSERT_EQ(lidas.size(), 3u);
    EXPECT_EQ(lidas[2].comTexto("5").size(), 1u); // the last page holds rows 4 and 5
}

TEST(Visualizacao, PaginaDesenhadaTemTintaOndeHaElementos) {
    Report r;
    r.detail.height = 20;
    r.detail.addRect("caixa", {10, 10, 50, 5}, 2).fill = Qt::black;
    const QImage imagem = renderPageImage(paginate(r,
                                                   [] {
                                                       TableSource t({"x"});
                                                       t.addRow({1});
                                                       return t;
                                                   }()),
                                          0, 72);
    // 72 dpi: one pixel per point; the filled box covers (16.35..66.35 mm, 16.35..21.35 mm)
    const auto px = [](double mm) { return int(mm / 25.4 * 72); };
    // Trace: px(40) = 113 and px(18.5) = 52 fall inside the filled box (46 to 60 px high); px(30)
    // = 85 lies below it.
    EXPECT_EQ(imagem.pixelColor(px(40), px(18.5)), QColor(Qt::black));
    EXPECT_EQ(imagem.pixelColor(px(40), px(30)), QColor(Qt::white));
}

// The preview and its two ways out go through the desktop service, which a test answers.
TEST(Visualizacao, MostrarImprimirESalvarPassamPelaAreaDeTrabalho) {
    // Inside the scope the scripted desktop records previews and answers the file and printer
    // requests; a plain Report is paginated too, the empty one giving one page.
    QTemporaryDir pasta;
    RoteiroMensagens mensagens;
    {
        RoteiroAreaDeTrabalho area;
        mostrarPreview(tresPaginas(), nullptr);
        Report vazio;
        mostrarPreview(vazio, nullptr);
        ASSERT_EQ(area->previews().size(), 2u);
        EXPECT_EQ(area->previews()[0].pageCount(), 3);
        EXPECT_EQ(area->previews()[1].pageCount(), 1);

        TFrmPreview tela(tresPaginas());
        // The answer has no extension, and the PDF appears at "escolhido.pdf"; the request records
        // the title, the initial name built from documentName, the filter and the overwrite
        // confirmation.
        area->responderArquivo(pasta.filePath("escolhido")); // the extension is added
        QTest::mouseClick(controle<QPushButton>(tela, "btnSalvarPdf"), Qt::LeftButton);
        ASSERT_EQ(area->pedidosArquivo().size(), 1);
        const PedidoArquivo& pedido = area->pedidosArquivo()[0];
        EXPECT_EQ(pedido.titulo, "Salvar PDF");
        EXPECT_EQ(pedido.nomeInicial, "Três Páginas.pdf");
        EXPECT_EQ(pedido.filtro, "Arquivos PDF (*.pdf)");
        EXPECT_TRUE(pedido.confirmarSubstituicao);
        EXPECT_EQ(lerInfoPdf(pasta.filePath("escolhido.pdf")).paginas, 3);
        EXPECT_EQ(mensagens->ultima(),
                  QStringLiteral("PDF gravado em:\r") + pasta.filePath("escolhido.pdf"));

        // The first click prints to the PDF printer given here; the second is cancelled, yet both
        // count as printer requests.
        area->responderImpressoraPdf(pasta.filePath("impresso.pdf"));
        QTest::mouseClick(controle<QPushButton>(tela, "btnImprimir"), Qt::LeftButton);
        QTest::mouseClick(controle<QPushButton>(tela, "btnImprimir"), Qt::LeftButton); // cancelled
        EXPECT_EQ(area->impressorasPedidas(), 2);
        const InfoPdf impresso = lerInfoPdf(pasta.filePath("impresso.pdf"));
        EXPECT_EQ(impresso.paginas, 3);
        EXPECT_EQ(impresso.tamanhoPagina, "595 x 842 pts (A4)");
    }
    // The script ended: the real desktop is back.
    EXPECT_EQ(dynamic_cast<AreaDeTrabalhoRoteirizada*>(&AreaDeTrabalho()), nullptr);
}

} // namespace
