#include "ConsultaRelatorio.h"

#include "TQuery.h"

namespace tolvaro::print {

TableSource lerConsulta(TQuery& query) {
    QStringList columns;
    const int count = query.isOpen() ? query.fieldCount() : 0;
    for (int i = 0; i < count; ++i)
        columns << query.fieldName(i);
    TableSource rows(columns);
    for (; !query.eof(); query.next()) {
        QVariantList values;
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values << query.field(i);
        rows.addRow(std::move(values));
    }
    return rows;
}

} // namespace tolvaro::print
