#include "core/DataChanges.h"

#include "core/MainDb.h"

namespace core {

DataChanges& dataChanges()
{
    static DataChanges notice;
    static const QMetaObject::Connection fromFile =
        QObject::connect(&MainDB(), &platform::Database::committed, &notice, &DataChanges::stored);
    return notice;
}

void announceDataChange(DataChange change) { emit dataChanges().changed(change); }

} // namespace core
