/*
 * Builds report layouts. Each Band::add* helper fills an Element of one kind and appends it to the
 * band's deque, returning a reference the caller keeps chaining setters on. The narrower helpers
 * build on the general ones (addData on addText, addSum on addData) and then set their own fields.
 * Report adds groups, derives paper size and printable area from page size, orientation and
 * margins, and finds elements by name across its bands.
 */
#include "Report.h"

#include <QFile>

namespace tolvaro::print {

Element& Band::add(Element e) {
    // Returns the stored element, not the argument; push_back on a deque keeps earlier references
    // valid, so callers may hold several at once.
    elements.push_back(std::move(e));
    return elements.back();
}

Element& Band::addText(const QString& name, const QRectF& box, const QString& text,
                       const Font& font, Align align) {
    Element e;
    e.kind = ElementKind::Text;
    e.name = name;
    e.box = box;
    e.text = text;
    e.font = font;
    e.align = align;
    return add(std::move(e));
}

Element& Band::addData(const QString& name, const QRectF& box, const QString& column,
                       const Font& font, Align align, const QString& format) {
    // The text stays empty here; the element's column supplies it when the report runs.
    Element& e = addText(name, box, {}, font, align);
    e.column = column;
    e.format = format;
    return e;
}

Element& Band::addMemo(const QString& name, const QRectF& box, const QString& text,
                       const Font& font, Align align) {
    // wrap() acts on the element already stored and returns it, so the caller's reference points
    // into the band.
    return addText(name, box, text, font, align).wrap();
}

Element& Band::addDataMemo(const QString& name, const QRectF& box, const QString& column,
                           const Font& font, Align align) {
    return addData(name, box, column, font, align).wrap();
}

Element& Band::addSum(const QString& name, const QRectF& box, const QString& column,
                      const Font& font, Align align, const QString& format) {
    Element& e = addData(name, box, column, font, align, format);
    e.aggregate = Aggregate::Sum;
    return e;
}

Element& Band::addCount(const QString& name, const QRectF& box, const Font& font, Align align) {
    Element& e = addText(name, box, {}, font, align);
    e.aggregate = Aggregate::Count;
    return e;
}

Element& Band::addSystem(const QString& name, const QRectF& box, SystemValue value,
                         const Font& font, Align align) {
    Element& e = addText(name, box, {}, font, align);
    e.system = value;
    return e;
}

Element& Band::addHLine(const QString& name, double left, double top, double length, double widthPt,
                        LineStyle style) {
    Element e;
    e.kind = ElementKind::Line;
    e.name = name;
    e.orientation = LineOrientation::Horizontal;
    // Pen width goes from points to millimetres (72 pt and 25.4 mm per inch): a 1.5 pt rule gets a
    // box about 0.529 mm high.
    e.box = QRectF(left, top, length, widthPt * 25.4 / 72.0);
    e.penWidthPt = widthPt;
    e.lineStyle = style;
    return add(std::move(e));
}

Element& Band::addVLine(const QString& name, double left, double top, double length, double widthPt,
                        LineStyle style) {
    Element e;
    e.kind = ElementKind::Line;
    e.name = name;
    e.orientation = LineOrientation::Vertical;
    // Here the stroke is the width: 0.75 pt becomes about 0.265 mm across.
    e.box = QRectF(left, top, widthPt * 25.4 / 72.0, length);
    e.penWidthPt = widthPt;
    e.lineStyle = style;
    return add(std::move(e));
}

Element& Band::addRect(const QString& name, const QRectF& box, double penWidthPt) {
    Element e;
    e.kind = ElementKind::Rect;
    e.name = name;
    e.box = box;
    e.penWidthPt = penWidthPt;
    return add(std::move(e));
}

Element& Band::addImage(const QString& name, const QRectF& box, const QByteArray& bytes) {
    Element e;
    e.kind = ElementKind::Image;
    e.name = name;
    e.box = box;
    e.imageData = bytes;
    return add(std::move(e));
}

Element& Band::addDataImage(const QString& name, const QRectF& box, const QString& column) {
    Element& e = addImage(name, box, {});
    e.imageColumn = column;
    return e;
}

Element& Band::addQrCode(const QString& name, const QRectF& box, const QString& text) {
    // Built as a text element so the encoded text lives in `text`; only the kind changes
    // afterwards.
    Element& e = addText(name, box, text);
    e.kind = ElementKind::QrCode;
    return e;
}

Element* Band::find(const QString& name) {
    for (Element& e : elements) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

const Element* Band::find(const QString& name) const {
    // The search does not modify the band, so casting away const only lets both overloads share
    // one loop.
    return const_cast<Band*>(this)->find(name);
}

Group& Report::addGroup(const QString& keyColumn) {
    // Header and footer start empty; groups is a deque, so group references returned earlier stay
    // valid.
    groups.push_back(Group{keyColumn, {}, {}});
    return groups.back();
}

QSizeF Report::pageSizeMm() const {
    const QSizeF portrait = QPageSize(pageSize).size(QPageSize::Millimeter);
    // QPageSize reports the portrait size; landscape swaps it, so A4 210 x 297 becomes 297 x 210.
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QRectF Report::printableAreaMm() const {
    const QSizeF size = pageSizeMm();
    // A4 portrait with the default 6.35 mm margins gives (6.35, 6.35, 197.3, 284.3).
    return QRectF(margins.left(), margins.top(), size.width() - margins.left() - margins.right(),
                  size.height() - margins.top() - margins.bottom());
}

QPageLayout Report::pageLayout() const {
    return QPageLayout(QPageSize(pageSize), orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

Element* Report::find(const QString& name) {
    // This order settles which element wins when names repeat: page header, detail, summary, page
    // footer, then each group's header and footer, outermost group first.
    Band* bands[] = {&pageHeader, &detail, &summary, &pageFooter};
    for (Band* band : bands) {
        if (Element* e = band->find(name))
            return e;
    }
    for (Group& g : groups) {
        if (Element* e = g.header.find(name))
            return e;
        if (Element* e = g.footer.find(name))
            return e;
    }
    return nullptr;
}

const Element* Report::find(const QString& name) const {
    return const_cast<Report*>(this)->find(name);
}

QByteArray readResource(const QString& path) {
    QFile file(path);
    // A path that cannot be opened yields an empty array, not an error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace tolvaro::print
