/*
 * Converts between text and the 1252 code page. Bytes below 0x80 and from 0xA0 up map to the code
 * point of the same number. Bytes 0x80–0x9F go through the 32-entry table in both directions, so
 * reading and writing stay each other's inverse.
 */
#include "Windows1252.h"

#include <QList>

#include <array>

namespace {

// Bytes 0x80 to 0x9F; 0 where the code page leaves the byte unassigned.
constexpr std::array<char16_t, 32> kFaixa80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::optional<char> byteDe(char32_t c) {
    // These ranges need no lookup. Anything else, including everything above 0xFF, is searched in
    // the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kFaixa80.size(); ++i)
        if (kFaixa80[i] == c || (kFaixa80[i] == 0 && c == 0x80 + i))
            return char(0x80 + i);
    return std::nullopt;
}

} // namespace

QString deWindows1252(QByteArrayView bytes) {
    QString texto;
    texto.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // Empty table slots fall through to the byte's own number.
        const char16_t c = (u >= 0x80 && u < 0xA0 && kFaixa80[u - 0x80]) ? kFaixa80[u - 0x80] : u;
        texto += QChar(c);
    }
    return texto;
}

std::optional<QByteArray> paraWindows1252(QStringView texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    // Working on UCS-4 makes a character outside the basic plane one value, which byteDe refuses,
    // instead of two surrogates.
    for (const char32_t c : texto.toUcs4()) {
        const auto b = byteDe(c);
        if (!b)
            return std::nullopt;
        bytes += *b;
    }
    return bytes;
}

// Applies the same test as paraWindows1252, so it names the character that made that conversion
// fail. An empty answer means the whole text fits.
QString primeiroCaractereForaDe1252(QStringView texto) {
    for (const char32_t c : texto.toUcs4())
        if (!byteDe(c))
            return QString::fromUcs4(&c, 1);
    return {};
}
