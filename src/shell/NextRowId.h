#pragma once

#include <QString>

namespace shell {

// The next id of a table: its largest id plus one ("1" when there is none), within the profile
// for the journal tables (notes, meals, measurements, activities, other_daily_data). Nothing is
// reserved: take it in the transaction that inserts the row.
QString GetNextID(const QString& tableName, const QString& personId);

} // namespace shell
