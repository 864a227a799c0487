#pragma once

#include "Paginate.h"
#include "RenderedReport.h"

#include <QDialog>

class QPrinter;

#include <functional>
#include <memory>

namespace Ui {
class TFrmPreview;
}

namespace tolvaro::print {

// The screen preview: modal, opened maximised at 100 %, with zoom, page navigation, "Imprimir"
// (printer dialog, then the chosen printer) and "Salvar PDF" (file dialog, then the file).
class TFrmPreview : public QDialog {
    Q_OBJECT

public:
    // Zoom choices besides the percentages.
    static constexpr int kFitWidth = -1;
    static constexpr int kFitPage = -2;

    explicit TFrmPreview(RenderedReport report, QWidget* parent = nullptr);
    ~TFrmPreview() override;

    const RenderedReport& report() const { return m_report; }
    int currentPage() const { return m_page; } // 0-based
    void setCurrentPage(int index);
    // A percentage of the real size, or kFitWidth / kFitPage.
    int zoom() const;
    void setZoom(int zoom);
    // Size of the shown page image in pixels.
    QSize pageImageSize() const;

    // What "Salvar PDF" does once the operator has chosen a file: writes it, or shows the error
    // in the message service. True when the file was written.
    bool salvarPdfEm(const QString& path);
    // What "Imprimir" does once the printer is chosen: prints every page on it, or shows the
    // error. True when the pages went to the printer.
    bool imprimirEm(QPrinter& printer);

private slots:
    void btnImprimirClick();
    void btnSalvarPdfClick();
    void btnPrimeiraClick();
    void btnAnteriorClick();
    void btnProximaClick();
    void btnUltimaClick();
    void edtPaginaValueChanged(int value);
    void cbbZoomCurrentIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double displayDpi() const;
    void refresh();

    std::unique_ptr<Ui::TFrmPreview> ui;
    RenderedReport m_report;
    int m_page = 0;
};

// Shows the report in a TFrmPreview (modal, maximised) and returns when the operator closes it.
// While a preview interceptor is installed, the interceptor receives the pages instead and no
// window opens.
void mostrarPreview(const RenderedReport& report, QWidget* parent);
void mostrarPreview(const Report& report, const DataSource& data, QWidget* parent);
void mostrarPreview(const Report& report, QWidget* parent); // no rows

// Test seam: a process-wide replacement for "show the preview", so that window tests can capture
// what a window prints instead of blocking on a modal dialog. Pass an empty function to restore
// the real preview. Returns the previous interceptor.
using PreviewInterceptor = std::function<void(const RenderedReport&)>;
PreviewInterceptor definirPreviewInterceptor(PreviewInterceptor interceptor);

// Installs an interceptor for the lifetime of a scope:
//   std::vector<RenderedReport> printed;
//   PreviewInterceptorGuard guard([&](const RenderedReport& r) { printed.push_back(r); });
class PreviewInterceptorGuard {
public:
    explicit PreviewInterceptorGuard(PreviewInterceptor interceptor)
        : m_previous(definirPreviewInterceptor(std::move(interceptor))) {}
    ~PreviewInterceptorGuard() { definirPreviewInterceptor(std::move(m_previous)); }
    PreviewInterceptorGuard(const PreviewInterceptorGuard&) = delete;
    PreviewInterceptorGuard& operator=(const PreviewInterceptorGuard&) = delete;

private:
    PreviewInterceptor m_previous;
};

} // namespace tolvaro::print
