#pragma once

// Reads PDFs back with poppler-utils (pdfinfo, pdftotext -bbox, pdfimages -list, pdftoppm) and
// measures the ink of rasterised pages.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

struct PalavraPdf {
    QString texto;
    QRectF caixaMm; // from the page's top-left corner
};

struct PaginaPdf {
    double larguraMm = 0;
    double alturaMm = 0;
    std::vector<PalavraPdf> palavras;

    std::vector<PalavraPdf> comTexto(const QString& texto) const;
};

struct InfoPdf {
    int paginas = 0;
    QString tamanhoPagina; // "595.276 x 841.89 pts (A4)"
    QString titulo;
};

struct ImagemPdf {
    int pagina = 0;
    int largura = 0;
    int altura = 0;
};

InfoPdf lerInfoPdf(const QString& caminho);
std::vector<PaginaPdf> lerPalavrasPdf(const QString& caminho);
std::vector<ImagemPdf> listarImagensPdf(const QString& caminho);
// The word of the page with that text whose top-left corner is nearest to `ponto`; nullptr
// when the page has no such word.
const PalavraPdf* palavraPerto(const PaginaPdf& pagina, const QString& texto, QPointF ponto);
// One page (1-based) rasterised by pdftoppm at `dpi`.
QImage rasterizarPdf(const QString& caminho, int pagina, int dpi);

// Ink on a page rasterised at kDpiRaster (ten pixels to the millimetre); positions in mm from the
// page's top-left corner.
constexpr int kDpiRaster = 254;
// A pixel darker than light grey.
bool temTinta(const QImage& imagem, int x, int y);
// First and last inked millimetre positions (pixel edges) along the column at x, between y0 and
// y1; -1 for both ends when the column has no ink there.
std::pair<double, double> tintaNaColuna(const QImage& imagem, double xMm, double y0Mm, double y1Mm);
// The same along the row at y, between x0 and x1.
std::pair<double, double> tintaNaLinha(const QImage& imagem, double yMm, double x0Mm, double x1Mm);
// Bounding box of the inked pixels inside a region; an empty rectangle when it has none. A picture
// rasterised at another resolution gives its `dpi`.
QRectF tintaNaRegiao(const QImage& imagem, const QRectF& regiaoMm, int dpi = kDpiRaster);
// The texts of the QR codes zbarimg finds in a picture (a rasterised page or a part of one).
QStringList lerQrCodes(const QImage& imagem);
