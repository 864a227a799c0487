#pragma once

#include "ReportData.h"

class TQuery;

namespace tolvaro::print {

// The rows of an open query, from its current row to the last, handed to a report one at a time
// as it prints them (paginate over a RowStream): nothing is read ahead or kept, so a report of a
// million rows holds one of them at a time. Columns carry the query's own names (a name the
// select list repeats keeps every column; lookups by name find the first, as the layouts
// expect). The query is left open at its end; the caller closes it when the report is done.
class LinhasConsulta : public RowStream {
public:
    explicit LinhasConsulta(TQuery& query);

    QStringList columns() const override { return m_colunas; }
    bool next(QVariantList& values) override;
    int linhasLidas() const { return m_lidas; }

private:
    TQuery& m_query;
    QStringList m_colunas;
    int m_lidas = 0;
};

// The same rows copied into memory, for the short documents that read them more than once. A
// query without rows gives a source with its columns and no row.
TableSource lerConsulta(TQuery& query);

} // namespace tolvaro::print
