#include "core/DataFolder.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QFileInfo>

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
    // Set aside, it leaves the data file without a change SQLite would have finished or undone.
    bool holdsAChange = false;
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
    };
}

// SQLite keeps them beside the file the data file's name leads to, once that file is settled.
QList<RunOn> journalsOfTheDataFile()
{
    const QFileInfo data(mainDbFile());
    const QString opened = data.isSymLink() && data.exists() ? data.canonicalFilePath() : mainDbFile();
    return {
        {opened + QStringLiteral("-journal"), false, true, true},
        // A file another program turned to write-ahead logging: its log and index.
        {opened + QStringLiteral("-wal"), false, true, true},
        {opened + QStringLiteral("-shm"), false, true},
    };
}

// The start judges each one; a change left unfinished that it did not use is the user's to know of.
void makeOwn(const RunOn& file, QStringList* notes, QStringList* unfinished)
{
    const FileOps::Found found = file.openedAtStart ? FileOps::judgeForOpening(file.path) : FileOps::Found{};
    if (found.kind == FileOps::Found::Kind::Foreign)
        *notes << FileOps::setAside(file.path, found);
    const int before = notes->size();
    if (platform::DataOwner::makeOwn(file.path, file.keepContents, notes) == platform::DataOwner::Made::SetAside
        && file.holdsAChange)
        *unfinished << notes->mid(before);
}

QString unfinishedChangeText(const QStringList& setAside)
{
    return QStringLiteral("A change to your data file was cut off before it was finished, and Trimlog Vexa did not "
                          "use what would finish or undo it, because it is not yours alone:\n\n")
           + setAside.join(QStringLiteral("\n\n"))
           + QStringLiteral("\n\nYour data file may hold part of that change.  If Trimlog Vexa then reports the "
                            "file damaged, restore your last backup.");
}

} // namespace

platform::DataOwner::Taken TakeDataFolder() { return platform::DataOwner::takeFolder(platform::Paths::dataDir()); }

void LogDataFolderClosed(const QString& note) { logDataFolder(QStringLiteral("TakeDataFolder"), note); }

QString MakeDataFolderFilesOwn()
{
    QStringList notes, unfinished;
    for (const RunOn& file : filesRunOn())
        makeOwn(file, &notes, &unfinished);
    for (const RunOn& file : journalsOfTheDataFile())
        makeOwn(file, &notes, &unfinished);
    // Written once the error log itself is the user's own.
    for (const QString& note : notes)
        logDataFolder(QStringLiteral("MakeDataFolderFilesOwn"), note);
    return unfinished.isEmpty() ? QString() : unfinishedChangeText(unfinished);
}

} // namespace core
