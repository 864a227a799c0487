#pragma once

// Reads PDFs back with poppler-utils (pdfinfo, pdftotext -bbox, pdfimages -list).

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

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
