#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace platform {
namespace {

struct PathsState {
    QString shippedDir;
    QString dataDir;
    std::optional<std::pair<quint64, quint64>> held;
};

PathsState& state()
{
    static PathsState s;
    return s;
}

// The last part of a path written with either kind of separator (stored paths may come from
// the older program, which wrote backslashes).
QString lastComponent(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

} // namespace

QString Paths::shippedDir()
{
    if (!state().shippedDir.isEmpty())
        return state().shippedDir;
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/trimlog"));
}

QString Paths::dataDir()
{
    if (!state().dataDir.isEmpty())
        return state().dataDir;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/trimlog");
}

QString Paths::shippedFile(const QString& name) { return shippedDir() + u'/' + name; }

QString Paths::dataFile(const QString& name) { return dataDir() + u'/' + name; }

bool Paths::inDataDir(const QString& path)
{
    const QString folder = QDir::cleanPath(QDir(dataDir()).absolutePath());
    const QString cleaned = QDir::cleanPath(QDir(path).absolutePath());
    return cleaned == folder || cleaned.startsWith(folder + u'/');
}

void Paths::holdDataDir(quint64 device, quint64 inode) { state().held = std::pair(device, inode); }

void Paths::releaseDataDir() { state().held.reset(); }

bool Paths::dataDirMoved()
{
    if (!state().held)
        return false;
    struct stat info {};
    return ::stat(QFile::encodeName(dataDir()).constData(), &info) != 0
        || std::pair(quint64(info.st_dev), quint64(info.st_ino)) != *state().held;
}

bool Paths::intoMovedDataDir(const QString& path, QString* why)
{
    if (!inDataDir(path) || !dataDirMoved())
        return false;
    if (why)
        *why = QStringLiteral("The data folder was moved or renamed while the program was running: %1 no longer "
                              "leads to it.")
                   .arg(path);
    return true;
}

QString Paths::resolveShipped(const QString& storedPath)
{
    if (storedPath.isEmpty() || QFileInfo::exists(storedPath))
        return storedPath;
    const QString name = lastComponent(storedPath);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return storedPath;
    const QString shipped = shippedFile(name);
    return QFileInfo(shipped).isFile() ? shipped : storedPath;
}

void Paths::setShippedDir(const QString& dir) { state().shippedDir = dir.isEmpty() ? QString() : QDir::cleanPath(dir); }

void Paths::setDataDir(const QString& dir) { state().dataDir = dir.isEmpty() ? QString() : QDir::cleanPath(dir); }

void Paths::reset() { state() = PathsState{}; }

} // namespace platform
