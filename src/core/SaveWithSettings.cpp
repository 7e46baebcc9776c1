#include "core/SaveWithSettings.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/SaveError.h"
#include "platform/Database.h"
#include "platform/Settings.h"
#include "platform/Transaction.h"

#include <limits>

namespace core {
namespace {

// The stamp lives in the file's header (SQLite's user version), which the program uses for nothing
// else: no table or column is added, and a copy, a backup or a repair keeps it.
const QString StampQuery = QStringLiteral("PRAGMA user_version");

// The number after the one the file holds, so that the file holds it only once this save
// committed; counted rather than drawn, so that the same saves give the same files.
int newStamp(platform::Database& db)
{
    const int held = db.scalar(StampQuery).toInt();
    return held == std::numeric_limits<int>::max() ? 1 : held + 1;
}

void logFinish(const QString& message)
{
    LogError(QStringLiteral("SaveWithSettings"), QStringLiteral("FinishInterruptedSave"), message);
}

} // namespace

SaveWithSettingsResult saveWithSettings(platform::Database& db, const std::function<bool()>& dataWork,
                                        const std::function<void()>& settingsWork)
{
    SaveWithSettingsResult result;
    platform::Settings::Unit settings(newStamp(db));
    bool settingsWritten = true;
    result.ok = platform::inOneTransaction(db, [&] {
        if (!dataWork())
            return false;
        settingsWork();
        settingsWritten = settings.prepare();
        // An integer of our own: no value from outside reaches the statement.
        return settingsWritten && db.execute(QStringLiteral("PRAGMA user_version = %1").arg(settings.stamp()));
    });
    if (!result.ok) {
        result.failure = settingsWritten ? db.lastError() : platform::DbError{};
        result.reason = settingsWritten ? saveFailureReason(db.lastError()) : settingsFailureReason();
        return result;
    }
    // The save is made: a copy that cannot be put in place now is put there by the next start.
    if (!settings.complete())
        LogError(QStringLiteral("SaveWithSettings"), QStringLiteral("saveWithSettings"),
                 QStringLiteral("The settings were saved in %1; the next start puts them in place.")
                     .arg(platform::Settings::pendingFilePath()));
    return result;
}

void FinishInterruptedSave()
{
    bool committed = false;
    // A copy without a stamp was cut short before it was stamped, so before any commit.
    if (const std::optional<int> stamp = platform::Settings::pendingStamp()) {
        platform::Database db;
        if (!db.open(mainDbFile(), platform::OpenMode::DataFile).ok())
            return;
        // Read through SQLite: a save cut short inside its commit is rolled back first.
        const QVariant held = db.scalar(StampQuery);
        if (!held.isValid())
            return;
        committed = held.toInt() == *stamp;
    }
    QStringList notes;
    if (!platform::Settings::finishPending(committed, &notes))
        logFinish(QStringLiteral("What an interrupted save left beside %1 could not be %2.")
                      .arg(platform::Settings::filePath(), committed ? QStringLiteral("put in place") : QStringLiteral("removed")));
    for (const QString& note : notes)
        logFinish(note);
}

} // namespace core
