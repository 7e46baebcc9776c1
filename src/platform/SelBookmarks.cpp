#include "platform/SelBookmarks.h"

namespace platform {

bool SelBookmarks::add(Bookmark row)
{
    if (row == 0 || rows_.contains(row))
        return false;
    rows_.append(row);
    notify();
    return true;
}

bool SelBookmarks::remove(Bookmark row)
{
    if (!rows_.removeOne(row))
        return false;
    notify();
    return true;
}

void SelBookmarks::removeAll()
{
    if (rows_.isEmpty())
        return;
    rows_.clear();
    notify();
}

void SelBookmarks::notify()
{
    if (changed_)
        changed_();
}

} // namespace platform
