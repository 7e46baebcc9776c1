#include "platform/GridRows.h"

#include "platform/DataSource.h"
#include "platform/GridColumn.h"

namespace platform {

GridRows::GridRows(QObject* parent) : QObject(parent) {}

DataSource* GridRows::source() const { return source_.data(); }

const Recordset* GridRows::recordset() const { return source_ ? &source_->recordset() : nullptr; }

Recordset* GridRows::recordset() { return source_ ? &source_->recordset() : nullptr; }

void GridRows::setSource(DataSource* source)
{
    for (const auto& connection : connections_)
        disconnect(connection);
    connections_.clear();
    source_ = source;
    fieldCache_.clear();
    current_ = -1;
    if (source) {
        Recordset& rs = source->recordset();
        connections_ << connect(&rs, &Recordset::reset, this, &GridRows::sourceReset)
                     << connect(&rs, &Recordset::rowChanged, this, &GridRows::rowChanged)
                     << connect(&rs, &Recordset::rowRemoved, this, [this](int row) {
                            if (!coupled_ && current_ >= row)
                                current_ = current_ == row ? -1 : current_ - 1;
                            Q_EMIT rowRemoved(row);
                        })
                     << connect(&rs, &Recordset::currentChanged, this, [this](int previous, int now) {
                            if (coupled_)
                                Q_EMIT currentChanged(previous, now);
                        })
                     << connect(source, &QObject::destroyed, this, [this] { setSource(nullptr); });
        if (!coupled_)
            current_ = count() > 0 ? 0 : -1;
    }
    Q_EMIT reset();
}

void GridRows::setCursorCoupled(bool coupled)
{
    coupled_ = coupled;
    if (!coupled)
        current_ = count() > 0 ? 0 : -1;
}

void GridRows::sourceReset()
{
    fieldCache_.clear();
    if (!coupled_)
        current_ = count() > 0 ? 0 : -1;
    Q_EMIT reset();
}

int GridRows::count() const
{
    if (const Recordset* rs = recordset())
        return rs->recordCount();
    return source_ ? 0 : int(rows_.size());
}

GridRows::Bookmark GridRows::bookmarkAt(int row) const
{
    if (const Recordset* rs = recordset())
        return rs->bookmarkAt(row);
    return row >= 0 && row < rows_.size() ? rows_[row].id : 0;
}

int GridRows::rowOf(Bookmark row) const
{
    if (row == 0)
        return -1;
    if (const Recordset* rs = recordset())
        return rs->rowOf(row);
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].id == row)
            return i;
    }
    return -1;
}

int GridRows::current() const
{
    if (coupled_) {
        if (const Recordset* rs = recordset())
            return rs->absolutePosition();
    }
    return current_ < count() ? current_ : -1;
}

bool GridRows::setCurrent(int row)
{
    if (row < -1 || row >= count())
        return false;
    Recordset* rs = recordset();
    if (!rs || !coupled_) {
        moveOwnCurrent(row);
        return true;
    }
    if (row == rs->absolutePosition())
        return true;
    if (row < 0 || !source_->writePendingEdits())
        return false;
    return rs->setAbsolutePosition(row);
}

void GridRows::moveOwnCurrent(int row)
{
    const int previous = current();
    current_ = row;
    if (previous != row)
        Q_EMIT currentChanged(previous, row);
}

int GridRows::fieldIndex(const QString& dataField) const
{
    const Recordset* rs = recordset();
    if (!rs || dataField.isEmpty())
        return -1;
    // Kept by the name as the column gives it: asked for every cell, it needs no lower-case copy.
    auto it = fieldCache_.constFind(dataField);
    if (it != fieldCache_.constEnd())
        return *it;
    const int index = rs->fieldIndex(dataField);
    fieldCache_.insert(dataField, index);
    return index;
}

QStringList GridRows::fieldNames() const
{
    QStringList names;
    if (const Recordset* rs = recordset()) {
        for (const ColumnInfo& column : rs->columns())
            names.append(column.name);
    }
    return names;
}

QVariant GridRows::value(int row, const GridColumn& column) const { return valueAt(row, placeOf(column)); }

int GridRows::placeOf(const GridColumn& column) const
{
    if (recordset())
        return fieldIndex(column.dataField());
    return source_ ? -1 : column.index();
}

QVariant GridRows::valueAt(int row, int place) const
{
    if (const Recordset* rs = recordset())
        return rs->valueAt(row, place);
    if (source_ || row < 0 || row >= rows_.size())
        return {};
    return rows_[row].cells.value(place);
}

ColumnInfo::Kind GridRows::kind(const GridColumn& column) const
{
    const Recordset* rs = recordset();
    const int index = fieldIndex(column.dataField());
    if (!rs || index < 0)
        return ColumnInfo::Kind::Unknown;
    return rs->columns()[index].kind;
}

bool GridRows::isWritable(const GridColumn& column) const
{
    if (!source_)
        return true;
    const Recordset* rs = recordset();
    return rs && rs->isFieldUpdatable(fieldIndex(column.dataField()));
}

GridRows::Bookmark GridRows::addRow(const QVariantList& cells)
{
    rows_.append(Row{nextBookmark_++, cells});
    if (current_ < 0)
        moveOwnCurrent(0);
    return rows_.last().id;
}

void GridRows::setCell(int row, int column, const QVariant& value)
{
    if (source_ || row < 0 || row >= rows_.size() || column < 0)
        return;
    QVariantList& cells = rows_[row].cells;
    while (cells.size() <= column)
        cells.append(QVariant());
    cells[column] = value;
    Q_EMIT rowChanged(row);
}

bool GridRows::removeRow(int row)
{
    if (source_ || row < 0 || row >= rows_.size())
        return false;
    rows_.removeAt(row);
    if (current_ > row)
        --current_;
    else if (current_ == row)
        current_ = qMin(row, int(rows_.size()) - 1);
    Q_EMIT rowRemoved(row);
    return true;
}

void GridRows::removeAll()
{
    if (source_)
        return;
    rows_.clear();
    current_ = -1;
    Q_EMIT reset();
}

} // namespace platform
