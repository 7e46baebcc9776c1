#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Database;
}

namespace exchange {

// The tables an import copies, in the order it copies them; the first four are all that an
// import from the other edition takes.
const QStringList& conversionTables();
inline constexpr int OtherEditionTableCount = 4;

// What one table's copy came to.
struct TableResult {
    bool completed = false; // false: the table could not be copied, and the caller undoes the import
    int unplaced = 0;       // rows refused or kept without their food, each named in the import log
};

// Carries the rows of one table from sourceDb (an earlier installation's data file, or an older
// data file being converted) into targetDb (a file of the current structure): the target's rows
// of the kind the source supplies are removed first, then the source rows are copied one by one,
// converted where the structures differ. A row the target refuses is named in the import log and
// left out; the others go on. An empty source table has nothing to copy. Progress shows in the
// progress window (left open for the caller to close) and in the import log at logFile. A failure
// of the table itself writes an error-log line and "Error with table: '<table>'.  Conversion
// aborted for this table." and leaves the rows stored so far for the caller's rollback.
TableResult ConvertDataInTable(platform::Database& sourceDb, platform::Database& targetDb, const QString& tableName,
                               double oldVersion, const QString& logFile);

} // namespace exchange
