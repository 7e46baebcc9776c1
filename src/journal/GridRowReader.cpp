#include "journal/GridRowReader.h"

#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridColumns.h"
#include "platform/GridCellText.h"

namespace journal {

GridRowReader::GridRowReader(platform::DataGrid& grid) : grid_(grid), source_(grid.dataSource()) {}

int GridRowReader::count() const { return source_ ? source_->recordset().recordCount() : 0; }

int GridRowReader::current() const { return grid_.absolutePosition(); }

QVariant GridRowReader::value(int row, int column) const
{
    if (row == current())
        return grid_.column(column).value();
    return stored(row, column);
}

QString GridRowReader::text(int row, int column) const
{
    if (row == current())
        return grid_.column(column).text();
    return platform::GridCellText::display(grid_.column(column), stored(row, column));
}

GridRowReader::Field GridRowReader::field(const QString& name) const
{
    return {source_ ? source_->recordset().fieldIndex(name) : -1, grid_.columns().indexOfField(name)};
}

QVariant GridRowReader::value(int row, const Field& field) const
{
    if (row == current() && field.column >= 0)
        return value(row, field.column);
    if (!source_ || field.index < 0 || row < 0 || row >= source_->recordset().recordCount())
        return {};
    return source_->recordset().valueAt(row, field.index);
}

QList<int> GridRowReader::ofDay(int dateColumn, const QDate& day) const
{
    QList<int> rows = othersOfDay(dateColumn, day);
    if (current() >= 0 && value(current(), dateColumn).toDate() == day)
        rows.prepend(current());
    return rows;
}

// The date test reads the result directly: a walk over every row of a long journal stays cheap.
// A journal in date order keeps a day's rows together: while the result is still being read,
// the rows around the current one are all of them when the day's count says so.
QList<int> GridRowReader::othersOfDay(int dateColumn, const QDate& day) const
{
    QList<int> rows;
    if (!source_)
        return rows;
    const platform::Recordset& rs = source_->recordset();
    const int field = rs.fieldIndex(grid_.column(dateColumn).dataField());
    if (field < 0)
        return rows;
    const int now = current();
    if (const auto run = rs.runOfValue(field, day, qMax(now, 0))) {
        rows = *run;
        rows.removeOne(now);
        return rows;
    }
    for (int row = 0; row < rs.recordCount(); ++row) {
        if (row != now && rs.valueAt(row, field).toDate() == day)
            rows.append(row);
    }
    return rows;
}

QVariant GridRowReader::stored(int row, int column) const
{
    const QString& field = grid_.column(column).dataField();
    if (!source_ || field.isEmpty())
        return {};
    const platform::Recordset& rs = source_->recordset();
    return rs.valueAt(row, rs.fieldIndex(field));
}

} // namespace journal
