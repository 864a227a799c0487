#pragma once

#include "ReportFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <vector>

namespace tolvaro::print {

// Measures text for pagination at 1200 dpi, the resolution the PDF writer and the printer back
// end draw at, so line breaks computed here are the ones that get drawn. Needs a QGuiApplication.
class TextMetrics {
public:
    static constexpr double kDpi = 1200.0;

    TextMetrics();

    // Distance between the tops of two consecutive lines.
    double lineHeightMm(const Font& font);
    double widthMm(const Font& font, const QString& text);
    // The paragraph broken at word boundaries (inside a word when one word is too long) into lines
    // no wider than widthMm; trailing blanks of each line are dropped. An empty paragraph is one
    // empty line.
    QStringList wrap(const Font& font, const QString& paragraph, double widthMm);

private:
    struct Entry {
        Font font;
        QFont qfont;
        QFontMetricsF metrics;
        double lineHeightMm;
        // Widths measured so far: a report prints the same dates, amounts and captions on row
        // after row, and measuring a text means shaping it. Bounded, so that a long report keeps
        // its memory flat.
        QHash<QString, double> widthsMm;
    };
    Entry& entry(const Font& font);

    QImage m_device;
    std::vector<Entry> m_entries;
};

} // namespace tolvaro::print
