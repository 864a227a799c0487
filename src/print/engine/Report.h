#pragma once

// A small banded report engine on QPainter.
//
// A Report describes pages (size, orientation, margins in millimetres) and bands; bands hold
// elements placed at (left, top, width, height) in millimetres from the band's top-left corner
// inside the page margins. paginate() (Paginate.h) runs the report over a DataSource and yields
// pages of positioned drawing operations in millimetres (RenderedReport.h); the painter back end
// (ReportPainter.h) draws those pages on a printer or a PDF file, and TFrmPreview (TFrmPreview.h)
// shows them on screen, from where the operator prints them or saves them as PDF. Rows come from
// any DataSource (ReportData.h): a TableSource built by hand, or the rows of an open query read
// by lerConsulta (ConsultaRelatorio.h).
//
// Building a layout, one element per line:
//
//   Report r;
//   r.documentName = "Emissão de Carnês";                     // A4 portrait, margins 6.35 mm
//   Band& d = r.detail;
//   d.height = 69.586;
//   d.addText("ppLabel1", {2.910, 0.265, 8.297, 2.879}, "Parcela", Font::arial(7), Align::Center);
//   d.addData("ppDBText2", {17.992, 3.704, 21.696, 4.233}, "dat_vct", Font::arial(10, true),
//             Align::Center);
//   d.addHLine("ppLine1", 2.117, 0.000, 37.571, 1.5);
//   d.addVLine("ppLine5", 41.010, 0.000, 67.469, 0.75, LineStyle::Dotted);
//   d.addText("ppLabel28", {2.910, 12.171, 36.777, 4.233}, "", Font::arial(10, true), Align::Right)
//       .withHook([](Element& e, const PrintContext& ctx) {
//           e.text = formatNumber(ctx.record().number("vlr_tit"), "0.00");
//       });
//   d.addMemo("ppRichText5", {42.863, 30.692, 113.242, 26.723}, instrucoes, Font::arial(8));
//   r.summary.addMemo("ppRichText1", {107.950, 43.127, 85.990, 11.906}, porExtenso,
//                     Font::arial(11)).grow();
//   r.summary.addText("ppLabel33", {1.588, 4.498, 7.408, 85.461}, "Nota Promissória",
//                     Font::arial(16, true), Align::Center).rotate90();
//
// Element references returned by the add* functions stay valid while elements are added to the
// same band (bands keep their elements in a std::deque).

#include "ReportData.h"
#include "ReportFont.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

namespace tolvaro::print {

class PrintContext;
struct Element;

enum class Align { Left, Center, Right };

enum class LineStyle { Solid, Dotted, Dashed, DashDot };

enum class ElementKind { Text, Line, Rect, Image, QrCode };

enum class LineOrientation { Horizontal, Vertical };

// Values the engine supplies itself. PageCount and PageOfPages are filled in after the whole
// report has been paginated, so they are always right (no second pass needs to be asked for).
enum class SystemValue {
    None,
    PageNumber,   // "3"
    PageCount,    // "12"
    PageOfPages,  // "Página 3 de 12"
    PrintDate,    // "05/03/2019"
    PrintDateTime // "05/03/2019 14:07:31"
};

enum class Aggregate { None, Sum, Count };

// Runs immediately before its element prints, once per occurrence (each row for a detail element,
// each page for a page header element). It receives a copy of the element made for this one
// occurrence: it may change text, visibility, font, box or anything else without affecting the
// next occurrence.
using PrintHook = std::function<void(Element&, const PrintContext&)>;

// One printable element. Build elements with Band::add*; adjust them with the chainable setters.
struct Element {
    ElementKind kind = ElementKind::Text;
    QString name; // for lookups (Report::find) and for tests; need not be unique
    QRectF box;   // mm, relative to the band's top-left corner
    bool visible = true;
    PrintHook hook;

    // Text ------------------------------------------------------------------------------------
    QString text;   // fixed text, or the text computed from column/aggregate/system value
    QString column; // data text: the column printed (formatted with `format`)
    QString format; // display format, see formatValue()
    Font font;
    QColor color = Qt::black;
    Align align = Align::Left;
    bool autoWidth = false;     // the box takes the width of the text, anchored by the alignment
    bool wordWrap = false;      // lines break at word boundaries to fit the width
    bool grows = false;         // the box grows downward to fit its lines (pushes what lies below)
    bool rotated = false;       // 90°, reading upward; lines run along the box's height
    bool whole = false;         // never cut at its box (see drawnWhole)
    double shrinkFloorPt = 0;   // above 0: steps down to this size to fit its box (see shrinkToFit)
    int keptLastParagraphs = 0; // these last paragraphs always show (see keepingLast)
    SystemValue system = SystemValue::None;
    Aggregate aggregate = Aggregate::None; // sum/count of `column` over its scope
    int resetGroup = -1; // aggregate scope: group index, or -1 for the band's own group
                         // (group header/footer) or the whole report (any other band)

    // Line and rectangle ----------------------------------------------------------------------
    LineOrientation orientation = LineOrientation::Horizontal;
    double penWidthPt = 0.75;
    LineStyle lineStyle = LineStyle::Solid;
    QColor fill; // rectangle fill; invalid = none

    // Image -----------------------------------------------------------------------------------
    QByteArray imageData; // JPEG, PNG, BMP or SVG bytes; an SVG is drawn as vectors
    QString imageColumn;  // or a blob column holding the image

    // Layout ----------------------------------------------------------------------------------
    bool shiftsWhenAboveGrows = true; // moves down when an element above it grows
    bool stretchesWithBand = false;   // its height grows with the band (frames, vertical rules)

    // Chainable setters.
    Element& withFont(const Font& f) {
        font = f;
        return *this;
    }
    Element& aligned(Align a) {
        align = a;
        return *this;
    }
    Element& withFormat(const QString& displayFormat) {
        format = displayFormat;
        return *this;
    }
    Element& withHook(PrintHook h) {
        hook = std::move(h);
        return *this;
    }
    Element& autoSize() {
        autoWidth = true;
        wordWrap = false;
        return *this;
    }
    Element& wrap(bool on = true) {
        wordWrap = on;
        return *this;
    }
    // Word-wrapped and growing downward to fit all of its lines.
    Element& grow() {
        grows = true;
        wordWrap = true;
        return *this;
    }
    Element& rotate90() {
        rotated = true;
        return *this;
    }
    // A caption drawn whole where it stands: the engine cuts a text at its box only when the text
    // is wider (or taller) than the box, and a caption marked so is never cut, even when its
    // glyphs run a little past the box.
    Element& drawnWhole() {
        whole = true;
        return *this;
    }
    // A text that must not be cut: when it does not fit its box at its font size, the size steps
    // down half a point at a time to `floorPt`; if it still does not fit there, it wraps at that
    // size within the box and only the lines that fall below the box are left out. The box keeps
    // its place and size.
    Element& shrinkToFit(double floorPt = 6.0) {
        shrinkFloorPt = floorPt;
        return *this;
    }
    // A multi-line text whose last `paragraphs` paragraphs (lines of the text, each wrapped) always
    // show: when the whole text does not fit the box, the lines before them are cut so that they
    // still do. A text that fits shows as it is.
    Element& keepingLast(int paragraphs) {
        keptLastParagraphs = paragraphs;
        return *this;
    }
    Element& stretchWithBand() {
        stretchesWithBand = true;
        return *this;
    }
    Element& pinned() {
        shiftsWhenAboveGrows = false;
        return *this;
    }
    Element& hidden(bool on = true) {
        visible = !on;
        return *this;
    }
    Element& resetOnGroup(int groupIndex) {
        resetGroup = groupIndex;
        return *this;
    }
};

// A horizontal strip of the page. Fixed height; it grows when a growing element needs more room
// and moves to the next page as a whole when it does not fit in what is left of the page.
class Band {
public:
    double height = 0; // mm
    bool visible = true;
    bool startOnNewPage = false; // honoured by the summary and by group headers

    std::deque<Element> elements;

    // Fixed text (a label). Single line unless wrap()/grow() is set; cut at its box when it is
    // wider or taller than the box.
    Element& addText(const QString& name, const QRectF& box, const QString& text,
                     const Font& font = {}, Align align = Align::Left);
    // Text of a column of the current row, shown through the display format.
    Element& addData(const QString& name, const QRectF& box, const QString& column,
                     const Font& font = {}, Align align = Align::Left, const QString& format = {});
    // Multi-line text: line breaks and blank lines kept, word wrap; the lines that do not fit
    // whole above the box's lower edge are left out unless grow() is set.
    Element& addMemo(const QString& name, const QRectF& box, const QString& text,
                     const Font& font = {}, Align align = Align::Left);
    // Multi-line text of a column.
    Element& addDataMemo(const QString& name, const QRectF& box, const QString& column,
                         const Font& font = {}, Align align = Align::Left);
    // Running sum / count of a column: in a group footer the group's, elsewhere the report's.
    Element& addSum(const QString& name, const QRectF& box, const QString& column,
                    const Font& font = {}, Align align = Align::Right,
                    const QString& format = QStringLiteral("0.00"));
    Element& addCount(const QString& name, const QRectF& box, const Font& font = {},
                      Align align = Align::Right);
    Element& addSystem(const QString& name, const QRectF& box, SystemValue value,
                       const Font& font = {}, Align align = Align::Left);
    // Rules: a horizontal rule lies along the top edge of its box, a vertical one along its left
    // edge; the stroke (width in points) stays inside the box.
    Element& addHLine(const QString& name, double left, double top, double length,
                      double widthPt = 0.75, LineStyle style = LineStyle::Solid);
    Element& addVLine(const QString& name, double left, double top, double length,
                      double widthPt = 0.75, LineStyle style = LineStyle::Solid);
    // Outline inside the box (pen width in points).
    Element& addRect(const QString& name, const QRectF& box, double penWidthPt = 0.75);
    // Picture stretched to the box without keeping its proportions. For a Qt resource pass
    // readResource(":/path").
    Element& addImage(const QString& name, const QRectF& box, const QByteArray& bytes);
    Element& addDataImage(const QString& name, const QRectF& box, const QString& column);
    // QR code of the text (or of what a hook sets as the text; an empty text draws nothing): a
    // square as large as the box's smaller side, centred in the box, the standard quiet zone of
    // four modules inside that square, error-correction level M.
    Element& addQrCode(const QString& name, const QRectF& box, const QString& text = {});

    Element* find(const QString& name);
    const Element* find(const QString& name) const;

private:
    Element& add(Element e);
};

// Rows that share the key (the value of `keyColumn`) form a group; the group changes when the key
// of the row changes. An outer group's change also restarts every inner group.
struct Group {
    QString keyColumn;
    Band header;
    Band footer;
};

class Report {
public:
    QString documentName = QStringLiteral("Report");
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{6.35, 6.35, 6.35, 6.35}; // mm: left, top, right, bottom
    // Passes the layout asks for (1 or 2). Other engines need a second pass to know the page
    // count before printing "Página 3 de 12"; this one paginates the whole report before drawing
    // and fills page counts in afterwards, so one and two passes print the same pages.
    int passes = 1;
    // Date and time printed by SystemValue::PrintDate/PrintDateTime; the moment of paginate()
    // when unset.
    std::optional<QDateTime> printTime;
    // Columns whose running sums hooks read through PrintContext::sum() without an addSum element.
    QStringList summedColumns;

    Band pageHeader;          // every page, at the top margin
    Band pageFooter;          // every page, ending at the bottom margin
    Band detail;              // once per row
    Band summary;             // once after the last row
    std::deque<Group> groups; // outermost first

    Group& addGroup(const QString& keyColumn);

    QSizeF pageSizeMm() const;      // oriented: A4 landscape is 297 x 210
    QRectF printableAreaMm() const; // inside the margins
    QPageLayout pageLayout() const; // zero margins; the engine positions everything itself

    // First element of that name in any band (page header, groups, detail, summary, footer).
    Element* find(const QString& name);
    const Element* find(const QString& name) const;
};

// The values an element sees while it prints.
class PrintContext {
public:
    virtual ~PrintContext() = default;
    virtual const Record& record() const = 0;
    virtual const DataSource& source() const = 0;
    virtual int pageNumber() const = 0;
    // Sum / count over the element's scope (see Element::resetGroup) up to the current row.
    // Sums are kept for every column that an addSum element names and for Report::summedColumns;
    // asking for another column throws std::logic_error.
    virtual double sum(const QString& column) const = 0;
    virtual int count() const = 0;
    virtual double reportSum(const QString& column) const = 0;
    virtual int reportCount() const = 0;
};

// Bytes of a Qt resource or file; empty when it cannot be read.
QByteArray readResource(const QString& path);

} // namespace tolvaro::print
