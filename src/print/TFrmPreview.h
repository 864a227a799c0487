#pragma once

#include "Paginate.h"
#include "RenderedReport.h"

#include <QDialog>

class QPrinter;

#include <memory>

namespace Ui {
class TFrmPreview;
}

namespace tolvaro::print {

// The screen preview: modal, opened maximised at 100 %, with zoom, page navigation, "Imprimir"
// (printer dialog, then the chosen printer) and "Salvar PDF" (file dialog, then the file); both
// dialogs come from the desktop service (AreaDeTrabalho.h).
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

// Shows the report in the screen preview through the desktop service (AreaDeTrabalho.h) and
// returns when the operator closes it.
void mostrarPreview(const RenderedReport& report, QWidget* parent);
void mostrarPreview(const Report& report, const DataSource& data, QWidget* parent);
void mostrarPreview(const Report& report, QWidget* parent); // no rows

} // namespace tolvaro::print
