#pragma once

#include <QString>

namespace dbtool {

class CsvFile;
class SqliteDb;

// Builds the food update database foodexer1.dat: its meals_list (foods of the main list under
// their own ids), meals_list_updates (corrected descriptions) and nutrition_targets (the target
// sets without the three later nutrient columns).
class FoodexerBuilder {
public:
    // mainPath: the finished main database, whose foods and table shapes are copied.
    FoodexerBuilder(const QString& dataDir, const QString& mainPath);

    void build(const QString& path);

    // The food update database's three tables, shaped after the main database attached as "src".
    static void createTables(SqliteDb& db);

private:
    void loadFoods(SqliteDb& db, const CsvFile& csv);
    void loadUpdates(SqliteDb& db, const CsvFile& csv);

    QString m_dataDir;
    QString m_mainPath;
};

} // namespace dbtool
