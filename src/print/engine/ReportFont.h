#pragma once

#include <QFont>
#include <QString>

namespace tolvaro::print {

// A font as the layouts name it: family, size in points, bold, italic, underline.
// The layouts were designed with Windows core fonts; toQFont() maps them to the metric-compatible
// Liberation families, so widths and line breaks come out as designed.
struct Font {
    QString family = QStringLiteral("Arial");
    double sizePt = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // Font::arial(7), Font::arial(10, true), Font::arial(15, false, true)
    static Font arial(double sizePt, bool bold = false, bool italic = false) {
        return Font{QStringLiteral("Arial"), sizePt, bold, italic, false};
    }
    Font withSize(double pt) const {
        Font f = *this;
        f.sizePt = pt;
        return f;
    }
    Font withBold(bool on = true) const {
        Font f = *this;
        f.bold = on;
        return f;
    }
    Font withItalic(bool on = true) const {
        Font f = *this;
        f.italic = on;
        return f;
    }

    bool operator==(const Font&) const = default;
};

// "Arial" -> "Liberation Sans", "Times New Roman" -> "Liberation Serif",
// "Courier New" -> "Liberation Mono" (case-insensitive); any other family is returned unchanged.
QString resolvedFamily(const QString& family);

// The QFont used both for measuring and for drawing. Hinting is off so that the advance widths
// do not depend on the resolution of the device (screen preview, printer, PDF).
QFont toQFont(const Font& font);

} // namespace tolvaro::print
