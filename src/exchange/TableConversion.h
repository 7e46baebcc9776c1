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

// Carries the rows of one table from sourceDb (an earlier installation's data file, or an older
// data file being converted) into targetDb (a file of the current structure): the target's rows
// of the kind the source supplies are removed first, then the source rows are copied one by one,
// converted where the structures differ. Progress shows in the progress window (left open for the
// caller to close) and in the import log at logFile. Nothing fails to the caller: a failure
// writes an error-log line and "Error with table: '<table>'.  Conversion aborted for this table."
// and leaves the rows stored so far.
void ConvertDataInTable(platform::Database& sourceDb, platform::Database& targetDb, const QString& tableName,
                        double oldVersion, const QString& logFile);

} // namespace exchange
