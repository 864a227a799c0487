/*
 * Lays a report's bands out onto pages, either from an in-memory DataSource or from a RowStream
 * read one row at a time through StreamWindow. Paginator::run walks the rows, finds group breaks
 * by key column, and places group footers, group headers, the detail band and finally the summary.
 * place turns each band into a BandInstance through instantiate (texts through layoutText, then
 * applyGrowth) and decides page breaks before emitBand moves it into page coordinates. Page-number
 * texts are recorded as pending and laid out again by resolvePageValues once the numbers are
 * known. When streaming, each finished page goes to a PageSink and leaves memory, so only page
 * numbers can be printed; paginateSpooled collects those pages in a PageSpool.
 */
#include "Paginate.h"

#include "Erro.h"
#include "PageSpool.h"
#include "QrCode.h"
#include "ReportFormat.h"
#include "TextMetrics.h"

#include <QHash>

#include <algorithm>
#include <deque>
#include <limits>
#include <stdexcept>

namespace tolvaro::print {

namespace {

// Tolerance for comparing positions and heights in millimetres: used for growth, overflow,
// page-body and element-adjacency tests.
constexpr double kEpsilonMm = 1e-6;
// How far a line may reach past its frame and still count as fitting it (measuring noise).
constexpr double kFitToleranceMm = 1e-3;

// Running sums and counts of one scope (a group or the whole report).
struct Accumulator {
    // One entry per summed column, at the index m_sumIndex gives it; count is the number of rows
    // accumulated since the last reset.
    std::vector<double> sums;
    int count = 0;

    // Sizes the sums to the number of summed columns and zeroes everything; group accumulators are
    // reset this way at each break of their group.
    void reset(size_t columns) {
        sums.assign(columns, 0.0);
        count = 0;
    }
};

// How an operation takes part in the band's growth.
struct OpLayout {
    double growth = 0;      // how much its own box grew
    bool shifts = true;     // Element::shiftsWhenAboveGrows
    bool stretches = false; // Element::stretchesWithBand
};

// A band laid out at the top of an imaginary page: op boxes relative to the band's top-left.
struct BandInstance {
    // The band's design height, raised by applyGrowth when any element grew.
    double height = 0;
    std::vector<DrawOp> ops;
    std::vector<OpLayout> layout; // parallel to ops
    // Texts whose content depends on the page number or page count, completed after pagination.
    std::vector<std::pair<size_t, Element>> pageValues;
};

// Every DrawOp alternative has a box member; a reference is returned so callers can move or resize
// the box in place.
QRectF& boxOf(DrawOp& op) {
    return std::visit([](auto& o) -> QRectF& { return o.box; }, op);
}

// Each CR, LF or CRLF ends a paragraph, so "a\r\nb\n" gives "a", "b" and "": a trailing break
// leaves an empty last paragraph, and empty text gives one empty paragraph.
QStringList splitParagraphs(const QString& text) {
    QStringList paragraphs;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            paragraphs << current;
            current.clear();
            // A CR directly followed by LF counts as a single break.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            current += c;
        }
    }
    paragraphs << current;
    return paragraphs;
}

// The paragraphs of `text` broken into lines: at word boundaries to fit `width` when `wrap`, as
// they stand otherwise. One list of lines per paragraph.
std::vector<QStringList> breakParagraphs(const QStringList& paragraphs, const Font& font, bool wrap,
                                         double width, TextMetrics& metrics) {
    // Without wrapping, each paragraph stays one line even when it is wider than the frame.
    std::vector<QStringList> broken;
    broken.reserve(static_cast<size_t>(paragraphs.size()));
    for (const QString& paragraph : paragraphs)
        broken.push_back(wrap ? metrics.wrap(font, paragraph, width) : QStringList{paragraph});
    return broken;
}

// Flattens paragraphs [from, to) into one list of lines; `to` is clamped to the paragraph count,
// and a `from` past the end yields no lines.
QStringList joined(const std::vector<QStringList>& broken, size_t from = 0,
                   size_t to = std::numeric_limits<size_t>::max()) {
    QStringList lines;
    for (size_t i = from; i < std::min(to, broken.size()); ++i)
        lines << broken[i];
    return lines;
}

// Line widths are compared with kFitToleranceMm of slack, so a line that overshoots only by
// measuring noise still counts as fitting.
bool widerThan(const QStringList& lines, const Font& font, double width, TextMetrics& metrics) {
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return metrics.widthMm(font, line) > width + kFitToleranceMm;
    });
}

// All lines within the frame: none wider, and all of them above its lower edge (a single line
// counts as fitting in height, as the first line always shows).
bool fitsFrame(const QStringList& lines, const Font& font, QSizeF frame, TextMetrics& metrics) {
    // Height is only tested with two or more lines: 3 lines of 4.5 mm need 13.5 mm and so fail a
    // 13 mm frame.
    if (lines.size() > 1 &&
        lines.size() * metrics.lineHeightMm(font) > frame.height() + kFitToleranceMm)
        return false;
    return !widerThan(lines, font, frame.width(), metrics);
}

// Sizes tried by a text that shrinks to fit: half a point less each time, down to the floor.
std::vector<double> smallerSizes(double sizePt, double floorPt) {
    // Example: size 10 with floor 8.2 gives 9.5, 9, 8.5, then 8.2; with floor 9 it gives 9.5, then
    // 9 once. A floor at or above the size gives no sizes.
    std::vector<double> sizes;
    for (double pt = sizePt - 0.5; pt > floorPt + 1e-9; pt -= 0.5)
        sizes.push_back(pt);
    if (floorPt < sizePt - 1e-9)
        sizes.push_back(floorPt);
    return sizes;
}

// Lines of a text whose last `kept` paragraphs must show: the lines before them are cut so that
// those paragraphs fill the last lines of the frame.
QStringList keepingLastParagraphs(const std::vector<QStringList>& broken, int kept,
                                  qsizetype capacity) {
    // When `kept` exceeds the number of paragraphs, the tail is the whole text and the head is
    // empty.
    const size_t tailStart = broken.size() - std::min(broken.size(), static_cast<size_t>(kept));
    const QStringList tail = joined(broken, tailStart);
    const QStringList head = joined(broken, 0, tailStart);
    // If the kept paragraphs alone overflow, only their first `capacity` lines show. Otherwise the
    // head is cut to the space left: with capacity 5, a 6-line head and a 2-line tail give 3 head
    // lines and then the tail.
    if (tail.size() >= capacity)
        return tail.mid(0, capacity);
    return head.mid(0, capacity - tail.size()) + tail;
}

// Fills op.lines (and op.font, op.clipped) from `text` following the element's wrap, auto-width,
// growth, shrink and kept-paragraph settings, and returns how much the box grew downward.
double layoutText(TextOp& op, const QString& text, const Element& e, TextMetrics& metrics) {
    // A rotated text runs along the box's height, so the frame's width and height are swapped, and
    // auto-width does not apply to it.
    const bool autoWidth = e.autoWidth && !e.rotated;
    double frameWidth = e.rotated ? op.box.height() : op.box.width();
    double frameHeight = e.rotated ? op.box.width() : op.box.height();
    const QStringList paragraphs = splitParagraphs(text);

    Font font = e.font;
    // An auto-width text never wraps, since its box is later made as wide as its longest line.
    bool wrap = e.wordWrap && !autoWidth;
    std::vector<QStringList> broken = breakParagraphs(paragraphs, font, wrap, frameWidth, metrics);
    // Shrinking needs a floor above zero and is off for auto-width and growing texts, which change
    // their box instead.
    const bool shrinks = e.shrinkFloorPt > 0 && !autoWidth && !e.grows;
    // Sizes are tried from largest to smallest; the paragraphs are broken again at each size
    // because wrap points depend on the font size.
    if (shrinks && !fitsFrame(joined(broken), font, {frameWidth, frameHeight}, metrics)) {
        bool fitted = false;
        for (const double pt : smallerSizes(e.font.sizePt, e.shrinkFloorPt)) {
            font.sizePt = pt;
            broken = breakParagraphs(paragraphs, font, wrap, frameWidth, metrics);
            fitted = fitsFrame(joined(broken), font, {frameWidth, frameHeight}, metrics);
            if (fitted)
                break;
        }
        // When no size fits, the font stays at the last size tried (the floor, or the element's
        // own size when the floor is not below it), and a text that was not wrapping is wrapped as
        // a last resort.
        if (!fitted && !wrap) {
            // At the floor: the text wraps within the box.
            wrap = true;
            broken = breakParagraphs(paragraphs, font, wrap, frameWidth, metrics);
        }
    }
    // The op keeps the size actually chosen, so drawing uses the same metrics the lines were
    // broken with.
    op.font = font;
    const double lineHeight = metrics.lineHeightMm(font);
    QStringList lines = joined(broken);

    // The box takes the width of the widest line. Right alignment keeps the right edge, centre
    // alignment keeps the centre, and any other keeps the left edge. Both anchors are read before
    // setWidth, which keeps the left edge.
    if (autoWidth) {
        double width = 0;
        for (const QString& line : lines)
            width = std::max(width, metrics.widthMm(font, line));
        const double right = op.box.right();
        const double centre = op.box.center().x();
        op.box.setWidth(width);
        if (e.align == Align::Right)
            op.box.moveRight(right);
        else if (e.align == Align::Center)
            op.box.moveLeft(centre - width / 2);
        frameWidth = width;
    }

    double growth = 0;
    // A growing text only gets taller, never shorter, and a rotated one never grows. Example: 3
    // lines of 4 mm in a 10 mm frame grow the box by 2 mm.
    if (e.grows && !e.rotated) {
        const double needed = lines.size() * lineHeight;
        if (needed > frameHeight + kEpsilonMm) {
            growth = needed - frameHeight;
            op.box.setHeight(op.box.height() + growth);
            frameHeight += growth;
        }
    }

    // Lines that fit whole; the first line always shows.
    const qsizetype capacity =
        std::max<qsizetype>(1, static_cast<qsizetype>((frameHeight + 1e-4) / lineHeight));
    // The kept paragraphs are moved into view only when the lines overflow; keepingLastParagraphs
    // already returns no more than `capacity` lines, so the cut below changes nothing in that
    // case.
    if (e.keptLastParagraphs > 0 && lines.size() > capacity)
        lines = keepingLastParagraphs(broken, e.keptLastParagraphs, capacity);
    lines = lines.mid(0, capacity);

    op.lines.clear();
    op.lines.reserve(static_cast<size_t>(lines.size()));
    // Line rectangles are relative to the op box's top-left corner: line i starts at i times the
    // line height and spans the full frame width.
    for (qsizetype i = 0; i < lines.size(); ++i)
        op.lines.push_back(
            TextLine{lines.at(i), QRectF(0, i * lineHeight, frameWidth, lineHeight)});
    // A text is cut at its box only where it does not fit it; a caption drawn whole never is.
    op.clipped =
        !e.whole && !lines.isEmpty() &&
        (lineHeight > frameHeight + kFitToleranceMm || widerThan(lines, font, frameWidth, metrics));
    // The growth returned becomes OpLayout::growth, which applyGrowth uses to push later elements
    // down.
    return growth;
}

// Sniffs the first 512 bytes after trimming; after an XML declaration, "<svg" is looked for in the
// first 4096 bytes.
bool looksLikeSvg(const QByteArray& bytes) {
    const QByteArray head = bytes.left(512).trimmed();
    return head.startsWith("<?xml") ? bytes.left(4096).contains("<svg") : head.startsWith("<svg");
}

// The rows of a RowStream as pagination looks at them: the current row and the one before it
// (group footers print with the last row of their group). Rows are numbered from 0 in the order
// they were read; rowCount() is the number read so far.
class StreamWindow : public DataSource {
public:
    // Built from the last column to the first, so when two names differ only in case the earlier
    // column keeps the entry; lookups are case-insensitive.
    explicit StreamWindow(RowStream& rows) : m_rows(rows), m_columns(rows.columns()) {
        for (qsizetype i = m_columns.size() - 1; i >= 0; --i)
            m_index.insert(m_columns.at(i).toLower(), static_cast<int>(i)); // first one wins
    }

    // Reads on up to `row`; false when the stream ends before it.
    bool reach(int row) {
        // Row r is kept in slot r % 2, so only the current row and the one before it survive.
        while (m_read <= row) {
            QVariantList& slot = m_slots[m_read % 2];
            slot.clear();
            if (!m_rows.next(slot))
                return false;
            // Short rows are padded with null values up to the column count, so value() never
            // reads past a row for a known column.
            while (slot.size() < m_columns.size())
                slot << QVariant();
            ++m_read;
        }
        return true;
    }

    // Counts rows read so far, not the stream's total.
    int rowCount() const override { return m_read; }
    int columnIndex(const QString& name) const override {
        return m_index.value(name.toLower(), -1);
    }
    QVariant value(int row, int column) const override {
        // Rows older than the previous one have been overwritten and read as null, as do rows not
        // yet read.
        if (row < 0 || row >= m_read || row < m_read - 2 || column < 0)
            return {};
        const QVariantList& slot = m_slots[row % 2];
        return column < slot.size() ? slot.at(column) : QVariant();
    }
    using DataSource::value;

private:
    RowStream& m_rows;
    QStringList m_columns;
    QHash<QString, int> m_index;
    QVariantList m_slots[2];
    int m_read = 0;
};

class Paginator;

// The PrintContext handed to element hooks. Scope is a group index, or -1 for the whole report,
// which accumulator() maps to the report accumulator.
class Context : public PrintContext {
public:
    // Built as a temporary for a single hook call in instantiate, it keeps references to the
    // paginator and the record.
    Context(const Paginator& p, const Record& record, int scope)
        : m_p(p), m_record(record), m_scope(scope) {}

    const Record& record() const override { return m_record; }
    const DataSource& source() const override;
    int pageNumber() const override;
    double sum(const QString& column) const override;
    int count() const override;
    double reportSum(const QString& column) const override;
    int reportCount() const override;

private:
    const Paginator& m_p;
    const Record& m_record;
    int m_scope;
};

class Paginator {
public:
    // Without a window or sink, every page stays in m_out.pages until run returns.
    Paginator(const Report& report, const DataSource& data) : m_report(report), m_data(data) {}
    // Streaming: rows from `window`, each finished page handed to `sink`.
    Paginator(const Report& report, StreamWindow& window, PageSink& sink)
        : m_report(report), m_data(window), m_window(&window), m_sink(&sink) {}

    RenderedReport run();

    const DataSource& data() const { return m_data; }
    // The 1-based number of the page in progress once startPage has run; when streaming,
    // m_out.pages holds only that page.
    int pageNumber() const { return m_pagesHandedOver + static_cast<int>(m_out.pages.size()); }
    // Any scope outside the group range, such as -1, selects the report-wide accumulator.
    const Accumulator& accumulator(int scope) const {
        return scope >= 0 && scope < static_cast<int>(m_groupAcc.size())
                   ? m_groupAcc[static_cast<size_t>(scope)]
                   : m_reportAcc;
    }
    // Column names are matched case-insensitively; asking for a column collectSums did not
    // register throws std::logic_error rather than returning zero.
    double sumOf(const QString& column, int scope) const {
        const auto it = m_sumIndex.constFind(column.toLower());
        if (it == m_sumIndex.cend())
            throw std::logic_error("column not summed by this report: " + column.toStdString());
        return accumulator(scope).sums[static_cast<size_t>(*it)];
    }

private:
    bool hasRow(int row);
    void refusePageCountWhenStreaming() const;
    void checkColumns() const;
    void collectSums();
    void accumulate(int row);
    QString elementText(const Element& e, const Record& record, int scope) const;
    BandInstance instantiate(const Band& band, const Record& record, int scope);
    void appendOp(BandInstance& inst, const Element& e, const QString& text, const Record& record);
    static void applyGrowth(BandInstance& inst, double bandHeight);
    std::optional<ImageOp> imageFor(const Element& e, const Record& record);
    void place(const Band& band, const Record& record, int scope, bool forceNewPage = false);
    bool pageHasBody() const;
    bool overflows(double height) const;
    static bool hasHooks(const Band& band);
    void startPage(const Record& record);
    void finishPage();
    void emitBand(BandInstance& inst, double top);
    void resolvePageValues(int pages);
    QString systemText(SystemValue value, int page, int pages) const;

    const Report& m_report;
    const DataSource& m_data;
    StreamWindow* m_window = nullptr;
    PageSink* m_sink = nullptr;
    int m_pagesHandedOver = 0;
    TextMetrics m_metrics;
    RenderedReport m_out;
    QDateTime m_printTime;

    QHash<QString, int> m_sumIndex; // lower-case column -> index in Accumulator::sums
    // -1 for a summed column the data does not have; accumulate adds 0 for it.
    std::vector<int> m_sumColumns;  // data column index of each summed column
    std::vector<Accumulator> m_groupAcc;
    Accumulator m_reportAcc;

    struct CachedImage {
        QByteArray bytes; // keeps the data alive so its address identifies it
        QImage image;
    };
    // Decoded pictures identified by the address of their bytes; imageFor keeps the 16 most
    // recent.
    std::deque<CachedImage> m_images;

    struct PendingPageValue {
        size_t page;
        size_t op;
        Element element;
    };
    // page is an absolute 0-based index that counts pages already handed to the sink; op is an
    // index into that page's ops.
    std::vector<PendingPageValue> m_pageValues;

    // m_area is the printable area, m_y the next free height on the page, m_bodyTop the height
    // just below the page header, and m_footerTop where the page footer begins.
    QRectF m_area;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_footerTop = 0;
    // The record of the last band placed; finishPage prints the page footer with it.
    Record m_lastRecord;
};

const DataSource& Context::source() const {
    return m_p.data();
}
int Context::pageNumber() const {
    return m_p.pageNumber();
}
double Context::sum(const QString& column) const {
    return m_p.sumOf(column, m_scope);
}
int Context::count() const {
    return m_p.accumulator(m_scope).count;
}
double Context::reportSum(const QString& column) const {
    return m_p.sumOf(column, -1);
}
int Context::reportCount() const {
    return m_p.accumulator(-1).count;
}

RenderedReport Paginator::run() {
    // Checked before any row is read, so an unsupported streamed report fails at once.
    refusePageCountWhenStreaming();
    // When streaming, this reads the first row, so checkColumns sees a row count of 1 and runs its
    // checks; with no rows at all it does nothing.
    const bool anyRow = hasRow(0);
    checkColumns();
    collectSums();
    m_printTime = m_report.printTime.value_or(QDateTime::currentDateTime());
    m_area = m_report.printableAreaMm();
    m_out.documentName = m_report.documentName;
    m_out.pageSize = m_report.pageSize;
    m_out.orientation = m_report.orientation;
    m_out.sizeMm = m_report.pageSizeMm();

    const int groupCount = static_cast<int>(m_report.groups.size());
    // The first page opens before the loop, its header printed with row 0, or with an empty record
    // when there are no rows.
    startPage(anyRow ? Record(&m_data, 0) : Record());

    std::vector<QVariant> keys(static_cast<size_t>(groupCount));
    Record previous;
    for (int row = 0; hasRow(row); ++row) {
        const Record record(&m_data, row);
        // Row 0 counts as a break at level 0, so every group header prints. Otherwise the first
        // group whose key changed sets the level and every inner group breaks too: with groups
        // region and city, a new city in the same region gives level 1.
        int breakLevel = row == 0 ? 0 : groupCount;
        for (int g = 0; row > 0 && g < groupCount; ++g) {
            const QString& key = m_report.groups[static_cast<size_t>(g)].keyColumn;
            if (record.value(key) != keys[static_cast<size_t>(g)]) {
                breakLevel = g;
                break;
            }
        }
        // Footers close the groups that just ended, innermost first, with the previous record,
        // since it is the last row of those groups.
        if (row > 0) {
            for (int g = groupCount - 1; g >= breakLevel; --g)
                place(m_report.groups[static_cast<size_t>(g)].footer, previous, g);
        }
        // Headers open outermost first; each group's accumulator is reset before its header, and
        // rows are accumulated only after it, so a header sees a count of 0 for its group.
        for (int g = breakLevel; g < groupCount; ++g) {
            const Group& group = m_report.groups[static_cast<size_t>(g)];
            keys[static_cast<size_t>(g)] = record.value(group.keyColumn);
            m_groupAcc[static_cast<size_t>(g)].reset(m_sumColumns.size());
            place(group.header, record, g, group.header.startOnNewPage);
        }
        // Accumulated before the detail band, so a detail showing a sum gets a running total that
        // includes its own row.
        accumulate(row);
        place(m_report.detail, record, -1);
        previous = record;
    }
    // An empty previous record means there were no rows, and then no group footer prints.
    if (!previous.isEmpty()) {
        for (int g = groupCount - 1; g >= 0; --g)
            place(m_report.groups[static_cast<size_t>(g)].footer, previous, g);
    }
    // The summary is always placed, even without rows; place skips it when it has no elements and
    // no height.
    place(m_report.summary, previous, -1, m_report.summary.startOnNewPage);
    finishPage();
    // With the full page count now known, pending page values are filled in; when streaming,
    // finishPage has already resolved and cleared them.
    resolvePageValues(pageNumber());
    return std::move(m_out);
}

bool Paginator::hasRow(int row) {
    return m_window ? m_window->reach(row) : row < m_data.rowCount();
}

// A streamed page leaves memory before the total is known, so any band element showing the page
// count, alone or as "page of pages", makes the run throw std::logic_error.
void Paginator::refusePageCountWhenStreaming() const {
    if (!m_sink)
        return;
    auto countsPages = [](const Band& band) {
        return std::any_of(band.elements.begin(), band.elements.end(), [](const Element& e) {
            return e.system == SystemValue::PageCount || e.system == SystemValue::PageOfPages;
        });
    };
    bool counts = countsPages(m_report.pageHeader) || countsPages(m_report.pageFooter) ||
                  countsPages(m_report.detail) || countsPages(m_report.summary);
    for (const Group& g : m_report.groups)
        counts = counts || countsPages(g.header) || countsPages(g.footer);
    if (counts)
        throw std::logic_error("a report streamed page by page cannot print its page count: " +
                               m_report.documentName.toStdString());
}

// Skipped when there are no rows; an empty column name means the element uses no column and is
// allowed.
void Paginator::checkColumns() const {
    if (m_data.rowCount() == 0)
        return;
    auto require = [this](const QString& column) {
        if (!column.isEmpty() && !m_data.hasColumn(column))
            throw ErroAplicacao(QStringLiteral("O relatório \"%1\" usa a coluna \"%2\", que os "
                                               "dados não trazem.")
                                    .arg(m_report.documentName, column));
    };
    auto requireBand = [&require](const Band& band) {
        for (const Element& e : band.elements) {
            require(e.column);
            require(e.imageColumn);
        }
    };
    requireBand(m_report.pageHeader);
    requireBand(m_report.pageFooter);
    requireBand(m_report.detail);
    requireBand(m_report.summary);
    for (const Group& g : m_report.groups) {
        require(g.keyColumn);
        requireBand(g.header);
        requireBand(g.footer);
    }
    for (const QString& column : m_report.summedColumns)
        require(column);
}

// Each distinct column, compared case-insensitively, that is summed by an element or listed in
// summedColumns gets one index, the first time it is seen.
void Paginator::collectSums() {
    auto add = [this](const QString& column) {
        const QString key = column.toLower();
        if (column.isEmpty() || m_sumIndex.contains(key))
            return;
        m_sumIndex.insert(key, static_cast<int>(m_sumColumns.size()));
        // columnIndex yields -1 when the data lacks the column (for example with no rows), and
        // accumulate then adds 0.
        m_sumColumns.push_back(m_data.columnIndex(column));
    };
    auto addBand = [&add](const Band& band) {
        for (const Element& e : band.elements) {
            if (e.aggregate == Aggregate::Sum)
                add(e.column);
        }
    };
    addBand(m_report.pageHeader);
    addBand(m_report.pageFooter);
    addBand(m_report.detail);
    addBand(m_report.summary);
    for (const Group& g : m_report.groups) {
        addBand(g.header);
        addBand(g.footer);
    }
    for (const QString& column : m_report.summedColumns)
        add(column);
    m_groupAcc.resize(m_report.groups.size());
    for (Accumulator& acc : m_groupAcc)
        acc.reset(m_sumColumns.size());
    m_reportAcc.reset(m_sumColumns.size());
}

// Each row is added to the report accumulator and to every group accumulator; because a group's
// accumulator is reset when the group breaks, it holds only that group's rows. A value that does
// not convert to a number adds 0.
void Paginator::accumulate(int row) {
    for (size_t i = 0; i < m_sumColumns.size(); ++i) {
        const double value =
            m_sumColumns[i] >= 0 ? m_data.value(row, m_sumColumns[i]).toDouble() : 0.0;
        m_reportAcc.sums[i] += value;
        for (Accumulator& acc : m_groupAcc)
            acc.sums[i] += value;
    }
    ++m_reportAcc.count;
    for (Accumulator& acc : m_groupAcc)
        ++acc.count;
}

// Priority: an aggregate first, then a system value, then a column value, then the literal text.
// Only text and QR code elements have text.
QString Paginator::elementText(const Element& e, const Record& record, int scope) const {
    if (e.kind != ElementKind::Text && e.kind != ElementKind::QrCode)
        return {};
    // A reset group overrides the band's scope: a detail element with reset group 0 shows the
    // totals of the outermost group.
    const int elementScope = e.resetGroup >= 0 ? e.resetGroup : scope;
    switch (e.aggregate) {
    case Aggregate::Sum:
        return formatValue(sumOf(e.column, elementScope), e.format);
    case Aggregate::Count:
        return formatValue(accumulator(elementScope).count, e.format);
    case Aggregate::None:
        break;
    }
    switch (e.system) {
    case SystemValue::PrintDate:
        return formatDate(m_printTime.date());
    case SystemValue::PrintDateTime:
        return formatValue(m_printTime.date()) + u' ' +
               m_printTime.time().toString(QStringLiteral("HH:mm:ss"));
    case SystemValue::PageNumber:
    case SystemValue::PageCount:
    case SystemValue::PageOfPages:
        // Left empty here; emitBand records the element and resolvePageValues lays it out with the
        // number.
        return {}; // filled in once the page count is known
    case SystemValue::None:
        break;
    }
    if (!e.column.isEmpty())
        return formatValue(record.value(e.column), e.format);
    return e.text;
}

// An image column, when named, takes precedence over the element's embedded bytes; no bytes means
// no op, so the element draws nothing.
std::optional<ImageOp> Paginator::imageFor(const Element& e, const Record& record) {
    const QByteArray bytes =
        e.imageColumn.isEmpty() ? e.imageData : record.value(e.imageColumn).toByteArray();
    if (bytes.isEmpty())
        return std::nullopt;
    ImageOp op;
    op.name = e.name;
    op.box = e.box;
    // SVG bytes are passed through as they are: not decoded here and not cached.
    if (looksLikeSvg(bytes)) {
        op.svg = bytes;
        return op;
    }
    // The same picture on every row or page is decoded once (and, sharing its cache key, is
    // embedded once in a PDF).
    for (const CachedImage& cached : m_images) {
        if (cached.bytes.constData() == bytes.constData() && cached.bytes.size() == bytes.size()) {
            op.image = cached.image;
            return op;
        }
    }
    // Bytes that do not decode to an image produce no op.
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return std::nullopt;
    m_images.push_back(CachedImage{bytes, image});
    // The oldest entry is dropped once more than 16 are held.
    if (m_images.size() > 16)
        m_images.pop_front();
    op.image = image;
    return op;
}

// Every op pushed is followed by its OpLayout, keeping ops and layout parallel; the early returns
// for an empty QR code or a missing image push neither.
void Paginator::appendOp(BandInstance& inst, const Element& e, const QString& text,
                         const Record& record) {
    OpLayout layout{0, e.shiftsWhenAboveGrows, e.stretchesWithBand};
    switch (e.kind) {
    case ElementKind::Text: {
        TextOp op;
        op.name = e.name;
        op.box = e.box;
        op.font = e.font;
        op.color = e.color;
        op.align = e.align;
        op.rotated = e.rotated;
        layout.growth = layoutText(op, text, e, m_metrics);
        // Page-numbered texts are laid out now with empty text; their op index is remembered so
        // the text can be laid out again once the number is known.
        if (e.system == SystemValue::PageNumber || e.system == SystemValue::PageCount ||
            e.system == SystemValue::PageOfPages)
            inst.pageValues.emplace_back(inst.ops.size(), e);
        inst.ops.emplace_back(std::move(op));
        break;
    }
    case ElementKind::Line: {
        LineOp op;
        op.name = e.name;
        op.box = e.box;
        op.widthPt = e.penWidthPt;
        op.style = e.lineStyle;
        inst.ops.emplace_back(std::move(op));
        break;
    }
    case ElementKind::Rect:
        inst.ops.emplace_back(RectOp{e.name, e.box, e.penWidthPt, e.fill});
        break;
    // The code is a square whose side is the box's smaller dimension, centred in the box, drawn
    // without smoothing; an empty text produces no code.
    case ElementKind::QrCode: {
        if (text.isEmpty())
            return;
        const QrCode code = makeQrCode(text.toUtf8());
        ImageOp op;
        op.name = e.name;
        const double side = std::min(e.box.width(), e.box.height());
        op.box = QRectF(e.box.center().x() - side / 2, e.box.center().y() - side / 2, side, side);
        op.image = code.image;
        op.smooth = false;
        op.code = text;
        inst.ops.emplace_back(std::move(op));
        break;
    }
    case ElementKind::Image: {
        std::optional<ImageOp> op = imageFor(e, record);
        if (!op)
            return;
        inst.ops.emplace_back(std::move(*op));
        break;
    }
    }
    inst.layout.push_back(layout);
}

// A growing element pushes down every element that starts below its original lower edge, and the
// band grows by as much as the lowest edge moved; frames and rules that stretch with the band
// follow the band's growth.
void Paginator::applyGrowth(BandInstance& inst, double bandHeight) {
    const size_t n = inst.ops.size();
    // Each box minus its own growth gives the element's height before growth, keeping any width
    // change layoutText made.
    std::vector<QRectF> original(n);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) {
        original[i] = boxOf(inst.ops[i]);
        original[i].setHeight(original[i].height() - inst.layout[i].growth);
        order[i] = i;
    }
    // Ordered by original top so every element is handled after the elements above it; the stable
    // sort keeps design order for equal tops.
    std::stable_sort(order.begin(), order.end(), [&original](size_t a, size_t b) {
        return original[a].top() < original[b].top();
    });

    std::vector<double> shift(n, 0.0);
    double bandGrowth = 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = order[k];
        // An element moves down by the largest shift plus growth among elements ending at or above
        // its top. Example: A at 0–5 grows 3, so B at 5 and C at 10 both move 3 and the band grows
        // 3. Elements that overlap vertically do not push each other.
        if (inst.layout[i].shifts) {
            for (size_t m = 0; m < k; ++m) {
                const size_t j = order[m];
                const double pushed = shift[j] + inst.layout[j].growth;
                if (pushed > 0 && original[j].bottom() <= original[i].top() + kEpsilonMm)
                    shift[i] = std::max(shift[i], pushed);
            }
        }
        // The band grows by the largest downward move of any element's lower edge, whether or not
        // that element shifts.
        bandGrowth = std::max(bandGrowth, shift[i] + inst.layout[i].growth);
    }
    inst.height = bandHeight + bandGrowth;
    for (size_t i = 0; i < n; ++i) {
        QRectF& box = boxOf(inst.ops[i]);
        box.translate(0, shift[i]);
        // Stretching elements take the band's whole growth, after their own shift.
        if (inst.layout[i].stretches)
            box.setHeight(box.height() + bandGrowth);
    }
}

BandInstance Paginator::instantiate(const Band& band, const Record& record, int scope) {
    BandInstance inst;
    inst.height = band.height;
    inst.ops.reserve(band.elements.size());
    inst.layout.reserve(band.elements.size());
    // Text is worked out for every element, visible or not, so a hook receives it even on an
    // invisible element.
    for (const Element& original : band.elements) {
        const QString text = elementText(original, record, scope);
        // Without a hook, only visible elements produce ops.
        if (!original.hook) {
            if (original.visible)
                appendOp(inst, original, text, record);
            continue;
        }
        // A hook works on a copy, so the band's design stays unchanged between rows; it may change
        // the text, visibility or any other setting, and visibility is checked after it runs.
        Element copy = original;
        copy.text = text;
        copy.column.clear(); // the text above already holds the column's value
        copy.hook(copy,
                  Context(*this, record, original.resetGroup >= 0 ? original.resetGroup : scope));
        if (copy.visible)
            appendOp(inst, copy, copy.text, record);
    }
    // Growth is applied only when at least one element grew.
    if (std::any_of(inst.layout.begin(), inst.layout.end(),
                    [](const OpLayout& l) { return l.growth > 0; }))
        applyGrowth(inst, band.height);
    return inst;
}

// The footer's design height is reserved from the bottom of the printable area; the header is
// printed with the given record in report scope.
void Paginator::startPage(const Record& record) {
    m_out.pages.emplace_back();
    m_y = m_area.top();
    m_footerTop = m_area.bottom() - (m_report.pageFooter.visible ? m_report.pageFooter.height : 0);
    if (m_report.pageHeader.visible) {
        BandInstance header = instantiate(m_report.pageHeader, record, -1);
        emitBand(header, m_y);
        m_y += header.height;
    }
    m_bodyTop = m_y;
}

void Paginator::finishPage() {
    if (m_report.pageFooter.visible) {
        // The footer uses the record of the last band placed on this page.
        BandInstance footer = instantiate(m_report.pageFooter, m_lastRecord, -1);
        emitBand(footer, m_footerTop);
    }
    if (m_sink) {
        // -1 stands in for the page count, which a streamed report is refused from printing.
        resolvePageValues(-1); // page numbers only: no page count when streaming
        // The finished page leaves m_out.pages, so only the page in progress is ever held;
        // m_pagesHandedOver keeps page numbering going.
        m_sink->addPage(std::move(m_out.pages.back()));
        m_out.pages.pop_back();
        ++m_pagesHandedOver;
    }
}

// True once anything has been placed below the page header.
bool Paginator::pageHasBody() const {
    return m_y > m_bodyTop + kEpsilonMm;
}

// Measured against the top of the page footer, not the bottom of the page.
bool Paginator::overflows(double height) const {
    return m_y + height > m_footerTop + kEpsilonMm;
}

bool Paginator::hasHooks(const Band& band) {
    return std::any_of(band.elements.begin(), band.elements.end(),
                       [](const Element& e) { return static_cast<bool>(e.hook); });
}

// The page break is decided on the band's design height before its hooks run, so that a hook
// sees the page the band really prints on. Only when growth alone pushes the band past the end
// of the page is it laid out again on the next page (its hooks then run a second time, with the
// new page number).
void Paginator::place(const Band& band, const Record& record, int scope, bool forceNewPage) {
    if (!band.visible)
        return;
    if (band.elements.empty() && band.height <= kEpsilonMm)
        return; // an empty zero-height band (the usual unused summary) takes no room at all
    // A band of no design height may turn out empty; it asks for its new page only once it is
    // known to print something.
    const bool breakFirst = band.height > kEpsilonMm;
    // A break needs a page that already has a body, so a band taller than a whole page prints on a
    // fresh page rather than breaking again and again.
    if (breakFirst && pageHasBody() && (forceNewPage || overflows(band.height))) {
        finishPage();
        startPage(record);
    }
    BandInstance inst = instantiate(band, record, scope);
    // A band whose hooks hid everything, with no design height, takes no room.
    if (inst.ops.empty() && inst.height <= kEpsilonMm)
        return;
    // The second test covers a zero-height band that must start a new page and a band whose growth
    // alone no longer fits.
    if (pageHasBody() && ((forceNewPage && !breakFirst) || overflows(inst.height))) {
        finishPage();
        startPage(record);
        // Without hooks the layout does not depend on the page, so the existing instance is
        // reused.
        if (hasHooks(band))
            inst = instantiate(band, record, scope);
    }
    emitBand(inst, m_y);
    m_y += inst.height;
    // Remembered for the page footer of the page this band lands on.
    m_lastRecord = record;
}

void Paginator::emitBand(BandInstance& inst, double top) {
    Page& page = m_out.pages.back();
    const size_t firstOp = page.ops.size();
    // Band-relative boxes become page coordinates: the printable area's left edge and the band's
    // top.
    const QPointF offset(m_area.left(), top);
    for (DrawOp& op : inst.ops) {
        boxOf(op).translate(offset);
        if (LineOp* line = std::get_if<LineOp>(&op)) {
            // Pen width in points is converted to millimetres and halved (1 pt gives about 0.18
            // mm). The line runs along the box's longer side, inset by that half so the stroke
            // lies inside the box's top or left edge.
            const double half = line->widthPt * 25.4 / 72.0 / 2.0;
            const QRectF& b = line->box;
            line->line = b.width() >= b.height()
                             ? QLineF(b.left(), b.top() + half, b.right(), b.top() + half)
                             : QLineF(b.left() + half, b.top(), b.left() + half, b.bottom());
        }
        page.ops.push_back(std::move(op));
    }
    // Boxes are captured after translation, so a later layout happens in page coordinates; op
    // indexes are offset by the ops already on the page.
    for (auto& [index, element] : inst.pageValues) {
        element.box = boxOf(page.ops[firstOp + index]);
        m_pageValues.push_back(PendingPageValue{static_cast<size_t>(pageNumber() - 1),
                                                firstOp + index, std::move(element)});
    }
}

QString Paginator::systemText(SystemValue value, int page, int pages) const {
    switch (value) {
    case SystemValue::PageNumber:
        return QString::number(page);
    case SystemValue::PageCount:
        return QString::number(pages);
    case SystemValue::PageOfPages:
        return QStringLiteral("Página %1 de %2").arg(page).arg(pages);
    default:
        return {};
    }
}

// Fills in the page numbers and counts of the pages still held (`pages`: the page count).
void Paginator::resolvePageValues(int pages) {
    for (PendingPageValue& pending : m_pageValues) {
        // The absolute page index minus the pages handed over gives its place among the pages
        // held; when streaming, only the page in progress is held.
        const size_t held = pending.page - static_cast<size_t>(m_pagesHandedOver);
        TextOp& op = std::get<TextOp>(m_out.pages[held].ops[pending.op]);
        const QString text =
            systemText(pending.element.system, static_cast<int>(pending.page) + 1, pages);
        // The box is set back to the one recorded at emit time before laying out the real text;
        // the growth returned is not applied to the band.
        op.box = pending.element.box;
        layoutText(op, text, pending.element, m_metrics);
    }
    m_pageValues.clear();
}

} // namespace

// Lays the whole report out in memory; all pages are returned in the result.
RenderedReport paginate(const Report& report, const DataSource& data) {
    return Paginator(report, data).run();
}

// A report with no data: an empty source prints one page with the page header, the summary and the
// page footer.
RenderedReport paginate(const Report& report) {
    const TableSource empty;
    return Paginator(report, empty).run();
}

// Returns the number of pages handed to the sink.
int paginate(const Report& report, RowStream& rows, PageSink& sink) {
    StreamWindow window(rows);
    Paginator paginator(report, window, sink);
    paginator.run();
    return paginator.pageNumber();
}

RenderedReport paginateSpooled(const Report& report, RowStream& rows,
                               const std::function<void(int pages)>& afterPage) {
    // Tells the caller after each page stored.
    struct Storing : PageSink {
        PageSpool& spool;
        // Kept by reference, so it is only used while paginate below runs.
        const std::function<void(int)>& afterPage;
        Storing(PageSpool& s, const std::function<void(int)>& a) : spool(s), afterPage(a) {}
        // The callback receives the number of pages stored so far, after the page is written to
        // the spool.
        void addPage(Page page) override {
            spool.addPage(std::move(page));
            if (afterPage)
                afterPage(spool.pageCount());
        }
    };
    // Shared so the returned report keeps the spool, and with it the temporary file, alive after
    // this call.
    auto spool = std::make_shared<PageSpool>();
    Storing storing(*spool, afterPage);
    paginate(report, rows, storing);
    // The result has no pages of its own; its pages are read from the spool.
    RenderedReport out;
    out.documentName = report.documentName;
    out.pageSize = report.pageSize;
    out.orientation = report.orientation;
    out.sizeMm = report.pageSizeMm();
    out.spool = std::move(spool);
    return out;
}

} // namespace tolvaro::print
