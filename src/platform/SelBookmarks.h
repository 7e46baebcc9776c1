#pragma once

#include "platform/Recordset.h"

#include <QList>

#include <functional>

namespace platform {

// The rows selected in a grid, in the order they were added. A row is held once.
class SelBookmarks {
public:
    using Bookmark = Recordset::Bookmark;

    int count() const { return int(rows_.size()); }
    Bookmark item(int index) const { return index >= 0 && index < rows_.size() ? rows_[index] : 0; }
    bool contains(Bookmark row) const { return rows_.contains(row); }
    const QList<Bookmark>& items() const { return rows_; }
    // False when the row was already selected (or is no row).
    bool add(Bookmark row);
    bool remove(Bookmark row);
    void removeAll();

    // Called after every change (the grid repaints).
    void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void notify();

    QList<Bookmark> rows_;
    std::function<void()> changed_;
};

} // namespace platform
