/*
 * Reads an open TQuery row by row for reports. LinhasConsulta takes the column names once, then on
 * each next() copies the current row's fields and advances the query. lerConsulta drains such a
 * stream into an in-memory TableSource.
 */
#include "ConsultaRelatorio.h"

#include "TQuery.h"

namespace tolvaro::print {

LinhasConsulta::LinhasConsulta(TQuery& query) : m_query(query) {
    // A closed query gives no columns, so next() copies nothing into each row.
    const int count = query.isOpen() ? query.fieldCount() : 0;
    for (int i = 0; i < count; ++i)
        m_colunas << query.fieldName(i);
}

bool LinhasConsulta::next(QVariantList& values) {
    if (m_query.eof())
        return false;
    const auto count = static_cast<int>(m_colunas.size());
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values << m_query.field(i);
    m_query.next();
    ++m_lidas;
    return true;
}

TableSource lerConsulta(TQuery& query) {
    LinhasConsulta linhas(query);
    TableSource rows(linhas.columns());
    for (QVariantList values; linhas.next(values); values.clear())
        rows.addRow(std::move(values));
    return rows;
}

} // namespace tolvaro::print
