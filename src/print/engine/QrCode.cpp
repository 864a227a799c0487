#include "QrCode.h"

#include "Erro.h"

#include <qrencode.h>

#include <cstring>
#include <memory>

namespace tolvaro::print {

QrCode makeQrCode(const QByteArray& text, int pixelsPerModule) {
    if (text.isEmpty())
        throw ErroAplicacao(QStringLiteral("Não há texto para o código QR."));
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> symbol(
        QRcode_encodeString(text.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!symbol)
        throw ErroAplicacao(
            QStringLiteral("Não foi possível gerar o código QR de um texto de %1 caracteres.")
                .arg(text.size()));

    QrCode code;
    code.modules = symbol->width;
    const int side = code.modulesWithQuietZone() * pixelsPerModule;
    // Black and white in this order: a PDF keeps such a picture as a lossless one-bit image.
    QImage image(side, side, QImage::Format_Mono);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    image.fill(1);
    // One picture row per module row, written bit by bit (most significant bit first), then
    // copied to the other rows of the same module row.
    const int offset = QrCode::kQuietZone * pixelsPerModule;
    for (int y = 0; y < symbol->width; ++y) {
        const int top = offset + y * pixelsPerModule;
        uchar* row = image.scanLine(top);
        for (int x = 0; x < symbol->width; ++x) {
            if ((symbol->data[y * symbol->width + x] & 1) == 0) // bit 0: dark module
                continue;
            for (int px = offset + x * pixelsPerModule; px < offset + (x + 1) * pixelsPerModule;
                 ++px)
                row[px >> 3] &= static_cast<uchar>(~(0x80 >> (px & 7)));
        }
        for (int py = 1; py < pixelsPerModule; ++py)
            std::memcpy(image.scanLine(top + py), row, static_cast<size_t>(image.bytesPerLine()));
    }
    code.image = std::move(image);
    return code;
}

} // namespace tolvaro::print
