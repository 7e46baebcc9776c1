#include "platform/FirstStart.h"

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

// Writes the copy under a temporary name first, so that an interrupted copy never leaves a
// half database under the real name.
bool copyDatabase(const QString& from, const QString& to, QString* error)
{
    const QString part = to + QStringLiteral(".part");
    const bool copied = FileOps::copy(from, part, true, error) && FileOps::syncFile(part, error)
        && FileOps::rename(part, to, error);
    if (!copied) {
        FileOps::remove(part);
        return false;
    }
    FileOps::syncDir(QFileInfo(to).absolutePath());
    return true;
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
    if (!copyDatabase(source, Paths::dataFile(QStringLiteral("tlg.dat")), &error)) {
        // Leave no empty folder behind, so that the next start tries again.
        QDir().rmdir(dataDir);
        return failure(error);
    }
    return {Outcome::Provisioned, {}};
}

} // namespace platform
