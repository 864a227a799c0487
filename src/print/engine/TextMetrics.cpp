/*
 * Measures text in millimetres for pagination on a 1 × 1 image whose resolution is set to kDpi.
 * Each distinct Font gets one Entry, found by linear search, holding its QFont, its metrics, its
 * line height and a width cache. wrap lays paragraphs out with QTextLayout on the same device, so
 * measuring and breaking agree.
 */
#include "TextMetrics.h"

#include <QTextLayout>
#include <QTextOption>

namespace tolvaro::print {

namespace {
constexpr double kMmPerInch = 25.4;
// Widths kept for one font before the cache starts over.
constexpr qsizetype kWidthsKept = 20000;

double pxToMm(double px) {
    return px * kMmPerInch / TextMetrics::kDpi;
}
double mmToPx(double mm) {
    return mm * TextMetrics::kDpi / kMmPerInch;
}
} // namespace

TextMetrics::TextMetrics() : m_device(1, 1, QImage::Format_ARGB32) {
    // 1200 / 0.0254 ≈ 47244 dots per metre, which the image reports back as a logical dpi of 1200.
    const int dotsPerMeter = qRound(kDpi / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

TextMetrics::Entry& TextMetrics::entry(const Font& font) {
    for (Entry& e : m_entries) {
        // Fonts match only when all five fields are equal, so a bold and a plain variant get
        // separate entries.
        if (e.font == font)
            return e;
    }
    const QFont qfont = toQFont(font);
    QFontMetricsF metrics(qfont, &m_device);
    const double lineHeight = pxToMm(metrics.lineSpacing());
    // push_back may reallocate the vector, so a reference returned earlier must not be held across
    // a call that adds a font.
    m_entries.push_back(Entry{font, qfont, metrics, lineHeight, {}});
    return m_entries.back();
}

double TextMetrics::lineHeightMm(const Font& font) {
    return entry(font).lineHeightMm;
}

double TextMetrics::widthMm(const Font& font, const QString& text) {
    Entry& e = entry(font);
    const auto known = e.widthsMm.constFind(text);
    if (known != e.widthsMm.cend())
        return *known;
    if (e.widthsMm.size() >= kWidthsKept)
        e.widthsMm.clear();
    const double width = pxToMm(e.metrics.horizontalAdvance(text));
    e.widthsMm.insert(text, width);
    return width;
}

QStringList TextMetrics::wrap(const Font& font, const QString& paragraph, double widthMm) {
    if (paragraph.isEmpty())
        return {QString()};
    Entry& e = entry(font);
    const double widthPx = mmToPx(widthMm);
    if (e.metrics.horizontalAdvance(paragraph) <= widthPx)
        return {paragraph};

    QTextLayout layout(paragraph, e.qfont, &m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthPx);
        QString text = paragraph.mid(line.textStart(), line.textLength());
        // Only trailing blanks are chopped, so text broken after "a " yields the line "a".
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        lines << text;
    }
    layout.endLayout();
    return lines;
}

} // namespace tolvaro::print
