#include "core/DataFolder.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

namespace core {
namespace {

using platform::FileOps;

void logDataFolder(const QString& procedure, const QString& note)
{
    if (!note.isEmpty())
        LogError(QStringLiteral("DataFolder"), procedure, note);
}

// A file the program runs on in the data folder.
struct RunOn {
    QString path;
    // Another user's contents may become the user's (not a journal or log SQLite would roll into
    // the data file).
    bool keepContents;
    // Opened as it stands, at the start or by a later append (the logs): what would keep it waiting
    // there or cannot be written goes aside first, or a log would swallow its lines without a word
    // (the data file's own open says what is wrong with it).
    bool openedAtStart;
};

QList<RunOn> filesRunOn()
{
    const auto inFolder = [](const char* name) { return platform::Paths::dataFile(QString::fromLatin1(name)); };
    return {
        {errorLogFile(), true, true},
        {inFolder(ImportLogName), true, true},
        {inFolder(FoodExerLogName), true, true},
        {platform::Settings::filePath(), true, true},
        {mainDbFile(), true, false},
        {mainDbFile() + QStringLiteral("-journal"), false, true},
        // A file another program turned to write-ahead logging: its log and index.
        {mainDbFile() + QStringLiteral("-wal"), false, true},
        {mainDbFile() + QStringLiteral("-shm"), false, true},
    };
}

} // namespace

platform::DataOwner::Taken TakeDataFolder() { return platform::DataOwner::takeFolder(platform::Paths::dataDir()); }

void LogDataFolderClosed(const QString& note) { logDataFolder(QStringLiteral("TakeDataFolder"), note); }

void MakeDataFolderFilesOwn()
{
    QStringList notes;
    for (const RunOn& file : filesRunOn()) {
        const FileOps::Found found = file.openedAtStart ? FileOps::judgeForOpening(file.path) : FileOps::Found{};
        if (found.kind == FileOps::Found::Kind::Foreign)
            notes << FileOps::setAside(file.path, found);
        platform::DataOwner::makeOwn(file.path, file.keepContents, &notes);
    }
    // Written once the error log itself is the user's own.
    for (const QString& note : notes)
        logDataFolder(QStringLiteral("MakeDataFolderFilesOwn"), note);
}

} // namespace core
