#pragma once

#include "RenderedReport.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QTemporaryFile>

#include <vector>

namespace tolvaro::print {

// Pages kept in a temporary file instead of memory, for reports of thousands of pages: each page
// is written to the file, compressed, as it arrives, and read back when it is shown, printed or
// saved, so memory stays flat whatever the length of the report. The pictures, fonts and element
// names the pages share are kept once, in memory. A page read back equals the page added.
// The file is removed when the spool is destroyed.
//
//   auto spool = std::make_shared<PageSpool>();
//   paginate(report, rows, *spool);
//   RenderedReport out; ... out.spool = spool;   // (paginateSpooled does all this)
class PageSpool : public PageSink {
public:
    // Throws ErroAplicacao when the temporary file cannot be created.
    PageSpool();
    ~PageSpool() override;
    PageSpool(const PageSpool&) = delete;
    PageSpool& operator=(const PageSpool&) = delete;

    // Throws ErroAplicacao when the file cannot be written (a full disk).
    void addPage(Page page) override;

    int pageCount() const { return static_cast<int>(m_entries.size()); }
    // Throws ErroAplicacao when the file cannot be read back; an empty page when there is no
    // such page.
    Page page(int index) const;
    // The temporary file and the bytes the pages take in it.
    QString fileName() const { return m_file.fileName(); }
    qint64 fileSize() const { return m_end; }

private:
    struct Entry {
        qint64 offset = 0;
        qint64 size = 0;
    };

    QByteArray encode(const Page& page);
    Page decode(const QByteArray& bytes) const;
    quint32 nameId(const QString& name);
    quint32 fontId(const Font& font);
    qint32 imageId(const QImage& image);
    qint32 svgId(const QByteArray& svg);

    mutable QTemporaryFile m_file;
    std::vector<Entry> m_entries;
    qint64 m_end = 0;

    QStringList m_names;
    QHash<QString, quint32> m_nameIds;
    std::vector<Font> m_fonts;
    std::vector<QImage> m_images;
    QHash<qint64, qint32> m_imageIds; // by QImage::cacheKey()
    std::vector<QByteArray> m_svgs;
    QHash<QByteArray, qint32> m_svgIds;
};

} // namespace tolvaro::print
