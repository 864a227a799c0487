#pragma once

#include "RenderedReport.h"
#include "Report.h"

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

} // namespace tolvaro::print
