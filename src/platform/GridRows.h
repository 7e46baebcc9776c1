#pragma once

#include "platform/ColumnInfo.h"
#include "platform/Recordset.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace platform {

class DataSource;
class GridColumn;

// The rows a grid shows: its DataSource's result, or rows of its own added with AddItem.
// A bound grid's current row is its source's cursor; a list (a drop-down's rows) may keep a
// current row of its own over the same result instead.
class GridRows : public QObject {
    Q_OBJECT
public:
    using Bookmark = Recordset::Bookmark;

    explicit GridRows(QObject* parent = nullptr);

    void setSource(DataSource* source);
    DataSource* source() const;
    bool isBound() const { return !source_.isNull(); }
    void setCursorCoupled(bool coupled);
    bool isCursorCoupled() const { return coupled_; }

    int count() const;
    Bookmark bookmarkAt(int row) const;
    int rowOf(Bookmark row) const;
    int current() const;
    Bookmark currentBookmark() const { return bookmarkAt(current()); }
    // Makes a row current (-1: none). A bound, coupled grid moves its source's cursor, which
    // writes the pending edits of every control bound to it; false when that was refused.
    bool setCurrent(int row);

    // The stored value of a column's cell.
    QVariant value(int row, const GridColumn& column) const;
    // Where a column's value sits in every row (its field, or an unbound grid's cell), -1 for
    // nowhere; it holds until the rows are reset. Reading many rows by place spares looking the
    // field up by its name for every cell.
    int placeOf(const GridColumn& column) const;
    QVariant valueAt(int row, int place) const;
    ColumnInfo::Kind kind(const GridColumn& column) const;
    // Whether the column's field can be written (an unbound grid's cells always can).
    bool isWritable(const GridColumn& column) const;
    int fieldIndex(const QString& dataField) const;
    QStringList fieldNames() const;

    // Rows of an unbound grid. Cells by column index.
    Bookmark addRow(const QVariantList& cells);
    void setCell(int row, int column, const QVariant& value);
    bool removeRow(int row);
    void removeAll();

Q_SIGNALS:
    void reset();
    void currentChanged(int previous, int current);
    void rowChanged(int row);
    void rowRemoved(int row);

private:
    struct Row {
        Bookmark id = 0;
        QVariantList cells;
    };
    const Recordset* recordset() const;
    Recordset* recordset();
    void sourceReset();
    void moveOwnCurrent(int row);

    QPointer<DataSource> source_;
    bool coupled_ = true;
    QList<Row> rows_;
    Bookmark nextBookmark_ = 1;
    int current_ = -1;
    mutable QHash<QString, int> fieldCache_;
    QList<QMetaObject::Connection> connections_;
};

} // namespace platform
