/*
 * Keeps a report's rendered pages out of memory. Each added page is encoded into a compact byte
 * form, compressed and appended to a temporary file; page(index) reads that span back and decodes
 * it. Names, fonts, images and SVG data are not written inline. encode swaps them for indices into
 * tables this PageSpool keeps in memory, and decode looks them up again, so the file is readable
 * only by the object that wrote it. Writer and Reader define the byte layout and must stay in step
 * field by field. RenderedReport reads from a spool when it has one, and otherwise from its
 * in-memory page list.
 */
#include "PageSpool.h"

#include "Erro.h"

#include <QColor>
#include <QDataStream>
#include <QDir>

#include <cstring>
#include <type_traits>

namespace tolvaro::print {

namespace {

// Every field of every operation is written and read below. A field added to an operation must
// join them there, or spooled pages would lose it: these sizes fail the build to remind of it.
static_assert(sizeof(TextOp) == 152 && sizeof(TextLine) == 56, "TextOp changed: see encode()");
static_assert(sizeof(LineOp) == 104, "LineOp changed: see encode()");
static_assert(sizeof(RectOp) == 80, "RectOp changed: see encode()");
static_assert(sizeof(ImageOp) == 136, "ImageOp changed: see encode()");
// Fonts are not serialized. fontId compares them by value and keeps whole copies in the table.
static_assert(sizeof(Font) == 40, "Font changed: see PageSpool::fontId()");

// Written as one byte before each operation, to say which fields follow.
enum class Kind : quint8 { Text, Line, Rect, Image };

// Fast compression: the pages are mostly repeated positions and short texts.
constexpr int kCompression = 1;

// The fields of the operations as raw bytes of this machine (the file never leaves the process
// that wrote it): several times faster than QDataStream, which goes through a device call per
// field.
class Writer {
public:
    explicit Writer(QByteArray& bytes) : m_bytes(bytes) {}

    template <class T>
    requires std::is_arithmetic_v<T> Writer& operator<<(T value) {
        // The bytes are in this machine's order and layout, so the data is meaningful only to the
        // same build and process.
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    Writer& operator<<(const QString& text) {
        *this << static_cast<qint32>(text.isNull() ? -1 : text.size());
        m_bytes.append(reinterpret_cast<const char*>(text.constData()),
                       text.size() * static_cast<qsizetype>(sizeof(QChar)));
        return *this;
    }
    Writer& operator<<(const QRectF& r) {
        return *this << r.x() << r.y() << r.width() << r.height();
    }
    Writer& operator<<(const QLineF& l) { return *this << l.x1() << l.y1() << l.x2() << l.y2(); }
    // A plain RGB colour (nearly all of them) or none by its channels; any other kind through
    // QDataStream, which keeps it as it is.
    Writer& operator<<(const QColor& c) {
        if (!c.isValid())
            return *this << quint8(0);
        // QColor equality includes the spec, so only a colour already held as RGB takes the 8-byte
        // rgba64 path. HSV, CMYK and other specs keep their spec through QDataStream.
        if (c == c.toRgb()) // kept as RGB channels already
            return *this << quint8(1) << static_cast<quint64>(c.rgba64());
        QByteArray other;
        QDataStream stream(&other, QIODevice::WriteOnly);
        stream << c;
        *this << quint8(2) << static_cast<qint32>(other.size());
        m_bytes.append(other);
        return *this;
    }

private:
    QByteArray& m_bytes;
};

// Reads what Writer wrote; ok() turns false, and stays so, at the first field that runs past the
// end.
class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : m_next(bytes.constData()), m_end(bytes.constData() + bytes.size()) {}

    bool ok() const { return m_ok; }

    template <class T>
    requires std::is_arithmetic_v<T> Reader& operator>>(T& value) {
        // On a short read the field keeps the value it had, and so does every later read, because
        // ok() stays false.
        if (available(sizeof value))
            take(&value, sizeof value);
        return *this;
    }
    Reader& operator>>(QString& text) {
        qint32 size = 0;
        *this >> size;
        text = QString();
        // The byte count is computed in 64 bits, so a damaged size cannot overflow. A negative
        // size gives back a null string, matching the -1 written for one.
        const qint64 bytes = qint64(size) * qint64(sizeof(QChar));
        if (size >= 0 && available(bytes)) {
            text = QString(size, Qt::Uninitialized);
            take(text.data(), static_cast<size_t>(bytes));
        }
        return *this;
    }
    Reader& operator>>(QRectF& r) {
        double x = 0, y = 0, w = 0, h = 0;
        *this >> x >> y >> w >> h;
        r = QRectF(x, y, w, h);
        return *this;
    }
    Reader& operator>>(QLineF& l) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        *this >> x1 >> y1 >> x2 >> y2;
        l = QLineF(x1, y1, x2, y2);
        return *this;
    }
    Reader& operator>>(QColor& c) {
        quint8 kind = 0;
        *this >> kind;
        c = QColor();
        // Tag 0, or any unknown tag, leaves an invalid colour.
        if (kind == 1) {
            quint64 rgba = 0;
            *this >> rgba;
            c = QColor::fromRgba64(QRgba64::fromRgba64(rgba));
        } else if (kind == 2) {
            qint32 size = 0;
            *this >> size;
            if (size >= 0 && available(size)) {
                QByteArray other(size, Qt::Uninitialized);
                take(other.data(), static_cast<size_t>(size));
                QDataStream stream(other);
                stream >> c;
            }
        }
        return *this;
    }

private:
    bool available(qint64 bytes) {
        // Once false it stays false, so reading never resumes in the middle of a damaged record.
        m_ok = m_ok && bytes >= 0 && m_end - m_next >= bytes;
        return m_ok;
    }
    void take(void* to, size_t bytes) {
        std::memcpy(to, m_next, bytes);
        m_next += bytes;
    }

    const char* m_next;
    const char* m_end;
    bool m_ok = true;
};

// An operation read back joins the page with the name and box every kind has.
template <class Op> void append(Page& page, Op op, const QString& name, const QRectF& box) {
    op.name = name;
    op.box = box;
    page.ops.emplace_back(std::move(op));
}

[[noreturn]] void fileError(const QTemporaryFile& file) {
    throw ErroAplicacao(
        QStringLiteral("Não foi possível guardar as páginas do relatório no arquivo temporário "
                       "%1: %2")
            .arg(file.fileName(), file.errorString()));
}

} // namespace

// QTemporaryFile replaces the XXXXXX with a unique part and, by default, removes the file when the
// spool is destroyed.
PageSpool::PageSpool() : m_file(QDir::temp().filePath(QStringLiteral("tolvaro-paginas-XXXXXX"))) {
    if (!m_file.open())
        fileError(m_file);
}

PageSpool::~PageSpool() = default;

quint32 PageSpool::nameId(const QString& name) {
    // Each distinct name is stored once; a repeated name reuses its index.
    const auto it = m_nameIds.constFind(name);
    if (it != m_nameIds.cend())
        return *it;
    const auto id = static_cast<quint32>(m_names.size());
    m_names << name;
    m_nameIds.insert(name, id);
    return id;
}

quint32 PageSpool::fontId(const Font& font) {
    // Linear search by equality; the table grows by one entry per distinct font.
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i] == font)
            return static_cast<quint32>(i);
    }
    m_fonts.push_back(font);
    return static_cast<quint32>(m_fonts.size() - 1);
}

// The same picture on every page (a logo) is one QImage shared by all of them.
qint32 PageSpool::imageId(const QImage& image) {
    // -1 means no image; decode skips the lookup for it.
    if (image.isNull())
        return -1;
    // Keyed by cacheKey, so copies of one QImage share an entry, while equal images created
    // separately get one entry each.
    const auto it = m_imageIds.constFind(image.cacheKey());
    if (it != m_imageIds.cend())
        return *it;
    const auto id = static_cast<qint32>(m_images.size());
    m_images.push_back(image);
    m_imageIds.insert(image.cacheKey(), id);
    return id;
}

qint32 PageSpool::svgId(const QByteArray& svg) {
    if (svg.isEmpty())
        return -1;
    // SVG data is matched by its bytes, unlike images.
    const auto it = m_svgIds.constFind(svg);
    if (it != m_svgIds.cend())
        return *it;
    const auto id = static_cast<qint32>(m_svgs.size());
    m_svgs.push_back(svg);
    m_svgIds.insert(svg, id);
    return id;
}

QByteArray PageSpool::encode(const Page& page) {
    QByteArray bytes;
    // Only a starting reserve; the array grows past it when a page needs more.
    bytes.reserve(32 * 1024);
    Writer out(bytes);
    out << static_cast<quint32>(page.ops.size());
    for (const DrawOp& op : page.ops) {
        if (const auto* t = std::get_if<TextOp>(&op)) {
            // Fields are written here in the order decode reads them, so a change must be made in
            // both places.
            out << quint8(Kind::Text) << nameId(t->name) << t->box << fontId(t->font) << t->clipped
                << t->color << quint8(t->align) << t->rotated
                << static_cast<quint32>(t->lines.size());
            for (const TextLine& line : t->lines)
                out << line.text << line.rect;
        } else if (const auto* l = std::get_if<LineOp>(&op)) {
            out << quint8(Kind::Line) << nameId(l->name) << l->box << l->line << l->widthPt
                << quint8(l->style);
        } else if (const auto* r = std::get_if<RectOp>(&op)) {
            out << quint8(Kind::Rect) << nameId(r->name) << r->box << r->penWidthPt << r->fill;
        } else if (const auto* i = std::get_if<ImageOp>(&op)) {
            out << quint8(Kind::Image) << nameId(i->name) << i->box << imageId(i->image)
                << svgId(i->svg) << i->smooth << i->code;
        }
    }
    return qCompress(bytes, kCompression);
}

Page PageSpool::decode(const QByteArray& compressed) const {
    const QByteArray bytes = qUncompress(compressed);
    Reader in(bytes);
    quint32 count = 0;
    in >> count;
    Page page;
    // The count comes from the file, so the reserve is capped by what the bytes could hold; every
    // operation takes more than 16 bytes.
    page.ops.reserve(std::min<size_t>(count, static_cast<size_t>(bytes.size()) / 16));
    // Stops at the first read past the end; the check after the loop turns that into an error.
    for (quint32 n = 0; n < count && in.ok(); ++n) {
        quint8 kind = 0;
        quint32 name = 0;
        QRectF box;
        in >> kind >> name >> box;
        switch (Kind(kind)) {
        case Kind::Text: {
            TextOp t;
            quint32 font = 0;
            quint8 align = 0;
            quint32 lines = 0;
            in >> font >> t.clipped >> t.color >> align >> t.rotated >> lines;
            t.font = m_fonts.at(font);
            t.align = Align(align);
            // The line count is capped by the byte size for the same reason as the reserve above.
            t.lines.resize(std::min(lines, static_cast<quint32>(bytes.size())));
            for (TextLine& line : t.lines)
                in >> line.text >> line.rect;
            append(page, std::move(t), m_names.value(name), box);
            break;
        }
        case Kind::Line: {
            LineOp l;
            quint8 style = 0;
            in >> l.line >> l.widthPt >> style;
            l.style = LineStyle(style);
            append(page, std::move(l), m_names.value(name), box);
            break;
        }
        case Kind::Rect: {
            RectOp r;
            in >> r.penWidthPt >> r.fill;
            append(page, std::move(r), m_names.value(name), box);
            break;
        }
        case Kind::Image: {
            ImageOp i;
            qint32 image = -1;
            qint32 svg = -1;
            in >> image >> svg >> i.smooth >> i.code;
            // -1 from imageId or svgId means the operation had none.
            if (image >= 0)
                i.image = m_images.at(static_cast<size_t>(image));
            if (svg >= 0)
                i.svg = m_svgs.at(static_cast<size_t>(svg));
            append(page, std::move(i), m_names.value(name), box);
            break;
        }
        }
    }
    // qUncompress returns an empty array for data it cannot decompress. A valid page always holds
    // at least its count, so empty bytes mean the data is damaged.
    if (!in.ok() || bytes.isEmpty())
        throw ErroAplicacao(QStringLiteral("As páginas guardadas do relatório estão danificadas "
                                           "(arquivo temporário %1).")
                                .arg(m_file.fileName()));
    return page;
}

void PageSpool::addPage(Page page) {
    const QByteArray bytes = encode(page);
    // Seek to the end first, because page() moves the file position when it reads.
    if (!m_file.seek(m_end) || m_file.write(bytes) != bytes.size())
        fileError(m_file);
    // page() needs only the offset and the compressed size to find the record again.
    m_entries.push_back(Entry{m_end, bytes.size()});
    m_end += bytes.size();
}

Page PageSpool::page(int index) const {
    // An index out of range gives an empty page, not an error.
    if (index < 0 || index >= pageCount())
        return {};
    const Entry& entry = m_entries[static_cast<size_t>(index)];
    if (!m_file.seek(entry.offset))
        fileError(m_file);
    const QByteArray bytes = m_file.read(entry.size);
    // A short read means the file no longer holds what was written.
    if (bytes.size() != entry.size)
        fileError(m_file);
    return decode(bytes);
}

int RenderedReport::pageCount() const {
    // When a spool is present it holds the pages, and the in-memory list is not consulted.
    return spool ? spool->pageCount() : static_cast<int>(pages.size());
}

Page RenderedReport::page(int index) const {
    if (spool)
        return spool->page(index);
    if (index < 0 || index >= static_cast<int>(pages.size()))
        return {};
    return pages[static_cast<size_t>(index)];
}

} // namespace tolvaro::print
