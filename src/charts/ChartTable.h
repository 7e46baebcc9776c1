#pragma once

#include <QList>
#include <QVariant>

namespace charts {

// The two-dimensional table a chart is given: row 0 the x labels, rows 1 to 16 the series, one
// column per point; both indexes from 0. An invalid QVariant is an empty cell. A table made
// with no rows is no table at all (nothing registered yet).
class ChartTable {
public:
    ChartTable() = default;
    ChartTable(int rows, int columns);

    bool isAllocated() const { return m_rows > 0; }
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    bool contains(int row, int column) const;

    // Out-of-range cells read as empty and are not written.
    QVariant at(int row, int column) const;
    void set(int row, int column, const QVariant& value);

    // Keeps the cells that stay (the set-up cuts its table down to the columns it filled).
    void resizeColumns(int columns);

private:
    int m_rows = 0;
    int m_columns = 0;
    QList<QVariant> m_cells; // row after row
};

} // namespace charts
