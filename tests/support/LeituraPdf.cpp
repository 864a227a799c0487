/*
 * Inspects PDFs written by the tests by running the poppler command-line tools and zbarimg as
 * child processes and parsing their standard output. pdfinfo gives the page count, size and title;
 * pdftotext gives words with their boxes; pdfimages lists embedded pictures; pdftoppm renders a
 * page to a PNG. Positions are converted from PDF points into millimetres. The ink helpers take
 * millimetres and convert them to pixels using the resolution the image was rendered at.
 */
#include "LeituraPdf.h"

#include <QLineF>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>

namespace {

// This is millimetres per PDF point (1/72 inch), so an A4 width of 595.28 points gives 210 mm.
constexpr double kMmPorPonto = 25.4 / 72.0;

// The program's standard output; fails unless it exits with one of `aceitos` (0 by default).
QString executar(const QString& programa, const QStringList& argumentos,
                 const QList<int>& aceitos = {0}) {
    QProcess processo;
    processo.start(programa, argumentos);
    // The process gets up to two minutes. A timeout, a crash or an exit code outside aceitos
    // raises an error carrying the program's error output.
    if (!processo.waitForFinished(120000) || processo.exitStatus() != QProcess::NormalExit ||
        !aceitos.contains(processo.exitCode()))
        throw std::runtime_error(
            (programa + " falhou: " + QString::fromUtf8(processo.readAllStandardError()))
                .toStdString());
    return QString::fromUtf8(processo.readAllStandardOutput());
}

QString campo(const QString& saida, const QString& nome) {
    // Matches a whole "Name: value" line anywhere in the output. "Pages:   3" gives "3", and a
    // missing field gives an empty string, which toInt turns into 0.
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(nome),
                                QRegularExpression::MultilineOption);
    return re.match(saida).captured(1).trimmed();
}

} // namespace

std::vector<PalavraPdf> PaginaPdf::comTexto(const QString& texto) const {
    std::vector<PalavraPdf> achadas;
    for (const PalavraPdf& p : palavras) {
        if (p.texto == texto)
            achadas.push_back(p);
    }
    return achadas;
}

const PalavraPdf* palavraPerto(const PaginaPdf& pagina, const QString& texto, QPointF ponto) {
    const PalavraPdf* melhor = nullptr;
    // Any real page distance is below the starting value, so the first matching word becomes the
    // candidate. On a tie the earlier word is kept, and no match gives nullptr.
    double menor = 1e9;
    for (const PalavraPdf& p : pagina.palavras) {
        if (p.texto != texto)
            continue;
        // Distance is measured from the top-left corner of the word's box, in millimetres.
        const double d = QLineF(p.caixaMm.topLeft(), ponto).length();
        if (d < menor) {
            menor = d;
            melhor = &p;
        }
    }
    return melhor;
}

InfoPdf lerInfoPdf(const QString& caminho) {
    const QString saida = executar(QStringLiteral("pdfinfo"), {caminho});
    InfoPdf info;
    info.paginas = campo(saida, QStringLiteral("Pages")).toInt();
    info.tamanhoPagina = campo(saida, QStringLiteral("Page size"));
    info.titulo = campo(saida, QStringLiteral("Title"));
    return info;
}

std::vector<PaginaPdf> lerPalavrasPdf(const QString& caminho) {
    // -bbox makes pdftotext write HTML with one word element per line and its box in points; "-"
    // sends the HTML to standard output.
    const QString html = executar(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-bbox"), caminho, QStringLiteral("-")});
    static const QRegularExpression pagina(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression palavra(QStringLiteral(
        "<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">"
        "(.*?)</word>"));
    std::vector<PaginaPdf> paginas;
    for (const QString& linha : html.split(u'\n')) {
        if (const auto m = pagina.match(linha); m.hasMatch()) {
            PaginaPdf p;
            p.larguraMm = m.captured(1).toDouble() * kMmPorPonto;
            p.alturaMm = m.captured(2).toDouble() * kMmPorPonto;
            paginas.push_back(p);
        } else if (const auto w = palavra.match(linha); w.hasMatch() && !paginas.empty()) {
            const double x0 = w.captured(1).toDouble() * kMmPorPonto;
            const double y0 = w.captured(2).toDouble() * kMmPorPonto;
            const double x1 = w.captured(3).toDouble() * kMmPorPonto;
            const double y1 = w.captured(4).toDouble() * kMmPorPonto;
            QString texto = w.captured(5);
            // &amp; is replaced last, so an escaped "&amp;lt;" ends as "&lt;" and not "<".
            texto.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            paginas.back().palavras.push_back(
                PalavraPdf{texto, QRectF(QPointF(x0, y0), QPointF(x1, y1))});
        }
    }
    return paginas;
}

std::vector<ImagemPdf> listarImagensPdf(const QString& caminho) {
    const QString saida = executar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), caminho});
    std::vector<ImagemPdf> imagens;
    const QStringList linhas = saida.split(u'\n');
    // In each row of pdfimages -list, columns 0, 3 and 4 are the page, width and height.
    for (qsizetype i = 2; i < linhas.size(); ++i) { // two heading lines
        const QStringList c = linhas.at(i).simplified().split(u' ');
        // Rows with fewer than five columns, such as the trailing blank line, are skipped.
        if (c.size() < 5)
            continue;
        imagens.push_back(ImagemPdf{c.at(0).toInt(), c.at(3).toInt(), c.at(4).toInt()});
    }
    return imagens;
}

namespace {

// The page as a PNG file in `pasta`.
QString paginaPng(const QTemporaryDir& pasta, const QString& caminho, int pagina, int dpi) {
    const QString base = pasta.filePath(QStringLiteral("pagina"));
    // Giving the same page to -f and -l renders only that page, and -singlefile keeps the page
    // number out of the name, so the file is base.png.
    executar(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
              QString::number(pagina), QStringLiteral("-l"), QString::number(pagina),
              QStringLiteral("-png"), QStringLiteral("-singlefile"), caminho, base});
    return base + QStringLiteral(".png");
}

} // namespace

QImage rasterizarPdf(const QString& caminho, int pagina, int dpi) {
    // The folder and its PNG are deleted on return, after QImage has already loaded the file.
    QTemporaryDir pasta;
    return QImage(paginaPng(pasta, caminho, pagina, dpi));
}

QStringList lerQrCodes(const QImage& imagem) {
    QTemporaryDir pasta;
    const QString png = pasta.filePath(QStringLiteral("codigos.png"));
    if (!imagem.save(png))
        throw std::runtime_error("não foi possível gravar a imagem para o zbarimg");
    // exit status 4: the picture holds no code
    const QString xml =
        executar(QStringLiteral("zbarimg"),
                 {QStringLiteral("--xml"), QStringLiteral("--nodbus"), QStringLiteral("-Sdisable"),
                  QStringLiteral("-Sqrcode.enable"), png},
                 {0, 4});
    // -Sdisable followed by -Sqrcode.enable limits zbarimg to QR codes. Each symbol's CDATA
    // payload is captured lazily, across line breaks, in the order zbarimg lists the symbols.
    static const QRegularExpression simbolo(
        QStringLiteral("<symbol type='QR-Code'[^>]*>.*?<data><!\\[CDATA\\[(.*?)\\]\\]></data>"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList textos;
    for (auto it = simbolo.globalMatch(xml); it.hasNext();)
        textos << it.next().captured(1);
    return textos;
}

bool temTinta(const QImage& imagem, int x, int y) {
    // A pixel counts as ink when its grey level is below 200 out of 255, so paper white and faint
    // edges do not count.
    return qGray(imagem.pixel(x, y)) < 200;
}

std::pair<double, double> tintaNaColuna(const QImage& imagem, double xMm, double y0Mm,
                                        double y1Mm) {
    // kDpiRaster pixels per inch divided by 25.4 mm per inch gives pixels per millimetre.
    const double pxPorMm = kDpiRaster / 25.4;
    const int x = int(xMm * pxPorMm);
    int primeiro = -1, ultimo = -1;
    // Scans one pixel column downwards and stops at the image bottom; at 10 px per mm, the range 5
    // mm to 7 mm scans rows 50 to 69.
    for (int y = int(y0Mm * pxPorMm); y < int(y1Mm * pxPorMm) && y < imagem.height(); ++y) {
        if (temTinta(imagem, x, y)) {
            if (primeiro < 0)
                primeiro = y;
            ultimo = y;
        }
    }
    // Returns the top of the first inked row and the bottom of the last, in mm. When no row has
    // ink, the result is (-1/pxPorMm, 0).
    return {primeiro / pxPorMm, (ultimo + 1) / pxPorMm};
}

std::pair<double, double> tintaNaLinha(const QImage& imagem, double yMm, double x0Mm, double x1Mm) {
    // Rotating 90 degrees clockwise and then mirroring left to right moves pixel (x, y) to (y, x).
    // The row at yMm therefore becomes a column, and the column scan serves for rows.
    const QImage girada = imagem.transformed(QTransform().rotate(90)).mirrored(true, false);
    return tintaNaColuna(girada, yMm, x0Mm, x1Mm);
}

QRectF tintaNaRegiao(const QImage& imagem, const QRectF& regiaoMm, int dpi) {
    const double pxPorMm = dpi / 25.4;
    // The region is clipped to the image. At dpi 254 (10 px/mm), a region from 0 to 5 mm scans
    // pixels 0 to 49.
    const int xFim = std::min(imagem.width(), int(regiaoMm.right() * pxPorMm));
    const int yFim = std::min(imagem.height(), int(regiaoMm.bottom() * pxPorMm));
    int x0 = imagem.width(), y0 = imagem.height(), x1 = -1, y1 = -1;
    for (int y = std::max(0, int(regiaoMm.top() * pxPorMm)); y < yFim; ++y) {
        for (int x = std::max(0, int(regiaoMm.left() * pxPorMm)); x < xFim; ++x) {
            if (temTinta(imagem, x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    // If no pixel has ink, x1 stays at -1 and the result is an empty rectangle.
    if (x1 < 0)
        return {};
    // Adding 1 makes the box reach the far edge of the last inked pixel.
    return QRectF(QPointF(x0 / pxPorMm, y0 / pxPorMm),
                  QPointF((x1 + 1) / pxPorMm, (y1 + 1) / pxPorMm));
}
