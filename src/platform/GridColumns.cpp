#include "platform/GridColumns.h"

#include "platform/DataGrid.h"

namespace platform {

GridColumn& GridColumns::operator[](int index)
{
    return index >= 0 && index < count() ? *columns_[size_t(index)] : null_;
}

const GridColumn& GridColumns::operator[](int index) const
{
    return index >= 0 && index < count() ? *columns_[size_t(index)] : null_;
}

GridColumn& GridColumns::operator[](const QString& name) { return (*this)[indexOf(name)]; }

const GridColumn& GridColumns::operator[](const QString& name) const { return (*this)[indexOf(name)]; }

int GridColumns::indexOf(const QString& name) const
{
    for (int i = 0; i < count(); ++i) {
        if (columns_[size_t(i)]->name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int GridColumns::indexOfField(const QString& dataField) const
{
    if (dataField.isEmpty())
        return -1;
    for (int i = 0; i < count(); ++i) {
        if (columns_[size_t(i)]->dataField().compare(dataField, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

GridColumn& GridColumns::add(const GridColumnProps& props) { return insert(count(), props); }

GridColumn& GridColumns::insert(int index, const GridColumnProps& props)
{
    index = qBound(0, index, count());
    columns_.insert(columns_.begin() + index, std::make_unique<GridColumn>(grid_, props));
    renumber();
    changed();
    return *columns_[size_t(index)];
}

void GridColumns::remove(int index)
{
    if (index < 0 || index >= count())
        return;
    columns_.erase(columns_.begin() + index);
    renumber();
    changed();
}

void GridColumns::clear()
{
    columns_.clear();
    changed();
}

void GridColumns::assign(const QList<GridColumnProps>& columns)
{
    columns_.clear();
    for (const GridColumnProps& props : columns)
        columns_.push_back(std::make_unique<GridColumn>(grid_, props));
    renumber();
    changed();
}

QList<GridColumnProps> GridColumns::props() const
{
    QList<GridColumnProps> all;
    for (const auto& column : columns_)
        all.append(column->props());
    return all;
}

void GridColumns::renumber()
{
    for (int i = 0; i < count(); ++i)
        columns_[size_t(i)]->index_ = i;
}

void GridColumns::changed()
{
    if (grid_)
        grid_->columnsChanged();
}

} // namespace platform
