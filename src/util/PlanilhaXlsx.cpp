#include "PlanilhaXlsx.h"

#include "Erro.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// ---- column widths -------------------------------------------------------------------------

// Approximate advance, in pixels, of a character in the spreadsheet's default font (Calibri
// 11 pt at 96 dpi). Exact metrics would need the font itself; this is close enough for a column
// to show its longest text the way the spreadsheet's own auto-fit would size it.
constexpr std::array<unsigned char, 128> largurasAscii = [] {
    std::array<unsigned char, 128> t{};
    for (auto& l : t)
        l = 8;
    auto definir = [&t](const char* caracteres, unsigned char largura) {
        for (const char* c = caracteres; *c; ++c)
            t[static_cast<unsigned char>(*c)] = largura;
    };
    definir(" '", 3);
    definir("ijlI.,:;!|`", 4);
    definir("frtJ()[]{}-\"", 5);
    definir("csz/\\L", 6);
    definir("0123456789agkvxyEFSTYZ#$*+<=>?^_~", 7);
    definir("bdehnopquBCKPRX", 8);
    definir("ADGHUV", 9);
    definir("NOQ&", 10);
    definir("w%", 11);
    definir("mM", 12);
    definir("W@", 13);
    return t;
}();

// Accented letters are as wide as their base letter (Ç as C, ã as a).
int larguraCaractere(QChar c) {
    if (c.unicode() >= 128) {
        const QString decomposicao = c.decomposition();
        if (!decomposicao.isEmpty())
            c = decomposicao.at(0);
    }
    return c.unicode() < 128 ? largurasAscii[c.unicode()] : 8;
}

// The widths of the first 256 characters (the Portuguese letters among them), worked out once:
// a decomposition per accented letter of every cell would cost more than the rest of the width.
const std::array<unsigned char, 256> largurasLatin1 = [] {
    std::array<unsigned char, 256> t{};
    for (char16_t c = 0; c < t.size(); ++c)
        t[c] = static_cast<unsigned char>(larguraCaractere(QChar(c)));
    return t;
}();

int larguraPixels(QStringView texto) {
    int pixels = 0;
    for (const QChar c : texto)
        pixels +=
            c.unicode() < largurasLatin1.size() ? largurasLatin1[c.unicode()] : larguraCaractere(c);
    return pixels;
}

// Column width, in pixels, that shows the widest text with a small margin on both sides; the
// format allows at most 255 characters of width.
constexpr int margemColuna = 10;
constexpr int maximoPixelsColuna = 255 * 7 + 5;

// The format counts widths in characters of the default font's widest digit (7 pixels), in
// steps of 1/256.
double larguraEmCaracteres(int pixels) {
    return std::floor(pixels * 256.0 / 7.0) / 256.0;
}

// ---- the sheet's XML -----------------------------------------------------------------------

constexpr char declaracaoXml[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

QByteArray letrasColuna(int coluna) { // 0 → "A", 26 → "AA"
    QByteArray letras;
    for (int n = coluna + 1; n > 0; n = (n - 1) / 26)
        letras.prepend(char('A' + (n - 1) % 26));
    return letras;
}

// Text for an attribute or a short element of the package's own parts.
QByteArray escaparXml(const QString& texto) {
    return texto.toHtmlEscaped().toUtf8();
}

void acrescentarNumero(QByteArray& destino, double valor) {
    char numero[32];
    const auto fim = std::to_chars(numero, numero + sizeof numero, valor).ptr;
    destino.append(numero, fim - numero);
}

// Everything of the sheet before its rows. Its size depends on the figures only known at the end
// (the last row, the widths), so the room for it is reserved with the largest figures and the
// text is padded with blanks between elements, which the format ignores.
QByteArray inicioFolha(int linhas, const std::vector<int>& pixels) {
    QByteArray xml = declaracaoXml;
    xml += "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
    xml += "<dimension ref=\"A1";
    if (linhas > 0)
        xml += ':' + letrasColuna(int(pixels.size()) - 1) + QByteArray::number(linhas);
    xml += "\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
           "<sheetFormatPr defaultRowHeight=\"15\"/>";
    if (!pixels.empty()) {
        xml += "<cols>";
        for (size_t c = 0; c < pixels.size(); ++c) {
            const QByteArray numero = QByteArray::number(qulonglong(c + 1));
            xml += "<col min=\"" + numero + "\" max=\"" + numero + "\" width=\"";
            acrescentarNumero(xml, larguraEmCaracteres(pixels[c]));
            xml += "\" customWidth=\"1\"/>";
        }
        xml += "</cols>";
    }
    return xml;
}

constexpr char fimFolha[] = "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" "
                            "bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/></worksheet>";

// The parts whose text never changes, each after the XML declaration.
struct ParteFixa {
    const char* nome;
    const char* xml;
};

constexpr ParteFixa partesFixas[] = {
    {"[Content_Types].xml",
     "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
     "<Default Extension=\"rels\" "
     "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
     "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
     "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/"
     "vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
     "<Override PartName=\"/docProps/core.xml\" "
     "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
     "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
     "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
     "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
     "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
     "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
     "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
     "</Types>"},
    {"_rels/.rels",
     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
     "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
     "relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
     "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/"
     "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
     "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
     "relationships/extended-properties\" Target=\"docProps/app.xml\"/></Relationships>"},
    {"docProps/app.xml",
     "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
     "extended-properties\"><Application>Tolvaro</Application></Properties>"},
    {"xl/_rels/workbook.xml.rels",
     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
     "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
     "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
     "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
     "relationships/styles\" Target=\"styles.xml\"/></Relationships>"},
    // One font (the default Calibri 11), the two fills every file has, no border, one format.
    {"xl/styles.xml",
     "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
     "<fonts count=\"1\"><font><sz val=\"11\"/><color rgb=\"FF000000\"/>"
     "<name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
     "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
     "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
     "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border>"
     "</borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
     "borderId=\"0\"/></cellStyleXfs><cellXfs count=\"1\"><xf numFmtId=\"0\" "
     "fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
     "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
     "</cellStyles></styleSheet>"},
};

QByteArray propriedades(const QString& titulo, const QDateTime& agora) {
    const QByteArray quando =
        agora.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toLatin1();
    return "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/"
           "metadata/core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:title>" +
           escaparXml(titulo) + "</dc:title><dcterms:created xsi:type=\"dcterms:W3CDTF\">" +
           quando + "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + quando +
           "</dcterms:modified></cp:coreProperties>";
}

QByteArray livro(const QString& nomeFolha) {
    return "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<sheets><sheet name=\"" +
           escaparXml(nomeFolha) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
}

bool ehHexa(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool espacoNaPonta(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// A cell's text as the sheet holds it: UTF-8, the markup characters as entities, and what XML
// cannot hold (control characters, a carriage return that a reader would turn into a line feed,
// non-characters) as the format's "_xHHHH_", whose own underscore is escaped where the text
// happens to look like one. Returns the end of what was written: at most 7 bytes a UTF-16 unit.
char* escreverTextoCelula(char* p, QStringView texto) {
    const auto codigo = [&p](unsigned valor) {
        static constexpr char hexa[] = "0123456789ABCDEF";
        *p++ = '_';
        *p++ = 'x';
        for (int deslocamento = 12; deslocamento >= 0; deslocamento -= 4)
            *p++ = hexa[(valor >> deslocamento) & 0xF];
        *p++ = '_';
    };
    const auto pareceCodigo = [&texto](qsizetype i) {
        if (i + 6 >= texto.size() || texto[i + 1] != u'x' || texto[i + 6] != u'_')
            return false;
        for (qsizetype k = i + 2; k < i + 6; ++k)
            if (!ehHexa(texto[k].unicode()))
                return false;
        return true;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c < 0x80) {
            switch (c) {
            case '&':
                p = std::copy_n("&amp;", 5, p);
                break;
            case '<':
                p = std::copy_n("&lt;", 4, p);
                break;
            case '>':
                p = std::copy_n("&gt;", 4, p);
                break;
            case '_':
                if (pareceCodigo(i))
                    codigo(c);
                else
                    *p++ = '_';
                break;
            default:
                if (c < 0x20 && c != '\t' && c != '\n')
                    codigo(c);
                else
                    *p++ = char(c);
            }
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < texto.size() &&
                   QChar::isLowSurrogate(texto[i + 1].unicode())) {
            const char32_t u = QChar::surrogateToUcs4(c, texto[++i].unicode());
            *p++ = char(0xF0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3F));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
            *p++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            codigo(QChar::isSurrogate(c) ? 0xFFFD : c);
        } else {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    return p;
}

// ---- the package (a zip file) --------------------------------------------------------------

constexpr quint32 kMaximoZip = 0xFFFFFFFFu; // sizes and offsets without the zip64 extension

void acrescentar16(QByteArray& destino, quint16 valor) {
    destino.append(char(valor & 0xFF)).append(char(valor >> 8));
}

void acrescentar32(QByteArray& destino, quint32 valor) {
    acrescentar16(destino, quint16(valor & 0xFFFF));
    acrescentar16(destino, quint16(valor >> 16));
}

struct EntradaZip {
    QByteArray nome;
    quint32 crc = 0;
    quint32 comprimido = 0;
    quint32 original = 0;
    quint32 deslocamento = 0;
};

// The fields a local header and the directory's entry share, from the version needed on.
QByteArray camposComuns(const EntradaZip& e, quint16 hora, quint16 data) {
    QByteArray campos;
    acrescentar16(campos, 20); // version needed: deflate
    acrescentar16(campos, 0);  // flags
    acrescentar16(campos, 8);  // method: deflate
    acrescentar16(campos, hora);
    acrescentar16(campos, data);
    acrescentar32(campos, e.crc);
    acrescentar32(campos, e.comprimido);
    acrescentar32(campos, e.original);
    acrescentar16(campos, quint16(e.nome.size()));
    acrescentar16(campos, 0); // extra field
    return campos;
}

QByteArray cabecalhoLocal(const EntradaZip& e, quint16 hora, quint16 data) {
    QByteArray cabecalho;
    acrescentar32(cabecalho, 0x04034b50);
    return cabecalho + camposComuns(e, hora, data) + e.nome;
}

QByteArray entradaDiretorio(const EntradaZip& e, quint16 hora, quint16 data) {
    QByteArray entrada;
    acrescentar32(entrada, 0x02014b50);
    acrescentar16(entrada, 20); // made by
    entrada += camposComuns(e, hora, data);
    acrescentar16(entrada, 0); // comment
    acrescentar16(entrada, 0); // disk
    acrescentar16(entrada, 0); // internal attributes
    acrescentar32(entrada, 0); // external attributes
    acrescentar32(entrada, e.deslocamento);
    return entrada + e.nome;
}

// Deflate blocks that hold `texto` uncompressed and leave the stream open for the blocks after
// them (the sheet's rows, compressed as they came).
QByteArray blocosSemCompressao(const QByteArray& texto) {
    constexpr qsizetype maximoBloco = 0xFFFF;
    QByteArray blocos;
    for (qsizetype i = 0; i < texto.size(); i += maximoBloco) {
        const auto tamanho = quint16(std::min(maximoBloco, texto.size() - i));
        blocos.append(char(0)); // not the last block; kept as it is
        acrescentar16(blocos, tamanho);
        acrescentar16(blocos, quint16(~tamanho));
        blocos.append(texto.constData() + i, tamanho);
    }
    return blocos;
}

qsizetype tamanhoBlocosSemCompressao(qsizetype tamanhoTexto) {
    return tamanhoTexto + 5 * ((tamanhoTexto + 0xFFFE) / 0xFFFF);
}

[[noreturn]] void falharArquivo(const QFile& arquivo, const QString& motivo) {
    throw ErroAplicacao(QStringLiteral("Não foi possível gravar a planilha em %1.\rErro: %2")
                            .arg(QDir::toNativeSeparators(arquivo.fileName()), motivo));
}

// The package's sizes and offsets have 32 bits (the zip64 extension would raise the limit at the
// price of files that some spreadsheet applications cannot open).
[[noreturn]] void grandeDemais() {
    throw ErroAplicacao(QStringLiteral("A planilha passou de 4 GB, o maior tamanho que esse "
                                       "formato de arquivo comporta."));
}

// The package: a zip file written front to back, every part deflated. Parts known whole go in
// at once; the last part streams in as it is produced, and its first bytes, known only at the
// end, are written then into room reserved for them. The file exists from the constructor on
// and goes away unless fechar() succeeds; a file already there is neither overwritten nor
// removed.
class PacoteZip {
public:
    explicit PacoteZip(const QString& arquivo) : m_arquivo(arquivo) {
        const QDateTime agora = QDateTime::currentDateTime();
        const QDate dia = agora.date();
        const QTime hora = agora.time();
        m_dataDos = quint16(((std::clamp(dia.year(), 1980, 2107) - 1980) << 9) |
                            (dia.month() << 5) | dia.day());
        m_horaDos = quint16((hora.hour() << 11) | (hora.minute() << 5) | (hora.second() / 2));
        if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            falharArquivo(m_arquivo, m_arquivo.errorString());
        m_criado = true;
    }
    ~PacoteZip() {
        if (m_zlibIniciado)
            deflateEnd(&m_zlib);
        if (m_criado && !m_fechado) {
            m_arquivo.close();
            m_arquivo.remove();
        }
    }
    PacoteZip(const PacoteZip&) = delete;
    PacoteZip& operator=(const PacoteZip&) = delete;

    void gravarInteira(const char* nome, const QByteArray& texto) {
        z_stream z{};
        if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            falharArquivo(m_arquivo, QStringLiteral("sem memória para comprimir"));
        QByteArray comprimido(qsizetype(deflateBound(&z, uLong(texto.size()))), Qt::Uninitialized);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(texto.constData()));
        z.avail_in = uInt(texto.size());
        z.next_out = reinterpret_cast<Bytef*>(comprimido.data());
        z.avail_out = uInt(comprimido.size());
        const int resultado = deflate(&z, Z_FINISH);
        comprimido.resize(qsizetype(z.total_out));
        deflateEnd(&z);
        if (resultado != Z_STREAM_END)
            falharArquivo(m_arquivo,
                          QStringLiteral("falha ao comprimir %1").arg(QLatin1String(nome)));

        EntradaZip e;
        e.nome = nome;
        e.crc = quint32(
            crc32(0, reinterpret_cast<const Bytef*>(texto.constData()), uInt(texto.size())));
        e.comprimido = quint32(comprimido.size());
        e.original = quint32(texto.size());
        e.deslocamento = quint32(m_arquivo.pos());
        gravar(cabecalhoLocal(e, m_horaDos, m_dataDos) + comprimido);
        m_entradas.push_back(e);
    }

    // The streamed part, after room for its header and for the `reserva` bytes of its
    // beginning. Compressed fast: it is by far the largest part, written while the rows come.
    void comecarCorrente(const char* nome, qsizetype reserva) {
        m_corrente.nome = nome;
        m_corrente.deslocamento = quint32(m_arquivo.pos());
        m_reserva = reserva;
        gravar(QByteArray(cabecalhoLocal(m_corrente, m_horaDos, m_dataDos).size() +
                              tamanhoBlocosSemCompressao(reserva),
                          '\0'));
        if (deflateInit2(&m_zlib, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            falharArquivo(m_arquivo, QStringLiteral("sem memória para comprimir"));
        m_zlibIniciado = true;
        m_saida.resize(256 * 1024);
    }

    // More of the streamed part; `ultimo` ends its compressed stream.
    void escreverCorrente(char* dados, size_t tamanho, bool ultimo) {
        // Said as soon as it happens rather than once everything was written.
        if (m_zlib.total_in + tamanho + quint64(m_reserva) > kMaximoZip)
            grandeDemais();
        auto* entrada = reinterpret_cast<Bytef*>(dados);
        m_crcCorrente = quint32(crc32(m_crcCorrente, entrada, uInt(tamanho)));
        m_zlib.next_in = entrada;
        m_zlib.avail_in = uInt(tamanho);
        const int modo = ultimo ? Z_FINISH : Z_NO_FLUSH;
        int resultado = Z_OK;
        do {
            m_zlib.next_out = reinterpret_cast<Bytef*>(m_saida.data());
            m_zlib.avail_out = uInt(m_saida.size());
            resultado = deflate(&m_zlib, modo);
            if (resultado == Z_STREAM_ERROR)
                falharArquivo(m_arquivo, QStringLiteral("falha ao comprimir a folha"));
            gravar(m_saida.data(), qint64(m_saida.size() - m_zlib.avail_out));
        } while (m_zlib.avail_out == 0 || (ultimo && resultado != Z_STREAM_END));
    }

    // Writes the streamed part's beginning (exactly the bytes reserved for it) and the package's
    // index, and keeps the file.
    void fechar(const QByteArray& inicio) {
        Q_ASSERT(inicio.size() == m_reserva);
        const quint64 original = quint64(inicio.size()) + m_zlib.total_in;
        const quint64 comprimido =
            quint64(tamanhoBlocosSemCompressao(inicio.size())) + m_zlib.total_out;
        if (original > kMaximoZip || comprimido > kMaximoZip ||
            quint64(m_arquivo.pos()) > kMaximoZip)
            grandeDemais();
        const auto crcInicio = quint32(
            crc32(0, reinterpret_cast<const Bytef*>(inicio.constData()), uInt(inicio.size())));
        m_corrente.crc = quint32(crc32_combine(crcInicio, m_crcCorrente, z_off_t(m_zlib.total_in)));
        m_corrente.original = quint32(original);
        m_corrente.comprimido = quint32(comprimido);

        const qint64 fim = m_arquivo.pos();
        if (!m_arquivo.seek(m_corrente.deslocamento))
            falharArquivo(m_arquivo, m_arquivo.errorString());
        gravar(cabecalhoLocal(m_corrente, m_horaDos, m_dataDos) + blocosSemCompressao(inicio));
        if (!m_arquivo.seek(fim))
            falharArquivo(m_arquivo, m_arquivo.errorString());
        m_entradas.push_back(m_corrente);
        gravarDiretorio();
        if (!m_arquivo.flush())
            falharArquivo(m_arquivo, m_arquivo.errorString());
        m_arquivo.close();
        if (m_arquivo.error() != QFileDevice::NoError)
            falharArquivo(m_arquivo, m_arquivo.errorString());
        m_fechado = true;
    }

private:
    void gravar(const char* dados, qint64 tamanho) {
        if (m_arquivo.write(dados, tamanho) != tamanho)
            falharArquivo(m_arquivo, m_arquivo.errorString());
    }
    void gravar(const QByteArray& dados) { gravar(dados.constData(), dados.size()); }

    void gravarDiretorio() {
        const auto inicio = quint32(m_arquivo.pos());
        QByteArray diretorio;
        for (const EntradaZip& e : m_entradas)
            diretorio += entradaDiretorio(e, m_horaDos, m_dataDos);
        QByteArray fim;
        acrescentar32(fim, 0x06054b50);
        acrescentar16(fim, 0); // this disk
        acrescentar16(fim, 0); // the directory's disk
        acrescentar16(fim, quint16(m_entradas.size()));
        acrescentar16(fim, quint16(m_entradas.size()));
        acrescentar32(fim, quint32(diretorio.size()));
        acrescentar32(fim, inicio);
        acrescentar16(fim, 0); // comment
        gravar(diretorio + fim);
    }

    QFile m_arquivo;
    bool m_criado = false;
    bool m_fechado = false;
    quint16 m_horaDos = 0;
    quint16 m_dataDos = 0;
    std::vector<EntradaZip> m_entradas;

    EntradaZip m_corrente;
    qsizetype m_reserva = 0;
    z_stream m_zlib{};
    bool m_zlibIniciado = false;
    quint32 m_crcCorrente = 0;
    std::vector<char> m_saida;
};

} // namespace

// ---- the writing ---------------------------------------------------------------------------

class PlanilhaXlsx::Escrita {
public:
    Escrita(const QString& arquivo, const QString& titulo, const QString& nomeFolha, int colunas)
        : m_pixels(size_t(colunas), 0) {
        if (colunas < 1 || colunas > kMaximoColunas)
            throw ErroAplicacao(
                QStringLiteral("Uma planilha tem de 1 a %1 colunas.").arg(kMaximoColunas));
        for (int c = 0; c < colunas; ++c)
            m_letras.push_back(letrasColuna(c));
        m_pacote = std::make_unique<PacoteZip>(arquivo);
        for (const ParteFixa& parte : partesFixas)
            gravarParte(parte.nome, parte.xml);
        gravarParte("docProps/core.xml", propriedades(titulo, QDateTime::currentDateTime()));
        gravarParte("xl/workbook.xml", livro(nomeFolha));
        // The widest a width can be written ("255.71484375") and the last row of the format.
        const std::vector<int> maiores(m_pixels.size(), maximoPixelsColuna);
        m_reservaInicio = inicioFolha(kMaximoLinhas, maiores).size() +
                          qsizetype(m_pixels.size()) * 4 + qsizetype(sizeof inicioLinhas - 1);
        m_pacote->comecarCorrente("xl/worksheets/sheet1.xml", m_reservaInicio);
        m_xml.resize(kBuffer);
    }

    void novaLinha() {
        if (m_linha == kMaximoLinhas)
            throw ErroAplicacao(
                QStringLiteral("Uma planilha comporta no máximo %1 linhas.")
                    .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kMaximoLinhas)));
        fecharLinha();
        ++m_linha;
        m_coluna = 0;
        m_numeroLinha.setNum(m_linha);
        char* p = reservar(16 + size_t(m_numeroLinha.size()));
        p = std::copy_n("<row r=\"", 8, p);
        p = std::copy_n(m_numeroLinha.constData(), m_numeroLinha.size(), p);
        p = std::copy_n("\">", 2, p);
        m_usado = size_t(p - m_xml.data());
    }

    void escrever(QStringView texto) {
        if (m_linha == 0 || m_coluna == int(m_letras.size()))
            throw ErroAplicacao(QStringLiteral("Célula fora da planilha (linha %1, coluna %2).")
                                    .arg(m_linha)
                                    .arg(m_coluna + 1));
        const int coluna = m_coluna++;
        if (texto.isEmpty())
            return;
        m_pixels[coluna] = std::max(m_pixels[coluna], larguraPixels(texto));
        const QByteArray& letras = m_letras[coluna];
        char* p = reservar(80 + size_t(texto.size()) * 7);
        p = std::copy_n("<c r=\"", 6, p);
        p = std::copy_n(letras.constData(), letras.size(), p);
        p = std::copy_n(m_numeroLinha.constData(), m_numeroLinha.size(), p);
        p = std::copy_n("\" t=\"inlineStr\"><is><t", 22, p);
        // Blanks at either end are kept only when the element says so.
        if (espacoNaPonta(texto.front()) || espacoNaPonta(texto.back()))
            p = std::copy_n(" xml:space=\"preserve\"", 21, p);
        *p++ = '>';
        p = escreverTextoCelula(p, texto);
        p = std::copy_n("</t></is></c>", 13, p);
        m_usado = size_t(p - m_xml.data());
    }

    void fechar() {
        fecharLinha();
        char* p = reservar(sizeof fimFolha);
        m_usado = size_t(std::copy_n(fimFolha, sizeof fimFolha - 1, p) - m_xml.data());
        m_pacote->escreverCorrente(m_xml.data(), m_usado, true);

        std::vector<int> pixels(m_pixels);
        for (int& largura : pixels)
            largura = std::min(largura + margemColuna, maximoPixelsColuna);
        QByteArray inicio = inicioFolha(m_linha, pixels);
        inicio +=
            QByteArray(m_reservaInicio - inicio.size() - qsizetype(sizeof inicioLinhas - 1), ' ');
        inicio += inicioLinhas;
        m_pacote->fechar(inicio);
    }

private:
    // The rows' XML is gathered in a buffer this large and compressed a buffer at a time.
    static constexpr size_t kBuffer = 256 * 1024;
    static constexpr char inicioLinhas[] = "<sheetData>";

    // One of the package's own parts, after the XML declaration.
    void gravarParte(const char* nome, const QByteArray& corpo) {
        m_pacote->gravarInteira(nome, declaracaoXml + corpo);
    }

    void fecharLinha() {
        if (m_linha == 0)
            return;
        char* p = reservar(6);
        m_usado = size_t(std::copy_n("</row>", 6, p) - m_xml.data());
    }

    // Room for `bytes` more of XML, compressing what the buffer holds when it is short.
    char* reservar(size_t bytes) {
        if (m_usado + bytes > m_xml.size()) {
            m_pacote->escreverCorrente(m_xml.data(), m_usado, false);
            m_usado = 0;
            if (bytes > m_xml.size())
                m_xml.resize(bytes);
        }
        return m_xml.data() + m_usado;
    }

    std::unique_ptr<PacoteZip> m_pacote;
    qsizetype m_reservaInicio = 0; // room for the sheet's beginning: everything before the rows

    std::vector<QByteArray> m_letras;
    std::vector<int> m_pixels; // widest text of each column
    int m_linha = 0;
    int m_coluna = 0;
    QByteArray m_numeroLinha;

    std::vector<char> m_xml;
    size_t m_usado = 0;
};

PlanilhaXlsx::PlanilhaXlsx(const QString& arquivo, const QString& titulo, const QString& nomeFolha,
                           int colunas)
    : m_escrita(std::make_unique<Escrita>(arquivo, titulo, nomeFolha, colunas)) {}

PlanilhaXlsx::~PlanilhaXlsx() = default;

void PlanilhaXlsx::novaLinha() {
    m_escrita->novaLinha();
}

void PlanilhaXlsx::escrever(QStringView texto) {
    m_escrita->escrever(texto);
}

void PlanilhaXlsx::fechar() {
    m_escrita->fechar();
}
