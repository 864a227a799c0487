#pragma once

#include <QByteArray>
#include <QImage>

namespace tolvaro::print {

// A QR code made by libqrencode: black modules on white, error-correction level M, the smallest
// version that holds the text (8-bit data, case kept).
struct QrCode {
    QImage image;    // symbol and quiet zone of four modules each side, pixelsPerModule to a module
    int modules = 0; // modules across the symbol, quiet zone not counted

    // Modules across the picture: the symbol and its quiet zone.
    int modulesWithQuietZone() const { return modules + 2 * kQuietZone; }

    static constexpr int kQuietZone = 4;
};

// Raises ErroAplicacao when the text is empty or too long for a QR code.
QrCode makeQrCode(const QByteArray& text, int pixelsPerModule = 4);

} // namespace tolvaro::print
