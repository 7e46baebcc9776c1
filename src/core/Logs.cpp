#include "core/Logs.h"

#include "core/MainState.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "units/DateText.h"


namespace core {
namespace {

// Opens, writes and closes for each line, so the log can be read or removed between writes.
bool appendLine(const QString& path, const QString& line)
{
    return !path.isEmpty() && platform::FileOps::append(path, (line + QStringLiteral("\r\n")).toUtf8());
}

} // namespace

QString errorLogFile() { return platform::Paths::dataFile(QString::fromLatin1(ErrorLogName)); }

QString logLineMoment()
{
    const QDateTime now = platform::Clock::now();
    const QString moment = units::generalDateTime(now);
    // The general date form leaves the time out at exactly midnight (to the second).
    const QTime time = now.time();
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return moment.section(u' ', 0, 0);
    return moment;
}

void LogError(const QString& moduleName, const QString& procedureName, const QString& message)
{
    appendLine(mainState().ErrorLogPath, logLineMoment() + QStringLiteral(" - ") + moduleName
                   + QStringLiteral(", ") + procedureName + QStringLiteral(", ") + message);
}

bool AppendLogLine(const QString& logFile, const QString& text)
{
    return appendLine(logFile, logLineMoment() + QStringLiteral(" - ") + text);
}

} // namespace core
