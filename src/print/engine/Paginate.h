#pragma once

#include "RenderedReport.h"
#include "Report.h"

#include <functional>

namespace tolvaro::print {

// Lays the report out over the rows of `data` and returns its pages. Nothing is drawn; every
// position in the result is in millimetres from the paper's top-left corner.
//
// Order of bands: page header at the top of every page; for each row the footers of the groups
// that end (innermost first), the headers of the groups that start (outermost first), then the
// detail band; after the last row the remaining group footers and the summary; the page footer at
// the bottom of every page. A band that does not fit in what is left of the page moves to the
// next one; a band taller than a whole page is placed on a page of its own and cut by the footer.
// A report without rows yields one page with its page header, summary and page footer.
//
// Throws ErroAplicacao when the data has rows but lacks a column that an element or group names.
// Needs a QGuiApplication (fonts).
RenderedReport paginate(const Report& report, const DataSource& data);
RenderedReport paginate(const Report& report); // no rows

// The same layout over rows read once, in order, each page handed to `sink` as soon as it is
// complete: only the current row, the one before it and the page being laid out are held, so
// memory stays flat whatever the number of rows. PrintContext::source() holds those two rows
// only. A layout that prints the page count (PageCount, PageOfPages), known only at the end,
// throws std::logic_error. Returns the number of pages.
int paginate(const Report& report, RowStream& rows, PageSink& sink);

// paginate() over `rows` into a PageSpool: the pages wait in a temporary file until they are
// shown, printed or saved. `afterPage`, when given, is called with the number of pages laid out
// so far after each page (progress; it may throw to stop the work).
RenderedReport paginateSpooled(const Report& report, RowStream& rows,
                               const std::function<void(int pages)>& afterPage = {});

} // namespace tolvaro::print
