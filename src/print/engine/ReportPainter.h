#pragma once

#include "Paginate.h"
#include "RenderedReport.h"

#include <QImage>
#include <QPainter>
#include <QString>

class QPrinter;

namespace tolvaro::print {

// Draws one page on a painter whose origin is the paper's top-left corner and whose device has
// the given resolution (dots per inch); fonts follow the device's own logical resolution.
void drawPage(QPainter& painter, const Page& page, double dpiX, double dpiY);

// The page as a white image at `dpi` (screen preview, tests).
QImage renderPageImage(const RenderedReport& report, int pageIndex, double dpi);

// Writes the pages to a PDF file (paper size and orientation from the report, document title =
// documentName). Throws ErroAplicacao when the file cannot be written.
void salvarPdf(const RenderedReport& report, const QString& path);
void salvarPdf(const Report& report, const DataSource& data, const QString& path);

// Prints the pages on an already configured printer (the preview sets the paper and orientation
// and lets the operator choose the printer). Throws ErroAplicacao when printing cannot start.
void imprimir(const RenderedReport& report, QPrinter& printer);

} // namespace tolvaro::print
