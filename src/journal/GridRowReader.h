#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace platform {
class DataGrid;
class DataSource;
} // namespace platform

namespace journal {

// A bound grid's rows as the day totals read them: the current row with its pending edits, any
// other row as stored. Rows are addressed by their position in the result, the grid's order.
class GridRowReader {
public:
    explicit GridRowReader(platform::DataGrid& grid);

    int count() const;
    // The current row's position; -1 when no row is current.
    int current() const;
    QVariant value(int row, int column) const;
    // What the cell shows.
    QString text(int row, int column) const;
    // A field of the rows' records, found once for many rows: its place in the result and the
    // column bound to it (-1 for none).
    struct Field {
        int index = -1;
        int column = -1;
    };
    Field field(const QString& name) const;
    // The field of a row: for the current row what a column bound to it holds, pending edits
    // included; Null for a field the result lacks.
    QVariant value(int row, const Field& field) const;
    // The rows other than the current one whose date column holds the day.
    QList<int> othersOfDay(int dateColumn, const QDate& day) const;
    // Every row whose date column holds the day, the current one first when it does.
    QList<int> ofDay(int dateColumn, const QDate& day) const;

private:
    QVariant stored(int row, int column) const;

    platform::DataGrid& grid_;
    platform::DataSource* source_;
};

} // namespace journal
