#include "charts/ChartTable.h"

#include <QtGlobal>

namespace charts {

ChartTable::ChartTable(int rows, int columns)
    : m_rows(qMax(0, rows)), m_columns(qMax(0, columns)), m_cells(qsizetype(m_rows) * m_columns)
{
}

bool ChartTable::contains(int row, int column) const
{
    return row >= 0 && row < m_rows && column >= 0 && column < m_columns;
}

QVariant ChartTable::at(int row, int column) const
{
    return contains(row, column) ? m_cells.at(qsizetype(row) * m_columns + column) : QVariant();
}

void ChartTable::set(int row, int column, const QVariant& value)
{
    if (contains(row, column))
        m_cells[qsizetype(row) * m_columns + column] = value;
}

void ChartTable::resizeColumns(int columns)
{
    ChartTable resized(m_rows, columns);
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < qMin(columns, m_columns); ++column)
            resized.set(row, column, at(row, column));
    }
    *this = resized;
}

} // namespace charts
