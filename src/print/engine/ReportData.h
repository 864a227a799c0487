#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <vector>

namespace tolvaro::print {

// The rows a report prints. Columns are looked up by name, case-insensitively; where a result
// carries the same name twice (joins over tables with equal column names) the first one wins.
// Adapting a query: either copy its rows into a TableSource, or implement this interface over it.
class DataSource {
public:
    virtual ~DataSource() = default;

    virtual int rowCount() const = 0;
    // Index of a column, or -1 when there is no such column.
    virtual int columnIndex(const QString& name) const = 0;
    virtual QVariant value(int row, int column) const = 0;

    QVariant value(int row, const QString& column) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }
};

// Rows read once, from the first to the last, without holding them (an open query read
// forward). paginate() over a RowStream keeps only the current row and the one before it.
class RowStream {
public:
    virtual ~RowStream() = default;

    // The names of the columns of every row, in order.
    virtual QStringList columns() const = 0;
    // Reads the next row into `values` (one value per column); false once past the last row.
    virtual bool next(QVariantList& values) = 0;
};

// A row of a data source as the print-time code sees it. An empty record (no source, or the
// report has no rows) yields invalid values for every column.
class Record {
public:
    Record() = default;
    Record(const DataSource* source, int row) : m_source(source), m_row(row) {}

    bool isEmpty() const { return m_source == nullptr || m_row < 0; }
    int row() const { return m_row; }
    const DataSource* source() const { return m_source; }

    QVariant value(const QString& column) const;
    QVariant operator[](const QString& column) const { return value(column); }
    // Shorthands: value(column).toString() / .toDouble() / .toInt().
    QString text(const QString& column) const { return value(column).toString(); }
    double number(const QString& column) const { return value(column).toDouble(); }
    int integer(const QString& column) const { return value(column).toInt(); }

private:
    const DataSource* m_source = nullptr;
    int m_row = -1;
};

// Rows held in memory.
//   TableSource t({"num_par", "vlr_tit"});
//   t.addRow({"1/3", 33.33});
//   auto fromMaps = TableSource::fromMaps({QVariantMap{{"nom_pes", "ANA"}}});
class TableSource : public DataSource {
public:
    TableSource() = default;
    explicit TableSource(QStringList columns) : m_columns(std::move(columns)) {}

    // Columns are the union of the maps' keys in order of first appearance.
    static TableSource fromMaps(const QList<QVariantMap>& rows);

    const QStringList& columns() const { return m_columns; }
    // A row shorter than the column list is padded with null values.
    void addRow(QVariantList values);
    void clear() { m_rows.clear(); }

    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    int columnIndex(const QString& name) const override;
    QVariant value(int row, int column) const override;
    using DataSource::value;

private:
    QStringList m_columns;
    std::vector<QVariantList> m_rows;
};

} // namespace tolvaro::print
