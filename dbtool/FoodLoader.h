#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace dbtool {

class CsvFile;
struct CsvRow;
class SqliteDb;
class TableWriter;

// Loads the pre-loaded foods (data/foods/*.csv, values per 100 g) into meals_list as one serving
// each, with the derived columns computed.
class FoodLoader {
public:
    explicit FoodLoader(SqliteDb& db);

    // Every *.csv of the folder, in name order; a missing folder loads nothing.
    void loadFolder(const QString& dir);
    void load(const CsvFile& csv);

private:
    void loadRow(const CsvFile& csv, const CsvRow& row, TableWriter& writer);
    void checkUnique(const CsvFile& csv, const CsvRow& row, qint64 mealId, const QString& code);

    SqliteDb& m_db;
    QSet<qint64> m_groups; // empty when meal_groups has no rows yet
    QHash<qint64, QString> m_mealIdsAt;
    QHash<QString, QString> m_codesAt;
};

} // namespace dbtool
