#pragma once

#include <QString>

namespace core {

// File names of the logs in the data folder.
inline constexpr char ErrorLogName[] = "errorlog.txt";
inline constexpr char ImportLogName[] = "import_log.txt";
inline constexpr char FoodExerLogName[] = "foodexer_log.txt";

// The error log's full path, for MainState::ErrorLogPath.
QString errorLogFile();

// Appends "<date and time> - <module>, <procedure>, <message>" to the error log at
// MainState::ErrorLogPath. The texts go in as given (a message with line breaks spans several
// lines). Nothing happens while the path is empty or the file cannot be written: a log that
// can't be written must never stop the program.
void LogError(const QString& moduleName, const QString& procedureName, const QString& message);

// Appends "<date and time> - <text>" to the process log at logFile (a full path, such as
// Paths::dataFile(ImportLogName)). Failures stop nothing, as for the error log; false tells a caller
// that names the log to the user that it does not hold the line.
bool AppendLogLine(const QString& logFile, const QString& text);

// The date and time at the head of each line: M/d/yyyy h:mm:ss AP, the date alone at midnight.
QString logLineMoment();

} // namespace core
