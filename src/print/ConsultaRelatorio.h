#pragma once

#include "ReportData.h"

class TQuery;

namespace tolvaro::print {

// The rows of an open query, from its current row to the last, copied into memory with the
// query's own column names (a name the select list repeats keeps every column; lookups by name
// find the first, as the layouts expect). The query is left open at its end; the caller closes
// it when the report is done. A query without rows gives a source with its columns and no row.
TableSource lerConsulta(TQuery& query);

} // namespace tolvaro::print
