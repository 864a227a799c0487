#pragma once

// Paginated output: pages of drawing operations, every coordinate in millimetres from the top
// left corner of the paper (margins included). Produced by paginate(), drawn by ReportPainter.
// The pages are held in memory, or, for long reports, kept in a temporary file (PageSpool.h)
// and read back one at a time.

#include "Report.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace tolvaro::print {

// One line of a text operation. `rect` is in the text's own frame, x along the reading direction
// and y down the lines. Unrotated text: the frame is the box (origin at its top-left corner).
// Text rotated 90° reads upward: the frame's origin is the box's bottom-left corner, its x runs up
// the page and its y runs to the right, so the frame is box.height() wide and box.width() high.
// TextOp::lineOnPage() gives the same rectangle in page coordinates.
struct TextLine {
    QString text;
    QRectF rect;

    bool operator==(const TextLine&) const = default;
};

struct TextOp {
    QString name;
    QRectF box;           // the element's box on the page after auto width and growth
    Font font;            // after shrinking to fit, when the element asks for it
    bool clipped = false; // a line is wider, or the first line taller, than the box: cut at the box
    QColor color = Qt::black;
    Align align = Align::Left;
    bool rotated = false;
    std::vector<TextLine> lines;

    // All lines joined by "\n".
    QString text() const;
    // Size of the text frame (box size, swapped when rotated).
    QSizeF frameSize() const;
    // A line's rectangle in page coordinates.
    QRectF lineOnPage(size_t index) const;

    bool operator==(const TextOp&) const = default;
};

struct LineOp {
    QString name;
    QRectF box;  // the rule's box: length along one side, pen width across
    QLineF line; // centre of the stroke
    double widthPt = 0.75;
    LineStyle style = LineStyle::Solid;

    bool operator==(const LineOp&) const = default;
};

struct RectOp {
    QString name;
    QRectF box;
    double penWidthPt = 0.75; // drawn inside the box
    QColor fill;              // invalid = no fill

    bool operator==(const RectOp&) const = default;
};

struct ImageOp {
    QString name;
    QRectF box;
    QImage image;       // raster picture, stretched to the box
    QByteArray svg;     // or an SVG document drawn as vectors into the box
    bool smooth = true; // false: pixels stay sharp squares when stretched (a QR code)
    QString code;       // a QR code: the text it encodes

    bool operator==(const ImageOp&) const = default;
};

using DrawOp = std::variant<TextOp, LineOp, RectOp, ImageOp>;

struct Page {
    std::vector<DrawOp> ops;

    bool operator==(const Page&) const = default;

    // Operations of one kind and name, in drawing order (name empty = every one of that kind).
    template <typename Op> std::vector<const Op*> all(const QString& name = {}) const {
        std::vector<const Op*> found;
        for (const DrawOp& op : ops) {
            if (const Op* o = std::get_if<Op>(&op); o && (name.isEmpty() || o->name == name))
                found.push_back(o);
        }
        return found;
    }
    // The first operation of that kind and name, or nullptr.
    template <typename Op> const Op* first(const QString& name) const {
        for (const DrawOp& op : ops) {
            if (const Op* o = std::get_if<Op>(&op); o && o->name == name)
                return o;
        }
        return nullptr;
    }
    const TextOp* text(const QString& name) const { return first<TextOp>(name); }
};

// Receives the pages of a report one at a time, as soon as each is complete.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void addPage(Page page) = 0;
};

class PageSpool;

struct RenderedReport {
    QString documentName;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF sizeMm;                          // oriented paper size
    std::vector<Page> pages;                // the pages in memory, unless spooled
    std::shared_ptr<const PageSpool> spool; // or the pages kept in a temporary file

    int pageCount() const;
    // The page at `index` (0-based), from memory or read back from the spool; an empty page
    // when there is no such page.
    Page page(int index) const;
    QPageLayout pageLayout() const; // zero margins
};

} // namespace tolvaro::print
