#pragma once

#include <QString>

namespace dbtool {

class CsvFile;
class SqliteDb;

// Loads the pre-loaded exercises (data/exercises.csv) into activities_list. Calories are those
// burned over the exercise's minutes by a person of 68 kg: MET x 68 x minutes / 60.
class ExerciseLoader {
public:
    explicit ExerciseLoader(SqliteDb& db) : m_db(db) {}

    // A missing file loads nothing.
    void loadFile(const QString& path);
    void load(const CsvFile& csv);

private:
    SqliteDb& m_db;
};

} // namespace dbtool
