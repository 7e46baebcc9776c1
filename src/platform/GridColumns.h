#pragma once

#include "platform/GridColumn.h"

#include <memory>
#include <vector>

namespace platform {

// The columns of a grid in layout order; hidden columns count. Names compare without regard
// to case. Columns(i) / Columns("Name") with an unknown index or name answer a null column.
class GridColumns {
public:
    explicit GridColumns(DataGrid* grid) : grid_(grid) {}

    int count() const { return int(columns_.size()); }
    GridColumn& operator[](int index);
    const GridColumn& operator[](int index) const;
    GridColumn& operator[](const QString& name);
    const GridColumn& operator[](const QString& name) const;
    int indexOf(const QString& name) const;
    // The first column bound to the field, -1 when none is.
    int indexOfField(const QString& dataField) const;

    GridColumn& add(const GridColumnProps& props = {});
    GridColumn& insert(int index, const GridColumnProps& props = {});
    void remove(int index);
    void clear();
    // Replaces every column at once.
    void assign(const QList<GridColumnProps>& columns);
    QList<GridColumnProps> props() const;

private:
    void renumber();
    void changed();

    DataGrid* grid_;
    std::vector<std::unique_ptr<GridColumn>> columns_;
    GridColumn null_{nullptr, {}};
};

} // namespace platform
