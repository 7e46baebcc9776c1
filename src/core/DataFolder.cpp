#include "core/DataFolder.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

namespace core {
namespace {

void logDataFolder(const QString& procedure, const QString& note)
{
    if (!note.isEmpty())
        LogError(QStringLiteral("DataFolder"), procedure, note);
}

} // namespace

void CloseDataFolderToOthers()
{
    logDataFolder(QStringLiteral("CloseDataFolderToOthers"),
                  platform::FileOps::closeToOthers(platform::Paths::dataDir()));
}

void SetAsideWhatWouldBlockTheStart()
{
    using platform::FileOps;
    const QString names[] = {errorLogFile(), platform::Settings::filePath(), mainDbFile() + QStringLiteral("-journal")};
    for (const QString& path : names) {
        const FileOps::Found found = FileOps::judgeForOpening(path);
        if (found.kind == FileOps::Found::Kind::Foreign)
            logDataFolder(QStringLiteral("SetAsideWhatWouldBlockTheStart"), FileOps::setAside(path, found));
    }
}

} // namespace core
