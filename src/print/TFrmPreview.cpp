/*
 * Shows a RenderedReport one page at a time, as an image drawn at a DPI derived from the zoom
 * choice and the scroll area's size. Every change of page, zoom or window size goes through
 * refresh. It syncs the page box and the navigation buttons, then redraws the current page, and
 * setCurrentPage clamps the index before calling it. Printing and PDF saving first ask the desktop
 * service for a printer or a file, then hand the whole report to imprimir or salvarPdf. The free
 * mostrarPreview functions paginate when given a Report and leave the showing to the desktop
 * service.
 */
#include "TFrmPreview.h"

#include "ReportPainter.h"
#include "ui_TFrmPreview.h"

#include "AreaDeTrabalho.h"
#include "Erro.h"
#include "Mensagens.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPrinter>
#include <QScrollBar>

namespace tolvaro::print {

namespace {

// One entry of the zoom box: its caption, and the value kept as item data (a percentage or one of
// the fit modes).
struct ZoomChoice {
    const char* caption;
    int zoom;
};

constexpr ZoomChoice kZoomChoices[] = {
    {"Largura da página", TFrmPreview::kFitWidth},
    {"Página inteira", TFrmPreview::kFitPage},
    {"50%", 50},
    {"75%", 75},
    {"100%", 100},
    {"150%", 150},
    {"200%", 200},
};

} // namespace

TFrmPreview::TFrmPreview(RenderedReport report, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmPreview>()), m_report(std::move(report)) {
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    if (!m_report.documentName.isEmpty())
        setWindowTitle(QStringLiteral("Visualização de Impressão - ") + m_report.documentName);
    // The zoom value is stored as item data, so zoom() can read it back and findData can locate an
    // entry.
    for (const ZoomChoice& choice : kZoomChoices)
        ui->cbbZoom->addItem(QString::fromUtf8(choice.caption), choice.zoom);
    // This runs before any signal is connected, so choosing 100 % triggers no redraw; the refresh
    // at the end draws the first page once.
    ui->cbbZoom->setCurrentIndex(ui->cbbZoom->findData(100));
    // At least 1 even for a report without pages, so the spin box keeps a valid range.
    ui->edtPagina->setMaximum(std::max(1, m_report.pageCount()));
    ui->lblTotalPaginas->setText(QStringLiteral("de %1").arg(std::max(1, m_report.pageCount())));
    ui->lblImagemPagina->setAlignment(Qt::AlignCenter);
    ui->scrPagina->setBackgroundRole(QPalette::Dark);

    connect(ui->btnImprimir, &QPushButton::clicked, this,
            protegido(this, &TFrmPreview::btnImprimirClick));
    connect(ui->btnSalvarPdf, &QPushButton::clicked, this,
            protegido(this, &TFrmPreview::btnSalvarPdfClick));
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnPrimeira, &QToolButton::clicked, this,
            protegido(this, &TFrmPreview::btnPrimeiraClick));
    connect(ui->btnAnterior, &QToolButton::clicked, this,
            protegido(this, &TFrmPreview::btnAnteriorClick));
    connect(ui->btnProxima, &QToolButton::clicked, this,
            protegido(this, &TFrmPreview::btnProximaClick));
    connect(ui->btnUltima, &QToolButton::clicked, this,
            protegido(this, &TFrmPreview::btnUltimaClick));
    // These slots take an argument, so lambdas forward the value into the wrapped handler.
    connect(ui->edtPagina, &QSpinBox::valueChanged, this, [this](int value) {
        executarProtegido(this, [this, value] { edtPaginaValueChanged(value); });
    });
    connect(ui->cbbZoom, &QComboBox::currentIndexChanged, this, [this](int index) {
        executarProtegido(this, [this, index] { cbbZoomCurrentIndexChanged(index); });
    });
    refresh();
}

TFrmPreview::~TFrmPreview() = default;

void TFrmPreview::setCurrentPage(int index) {
    // For an empty report, every index clamps to 0.
    const int last = std::max(0, m_report.pageCount() - 1);
    m_page = std::clamp(index, 0, last);
    refresh();
}

int TFrmPreview::zoom() const {
    return ui->cbbZoom->currentData().toInt();
}

void TFrmPreview::setZoom(int zoom) {
    int index = ui->cbbZoom->findData(zoom);
    // A percentage not already in the list is added as a new entry; 125 shows as "125%".
    if (index < 0) {
        ui->cbbZoom->addItem(QStringLiteral("%1%").arg(zoom), zoom);
        index = ui->cbbZoom->count() - 1;
    }
    ui->cbbZoom->setCurrentIndex(index);
    refresh();
}

QSize TFrmPreview::pageImageSize() const {
    return ui->lblImagemPagina->pixmap().size();
}

double TFrmPreview::displayDpi() const {
    const double screenDpi = logicalDpiX();
    const QSizeF pageMm = m_report.sizeMm.isEmpty() ? QSizeF(210, 297) : m_report.sizeMm;
    // 16 pixels are kept off the viewport as a margin around the page image.
    const QSize viewport = ui->scrPagina->viewport()->size() - QSize(16, 16);
    switch (zoom()) {
    case kFitWidth:
        // Gives the pixels per inch that make the page width fill the viewport. For example, 794
        // px over A4's 210 mm (8.27 in) is about 96 dpi. The value never drops below 10, so a tiny
        // window still renders.
        return std::max(10.0, viewport.width() / (pageMm.width() / 25.4));
    case kFitPage:
        // Takes the smaller of the width fit and the height fit, so the whole page is visible.
        return std::max(10.0, std::min(viewport.width() / (pageMm.width() / 25.4),
                                       viewport.height() / (pageMm.height() / 25.4)));
    default:
        // A percentage scales the screen's logical DPI: 150 % at 96 dpi renders at 144.
        return screenDpi * zoom() / 100.0;
    }
}

void TFrmPreview::refresh() {
    // An empty report counts as one page, so all four navigation buttons end up disabled.
    const int pages = std::max(1, m_report.pageCount());
    {
        // Without the blocker, setValue would emit valueChanged and re-enter setCurrentPage and
        // refresh.
        const QSignalBlocker block(ui->edtPagina);
        ui->edtPagina->setValue(m_page + 1);
    }
    ui->btnPrimeira->setEnabled(m_page > 0);
    ui->btnAnterior->setEnabled(m_page > 0);
    ui->btnProxima->setEnabled(m_page < pages - 1);
    ui->btnUltima->setEnabled(m_page < pages - 1);
    const QImage image = renderPageImage(m_report, m_page, displayDpi());
    ui->lblImagemPagina->setPixmap(QPixmap::fromImage(image));
    // The label takes the image's size, so a page larger than the viewport can be scrolled across.
    ui->lblImagemPagina->resize(image.size());
}

bool TFrmPreview::salvarPdfEm(const QString& path) {
    return executarProtegido(this, [this, &path] { salvarPdf(m_report, path); });
}

bool TFrmPreview::imprimirEm(QPrinter& printer) {
    return executarProtegido(this, [this, &printer] { imprimir(m_report, printer); });
}

void TFrmPreview::btnImprimirClick() {
    // The system's default printer, one-sided, with the report's own paper and orientation; the
    // dialog lets the operator pick another printer or the number of copies.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report.documentName);
    printer.setPageLayout(m_report.pageLayout());
    printer.setDuplex(QPrinter::DuplexNone);
    if (!AreaDeTrabalho().escolherImpressora(printer, this))
        return;
    imprimir(m_report, printer);
}

void TFrmPreview::btnSalvarPdfClick() {
    const QString sugestao =
        (m_report.documentName.isEmpty() ? QStringLiteral("Relatorio") : m_report.documentName) +
        QStringLiteral(".pdf");
    // The braces build a PedidoArquivo with no default suffix; confirmarSubstituicao keeps its
    // default of true.
    QString path = AreaDeTrabalho().escolherArquivoParaGravar(
        {QStringLiteral("Salvar PDF"), sugestao, QStringLiteral("Arquivos PDF (*.pdf)"), {}}, this);
    if (path.isEmpty())
        return;
    // The extension is added when the chosen name lacks it, in any letter case.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    salvarPdf(m_report, path);
    Mensagens().informacao(this, QStringLiteral("PDF gravado em:\r") +
                                     QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

void TFrmPreview::btnPrimeiraClick() {
    setCurrentPage(0);
}

void TFrmPreview::btnAnteriorClick() {
    setCurrentPage(m_page - 1);
}

void TFrmPreview::btnProximaClick() {
    setCurrentPage(m_page + 1);
}

void TFrmPreview::btnUltimaClick() {
    // On an empty report this asks for page -1, which setCurrentPage clamps to 0.
    setCurrentPage(m_report.pageCount() - 1);
}

void TFrmPreview::edtPaginaValueChanged(int value) {
    setCurrentPage(value - 1);
}

void TFrmPreview::cbbZoomCurrentIndexChanged(int) {
    refresh();
}

void TFrmPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only the fit modes depend on the viewport size; fixed percentages keep their image.
    if (zoom() == kFitWidth || zoom() == kFitPage)
        refresh();
}

void TFrmPreview::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        btnProximaClick();
        return;
    case Qt::Key_PageUp:
        btnAnteriorClick();
        return;
    case Qt::Key_Home:
        // Ctrl+Home and Ctrl+End jump to the first and last page; plain Home and End fall through
        // to QDialog's handling.
        if (event->modifiers() & Qt::ControlModifier) {
            btnPrimeiraClick();
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            btnUltimaClick();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void mostrarPreview(const RenderedReport& report, QWidget* parent) {
    AreaDeTrabalho().mostrarPreview(report, parent);
}

// All the rows are paginated before the preview is shown.
void mostrarPreview(const Report& report, const DataSource& data, QWidget* parent) {
    mostrarPreview(paginate(report, data), parent);
}

void mostrarPreview(const Report& report, QWidget* parent) {
    mostrarPreview(paginate(report), parent);
}

} // namespace tolvaro::print
