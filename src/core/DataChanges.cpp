#include "core/DataChanges.h"

namespace core {

DataChanges& dataChanges()
{
    static DataChanges notice;
    return notice;
}

void announceDataChange(DataChange change) { emit dataChanges().changed(change); }

} // namespace core
