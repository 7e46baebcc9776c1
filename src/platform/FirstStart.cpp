#include "platform/FirstStart.h"

#include "platform/DataOwner.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

FirstStart::Result failure(const QString& error)
{
    return {FirstStart::Outcome::Failed, error};
}

} // namespace

FirstStart::Result FirstStart::provisionDataFolder()
{
    const QString dataDir = Paths::dataDir();
    if (QFileInfo::exists(dataDir))
        return {Outcome::FolderExisted, {}};

    const QString source = Paths::shippedFile(QStringLiteral("tlg2x.dat"));
    if (!QFileInfo(source).isFile())
        return failure(QStringLiteral("%1 does not exist").arg(QDir::toNativeSeparators(source)));

    QString error;
    if (!FileOps::makePath(dataDir, &error))
        return failure(error);
    // The user's alone, whatever the file mode mask.
    DataOwner::closeToOthers(dataDir);
    if (!FileOps::copyInto(source, Paths::dataFile(QStringLiteral("tlg.dat")), &error)) {
        // Leave no empty folder behind, so that the next start tries again.
        QDir().rmdir(dataDir);
        return failure(error);
    }
    return {Outcome::Provisioned, {}};
}

} // namespace platform
