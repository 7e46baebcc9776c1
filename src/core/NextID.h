#pragma once

#include <QString>

namespace platform {
class Database;
}

// New ids: the largest id of the table plus one, within the person for the journal tables, "1"
// when there is nothing to count. Nothing is reserved: the caller inserts the row at once, in
// the same transaction.
namespace core {

// On the data file. Tables: people, notes, meals, measurements, activities, other_daily_data,
// meals_list, activities_list, links, nutrition_targets (compared exactly). The person id is the
// profile's id text for the journal tables and is ignored by the others ("0" by convention).
// A user's nutrition target set takes the number after the largest set below 10 and, once 2 to 9
// are used, the number after the table's largest id.
QString GetNextID(const QString& tableName, const QString& personId);
// The same rules, target-set rule included, on a data file open on another connection.
QString GetNextIDOn(const QString& tableName, const QString& personId, platform::Database& db);
// The same on another open database, for the tables that file can hold (no other_daily_data) and
// without the target-set rule.
QString GetNextIDExt(const QString& tableName, const QString& personId, platform::Database& db);

} // namespace core
