#pragma once

#include "dbtool/SqlValue.h"

#include <QHash>
#include <QString>

#include <vector>

namespace dbtool {

class CsvFile;
struct CsvRow;
class SqliteDb;
class TableWriter;

// Loads the sample profiles' journals (data/samples/*.csv). Every row goes to the journal table
// and to its pristine copy, the matching *_sample table. The computed columns are what the
// program itself writes for such an entry. Foods, exercises and people must be loaded first.
class SampleLoader {
public:
    explicit SampleLoader(SqliteDb& db);

    // Missing files load nothing; a file of another name is an error.
    void loadFolder(const QString& dir);

    void loadWeights(const CsvFile& csv);
    void loadMeals(const CsvFile& csv);
    void loadActivities(const CsvFile& csv);
    // notes and measurements: rows as they stand.
    void loadPlain(const CsvFile& csv, const QString& table);

private:
    std::vector<SqlValue> mealValues(const CsvFile& csv, const CsvRow& row);
    std::vector<SqlValue> activityValues(const CsvFile& csv, const CsvRow& row);
    SqlValue scaledNutrient(const QString& column, const SqlValue& value, double servings) const;
    SqlValue scaledNetCarbs(const QHash<QString, SqlValue>& food, double servings) const;
    double weighInFactor(qint64 personId, const QString& date);
    int formatDecimals(const QString& column) const;

    SqliteDb& m_db;
    QHash<QString, int> m_decimals; // of each nutrient column's display format
};

} // namespace dbtool
