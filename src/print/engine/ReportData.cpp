/*
 * Row access for reports. DataSource::value(row, name) turns a column name into an index and
 * passes it to the subclass's indexed value(). Record pins one source and one row. TableSource
 * keeps column names and rows in memory, and it answers any cell outside its rows or columns with
 * an invalid QVariant.
 */
#include "ReportData.h"

namespace tolvaro::print {

QVariant DataSource::value(int row, const QString& column) const {
    // The name is looked up first, so an unknown column yields an invalid value even for a valid
    // row.
    const int index = columnIndex(column);
    if (index < 0 || row < 0 || row >= rowCount())
        return {};
    return value(row, index);
}

QVariant Record::value(const QString& column) const {
    if (isEmpty())
        return {};
    return m_source->value(m_row, column);
}

TableSource TableSource::fromMaps(const QList<QVariantMap>& rows) {
    TableSource table;
    for (const QVariantMap& row : rows) {
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            // Keys are compared case-insensitively, so a key already seen under another case adds
            // no second column.
            if (table.columnIndex(it.key()) < 0)
                table.m_columns << it.key();
        }
    }
    for (const QVariantMap& row : rows) {
        QVariantList values;
        values.reserve(table.m_columns.size());
        for (const QString& column : table.m_columns)
            values << row.value(column);
        table.m_rows.push_back(std::move(values));
    }
    return table;
}

void TableSource::addRow(QVariantList values) {
    // A short row is only padded; a row longer than the column list keeps its extra values.
    while (values.size() < m_columns.size())
        values << QVariant();
    m_rows.push_back(std::move(values));
}

int TableSource::columnIndex(const QString& name) const {
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QVariant TableSource::value(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    const QVariantList& values = m_rows[static_cast<size_t>(row)];
    // A column index past the end of the stored row reads as invalid, not as an error.
    return column < values.size() ? values.at(column) : QVariant();
}

} // namespace tolvaro::print
