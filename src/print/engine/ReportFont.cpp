/*
 * Turns a report Font into the QFont used for drawing. Three common family names are first swapped
 * for metric-compatible substitutes, and any other name passes through trimmed.
 */
#include "ReportFont.h"

namespace tolvaro::print {

QString resolvedFamily(const QString& family) {
    struct Mapping {
        const char* from;
        const char* to;
    };
    static constexpr Mapping mappings[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    // Trimming lets " Arial " match, and the trimmed name is also what an unmatched family
    // returns.
    const QString trimmed = family.trimmed();
    for (const Mapping& m : mappings) {
        if (trimmed.compare(QLatin1String(m.from), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(m.to);
    }
    return trimmed;
}

QFont toQFont(const Font& font) {
    QFont f(resolvedFamily(font.family));
    f.setPointSizeF(font.sizePt);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Outlines without hinting keep glyph advances independent of the device's resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

} // namespace tolvaro::print
