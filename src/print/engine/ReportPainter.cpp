/*
 * Draws paginated reports, whose ops are placed in millimetres from the paper's top-left corner,
 * on an image, a PDF or a printer. Each output path finds its device's dots per inch. drawPage
 * then builds a DeviceMapper from that resolution and visits every op of the page with Drawer,
 * which routes it to the draw function for its kind. drawAll walks the pages in order, asking the
 * device for a new page before each page after the first, and throws ErroAplicacao when the device
 * refuses.
 */
#include "ReportPainter.h"

#include "Erro.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QSvgRenderer>

namespace tolvaro::print {

namespace {

constexpr double kMmPerInch = 25.4;

class DeviceMapper {
public:
    // Millimetres to device pixels: at 1200 dpi one millimetre is 1200 / 25.4 ≈ 47.24 px, so 10 mm
    // becomes about 472 px.
    DeviceMapper(double dpiX, double dpiY) : m_sx(dpiX / kMmPerInch), m_sy(dpiY / kMmPerInch) {}

    QRectF rect(const QRectF& mm) const {
        return QRectF(mm.left() * m_sx, mm.top() * m_sy, mm.width() * m_sx, mm.height() * m_sy);
    }
    QPointF point(const QPointF& mm) const { return QPointF(mm.x() * m_sx, mm.y() * m_sy); }
    // A point is 1/72 inch, so 1 pt at 1200 dpi is 0.3528 mm × 47.24 ≈ 16.7 px. Only the
    // horizontal scale is used.
    double points(double pt) const { return pt / 72.0 * kMmPerInch * m_sx; }

private:
    double m_sx;
    double m_sy;
};

Qt::PenStyle penStyle(LineStyle style) {
    switch (style) {
    case LineStyle::Solid:
        return Qt::SolidLine;
    case LineStyle::Dotted:
        return Qt::DotLine;
    case LineStyle::Dashed:
        return Qt::DashLine;
    case LineStyle::DashDot:
        return Qt::DashDotLine;
    }
    return Qt::SolidLine;
}

Qt::Alignment alignment(Align align) {
    switch (align) {
    case Align::Left:
        return Qt::AlignLeft;
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

void drawText(QPainter& p, const TextOp& op, const DeviceMapper& map) {
    p.save();
    // The clip is set in page coordinates before the translate, so it covers the box whether or
    // not the text is rotated. IntersectClip keeps any clip the caller already set.
    if (op.clipped)
        p.setClipRect(map.rect(op.box), Qt::IntersectClip);
    p.setFont(toQFont(op.font));
    p.setPen(op.color);
    const QRectF box = map.rect(op.box);
    if (op.rotated) {
        // Rotated text is drawn from the box's bottom-left corner and turned 90°
        // counter-clockwise, so lines run upward. This matches the mapping in lineOnPage.
        p.translate(box.bottomLeft());
        p.rotate(-90);
    } else {
        p.translate(box.topLeft());
    }
    const int flags =
        int(alignment(op.align)) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    for (const TextLine& line : op.lines) {
        if (!line.text.isEmpty())
            p.drawText(map.rect(line.rect), flags, line.text);
    }
    p.restore();
}

void drawLine(QPainter& p, const LineOp& op, const DeviceMapper& map) {
    // A flat cap ends the line exactly at its end points instead of extending it by half the pen
    // width.
    QPen pen(Qt::black, map.points(op.widthPt), penStyle(op.style), Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QLineF(map.point(op.line.p1()), map.point(op.line.p2())));
}

void drawRect(QPainter& p, const RectOp& op, const DeviceMapper& map) {
    const QRectF box = map.rect(op.box);
    if (op.fill.isValid())
        p.fillRect(box, op.fill);
    const double pen = map.points(op.penWidthPt);
    // A border width of zero or less draws only the fill.
    if (pen <= 0)
        return;
    p.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // The rectangle is inset by half the pen, so the stroke lies inside the box and its outer edge
    // matches op.box.
    p.drawRect(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
}

void drawImage(QPainter& p, const ImageOp& op, const DeviceMapper& map) {
    const QRectF box = map.rect(op.box);
    // An SVG takes precedence: when it is set but invalid, nothing is drawn and the bitmap is not
    // tried.
    if (!op.svg.isEmpty()) {
        QSvgRenderer renderer(op.svg);
        if (renderer.isValid()) {
            p.save();
            renderer.render(&p, box);
            p.restore();
        }
        return;
    }
    if (!op.image.isNull()) {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform, op.smooth);
        // Sharp pixels are kept exactly: no lossy compression in a PDF.
        p.setRenderHint(QPainter::LosslessImageRendering, !op.smooth);
        p.drawImage(box, op.image);
        p.restore();
    }
}

struct Drawer {
    QPainter& p;
    const DeviceMapper& map;
    void operator()(const TextOp& op) const { drawText(p, op, map); }
    void operator()(const LineOp& op) const { drawLine(p, op, map); }
    void operator()(const RectOp& op) const { drawRect(p, op, map); }
    void operator()(const ImageOp& op) const { drawImage(p, op, map); }
};

void drawAll(QPainter& painter, const RenderedReport& report, double dpiX, double dpiY,
             const std::function<bool()>& newPage) {
    const int pages = report.pageCount();
    for (int i = 0; i < pages; ++i) {
        // The first page needs no call, because beginning the painter already opened it.
        if (i > 0 && !newPage())
            throw ErroAplicacao(QStringLiteral("Não foi possível iniciar uma nova página."));
        drawPage(painter, report.page(i), dpiX, dpiY);
    }
}

} // namespace

QPageLayout RenderedReport::pageLayout() const {
    // Zero margins, because every op is placed from the paper's corner and not from a printable
    // area.
    return QPageLayout(QPageSize(pageSize), orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

QString TextOp::text() const {
    QStringList parts;
    for (const TextLine& line : lines)
        parts << line.text;
    return parts.join(u'\n');
}

QSizeF TextOp::frameSize() const {
    // A rotated frame swaps width and height: a box 10 mm wide and 50 mm tall holds lines up to 50
    // mm long.
    return rotated ? box.size().transposed() : box.size();
}

QRectF TextOp::lineOnPage(size_t index) const {
    const QRectF& r = lines.at(index).rect;
    if (!rotated)
        return r.translated(box.topLeft());
    // With the box at (20, 30), 10 × 50 mm, a frame line at (0, 0), 40 × 5, lands at left 20, top
    // 30 + 50 − 40 = 40, 5 wide and 40 tall.
    return QRectF(box.left() + r.top(), box.bottom() - r.left() - r.width(), r.height(), r.width());
}

void drawPage(QPainter& painter, const Page& page, double dpiX, double dpiY) {
    const DeviceMapper map(dpiX, dpiY);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Drawer drawer{painter, map};
    for (const DrawOp& op : page.ops)
        std::visit(drawer, op);
    painter.restore();
}

QImage renderPageImage(const RenderedReport& report, int pageIndex, double dpi) {
    // An A4 width of 210 mm at 96 dpi gives 210 / 25.4 × 96 ≈ 793.7, rounded to 794 px.
    const QSize size(qRound(report.sizeMm.width() / kMmPerInch * dpi),
                     qRound(report.sizeMm.height() / kMmPerInch * dpi));
    QImage image(size, QImage::Format_RGB32);
    // The image's resolution is set, and its logical dpi is passed on, so fonts and ops scale
    // alike; 96 dpi is 3780 dots per metre.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    // An out-of-range page index yields a blank white page rather than an error.
    if (pageIndex < 0 || pageIndex >= report.pageCount())
        return image;
    QPainter painter(&image);
    drawPage(painter, report.page(pageIndex), image.logicalDpiX(), image.logicalDpiY());
    return image;
}

void salvarPdf(const RenderedReport& report, const QString& path) {
    QPdfWriter writer(path);
    // 1200 dpi is TextMetrics::kDpi, so the line breaks found during pagination are the ones drawn
    // in the PDF.
    writer.setResolution(1200);
    writer.setPageLayout(report.pageLayout());
    writer.setTitle(report.documentName);
    writer.setCreator(QStringLiteral("Tolvaro"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ErroAplicacao(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
    const double dpi = writer.resolution();
    drawAll(painter, report, dpi, dpi, [&writer] { return writer.newPage(); });
    painter.end();
}

void salvarPdf(const Report& report, const DataSource& data, const QString& path) {
    salvarPdf(paginate(report, data), path);
}

void imprimir(const RenderedReport& report, QPrinter& printer) {
    // Full page puts the painter's origin at the paper corner, which is what drawPage expects.
    printer.setFullPage(true);
    printer.setDocName(report.documentName);
    printer.setPageLayout(report.pageLayout());
    QPainter painter;
    if (!painter.begin(&printer))
        throw ErroAplicacao(QStringLiteral("Não foi possível iniciar a impressão."));
    drawAll(painter, report, printer.logicalDpiX(), printer.logicalDpiY(),
            [&printer] { return printer.newPage(); });
    painter.end();
}

} // namespace tolvaro::print
