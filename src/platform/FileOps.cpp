#include "platform/FileOps.h"

#include "platform/Clock.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <optional>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

FileOps::FailWhen& failWhen()
{
    static FileOps::FailWhen predicate;
    return predicate;
}

bool injectedFailure(FileOps::Op op, const QString& path, QString* error)
{
    if (failWhen() && failWhen()(op, path)) {
        if (error)
            *error = QStringLiteral("Simulated failure on %1").arg(path);
        return true;
    }
    return false;
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// A path into the data folder that no longer leads to the folder this copy holds reaches another
// folder: nothing is written there, nor copied from there.
bool intoMovedDataDir(const QString& path, QString* error) { return Paths::intoMovedDataDir(path, error); }

bool syncPath(const QString& path, int flags, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        return fail(error, QStringLiteral("%1: %2").arg(path, FileOps::errorText(errno)));
    const int rc = ::fsync(fd);
    const int savedErrno = errno;
    ::close(fd);
    if (rc != 0)
        return fail(error, QStringLiteral("%1: %2").arg(path, FileOps::errorText(savedErrno)));
    return true;
}

FileOps::Found foreign(const QString& what) { return {FileOps::Found::Kind::Foreign, what}; }

// A regular file is the user's own only when it is theirs and has no other name: through another
// name someone else may read what the program writes into it.
FileOps::Found judgeOwner(const struct stat& info, const QString& through)
{
    if (info.st_uid != ::geteuid())
        return foreign(through + QStringLiteral("a file of another user"));
    if (info.st_nlink > 1)
        return foreign(through + QStringLiteral("a file with another name (a hard link)"));
    return {FileOps::Found::Kind::Own, {}};
}

// Judged in this order, so that what the entry is comes before whose it is or how large.
FileOps::Found judgeStat(const struct stat& info, qint64 maxBytes)
{
    if (S_ISLNK(info.st_mode))
        return foreign(QStringLiteral("a link"));
    if (S_ISDIR(info.st_mode))
        return foreign(QStringLiteral("a folder"));
    if (!S_ISREG(info.st_mode))
        return foreign(QStringLiteral("a special file"));
    if (const FileOps::Found owner = judgeOwner(info, {}); owner.kind == FileOps::Found::Kind::Foreign)
        return owner;
    if (info.st_size > maxBytes)
        return foreign(QStringLiteral("a file of %1 bytes").arg(qint64(info.st_size)));
    return {FileOps::Found::Kind::Own, {}};
}

// Renames path to stem, or to stem-2, stem-3... when that is taken: never over another entry.
bool renameToFreeName(const QString& path, const QString& stem, QString* to, QString* error)
{
    for (int n = 1;; ++n) {
        *to = n == 1 ? stem : stem + u'-' + QString::number(n);
        if (injectedFailure(FileOps::Op::Rename, *to, error))
            return false;
        if (::renameat2(AT_FDCWD, QFile::encodeName(path).constData(), AT_FDCWD, QFile::encodeName(*to).constData(),
                        RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EEXIST)
            return fail(error, FileOps::errorText(errno));
    }
}

QString asideStem(const QString& path)
{
    return path + QStringLiteral(".set-aside-") + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}


QString nothingWritten(const QString& path, const QString& what)
{
    return QStringLiteral("%1 %2; nothing was written to it. Choose another name or folder.").arg(path, what);
}

// A device or a pipe the user named is written as it is, never replaced (nor waited on).
bool writeInPlace(const QString& path, const QByteArray& bytes, bool append, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | (append ? O_APPEND : 0));
    if (fd < 0)
        return fail(error, QStringLiteral("%1: %2").arg(path, FileOps::errorText(errno)));
    QFile file;
    file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    if (!FileOps::writeAll(file, bytes.constData(), bytes.size()))
        return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    return true;
}

// A name beside path that nothing holds, made as a new file of the user's with mode (less what
// the file mode mask closes).
int openNewBeside(const QString& path, QString* made, mode_t mode)
{
    for (int tries = 0; tries < 100; ++tries) {
        *made = QStringLiteral("%1/.%2.%3").arg(QFileInfo(path).absolutePath(), QFileInfo(path).fileName(),
                                                 QString::number(QRandomGenerator::global()->generate(), 36));
        const int fd = ::open(QFile::encodeName(*made).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes the bytes into the open new file at part and renames it over path; on failure part goes.
bool placeWritten(int fd, const QString& part, const QString& path, const QByteArray& bytes, QString* error)
{
    QFile file;
    file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    const bool written = FileOps::writeAll(file, bytes.constData(), bytes.size());
    const QString reason = file.errorString();
    file.close();
    QString placing;
    if (!written || !FileOps::moveIntoPlace(part, path, &placing)) {
        ::unlink(QFile::encodeName(part).constData());
        return fail(error, written ? placing : QStringLiteral("%1: %2").arg(path, reason));
    }
    return true;
}

// A new file: the file mode mask decides who else may read it.
bool writeNew(const QString& path, const QByteArray& bytes, QString* error)
{
    QString part;
    const int fd = openNewBeside(path, &part, 0666);
    if (fd < 0)
        return fail(error, QStringLiteral("%1: %2").arg(path, FileOps::errorText(errno)));
    return placeWritten(fd, part, path, bytes, error);
}

bool sameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The user's file judged as found, written where it stands (its mode, owner and other names kept),
// opened without following a link.
bool writeOwnInPlace(const QString& path, const struct stat& found, const QByteArray& bytes, bool append, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : 0));
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        const int code = errno;
        if (fd >= 0)
            ::close(fd);
        return fail(error, QStringLiteral("%1: %2").arg(path, FileOps::errorText(code)));
    }
    // What stood there when it was judged may have been replaced since.
    if (!sameEntry(info, found)) {
        ::close(fd);
        return fail(error, nothingWritten(path, QStringLiteral("was replaced while it was being written")));
    }
    if (!append && ::ftruncate(fd, 0) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(error, QStringLiteral("%1: %2").arg(path, FileOps::errorText(code)));
    }
    QFile file;
    file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    if (!FileOps::writeAll(file, bytes.constData(), bytes.size()))
        return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    return true;
}

// The new file takes the group and the mode of the file it replaces; false when the group cannot be
// given (the user is not in it), so that the file is never left open to another group.
bool takeOwnersOf(int fd, const struct stat& found)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0 || (made.st_gid != found.st_gid && ::fchown(fd, uid_t(-1), found.st_gid) != 0))
        return false;
    return ::fchmod(fd, found.st_mode & 0777) == 0;
}

// The user's single-named file is replaced by a new file written beside it with its group and mode,
// so that a full disk leaves the old file whole. A file with another name, one in a folder the user
// cannot make names in, or one whose group the new file cannot take, is written in place.
bool replaceOwn(const QString& path, const struct stat& found, const QByteArray& bytes, QString* error)
{
    if (found.st_nlink > 1)
        return writeOwnInPlace(path, found, bytes, false, error);
    QString part;
    const int fd = openNewBeside(path, &part, S_IRUSR | S_IWUSR);
    if (fd < 0 && (errno == EACCES || errno == EPERM))
        return writeOwnInPlace(path, found, bytes, false, error);
    if (fd < 0)
        return fail(error, QStringLiteral("%1: %2").arg(path, FileOps::errorText(errno)));
    if (!takeOwnersOf(fd, found)) {
        ::close(fd);
        ::unlink(QFile::encodeName(part).constData());
        return writeOwnInPlace(path, found, bytes, false, error);
    }
    return placeWritten(fd, part, path, bytes, error);
}

// A folder others may make names in: a second name of a file there may be theirs.
bool othersMakeNamesIn(const QString& dir)
{
    struct stat info {};
    return ::stat(QFile::encodeName(dir).constData(), &info) != 0 || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Why an export may not write the entry found at path, judged by its owner and mode rather than by
// what the system allows (root passes over every mode); empty when it may.
QString refusalOf(const QString& path, const struct stat& info)
{
    if (info.st_uid != ::geteuid())
        return QStringLiteral("belongs to another user of this computer");
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("is a link");
    if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0)
        return QStringLiteral("is read only");
    if (S_ISREG(info.st_mode) && info.st_nlink > 1 && othersMakeNamesIn(QFileInfo(path).absolutePath()))
        return QStringLiteral("is a file with another name (a hard link) in a folder other users can write into");
    return {};
}

// What stands at path, never followed; nothing when nothing does.
std::optional<struct stat> entryAt(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

// True, with the reason, when the export may not write at path.
bool refused(const QString& path, const std::optional<struct stat>& entry, QString* error)
{
    if (intoMovedDataDir(path, error))
        return true;
    const QString why = entry ? refusalOf(path, *entry) : QString();
    return !why.isEmpty() && !fail(error, nothingWritten(path, why));
}

} // namespace

bool FileOps::copyPrivately(const QString& from, const QString& to, QString* error, mode_t userMode)
{
    if (!FileOps::copy(from, to, true, error))
        return false;
    if (::chmod(QFile::encodeName(to).constData(), userMode & S_IRWXU) != 0)
        return fail(error, QStringLiteral("%1: %2").arg(to, FileOps::errorText(errno)));
    return FileOps::syncFile(to, error);
}

// On a file system that cannot exchange names, the entry is moved away first.
bool FileOps::exchangeInto(const QString& copy, const QString& path, QString* aside, QString* error)
{
    if (injectedFailure(FileOps::Op::Rename, path, error))
        return false;
    if (::renameat2(AT_FDCWD, QFile::encodeName(copy).constData(), AT_FDCWD, QFile::encodeName(path).constData(),
                    RENAME_EXCHANGE)
        == 0) {
        FileOps::syncDir(QFileInfo(path).absolutePath());
        return renameToFreeName(copy, asideStem(path), aside, error);
    }
    if (errno != EINVAL)
        return fail(error, FileOps::errorText(errno));
    if (!renameToFreeName(path, asideStem(path), aside, error))
        return false;
    if (FileOps::moveIntoPlace(copy, path, error))
        return true;
    std::rename(QFile::encodeName(*aside).constData(), QFile::encodeName(path).constData());
    return false;
}

FileOps::Found FileOps::judgeForOpening(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    const QString through = QFileInfo(path).isSymLink() ? QStringLiteral("a link to ") : QString();
    if (S_ISDIR(info.st_mode))
        return foreign(through + QStringLiteral("a folder"));
    if (!S_ISREG(info.st_mode))
        return foreign(through + QStringLiteral("a special file"));
    return {FileOps::Found::Kind::Own, {}};
}

bool FileOps::append(const QString& path, const QByteArray& data)
{
    if (intoMovedDataDir(path, nullptr))
        return false;
    // Not blocking: opening a FIFO to write would wait for a reader for ever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC,
                          0666);
    if (fd < 0)
        return false;
    struct stat info {};
    QFile file;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || !file.open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                      QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return writeAll(file, data.constData(), data.size());
}

FileOps::Found FileOps::judge(const QString& path, qint64 maxBytes)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return judgeStat(info, maxBytes);
}

QString FileOps::setAside(const QString& path, const Found& found)
{
    const QString stem = asideStem(path);
    const QString head = QStringLiteral("%1 is %2, not a file the program wrote").arg(path, found.what);
    QString aside, error;
    if (!renameToFreeName(path, stem, &aside, &error))
        return head + QStringLiteral(", and it could not be moved out of the way: ") + error;
    return head + QStringLiteral("; it was moved to ") + aside + u'.';
}

bool FileOps::clearLeftover(const QString& path, QStringList* notes, qint64 maxBytes)
{
    const Found found = judge(path, maxBytes);
    if (found.kind == Found::Kind::Foreign) {
        notes->append(setAside(path, found));
        return judge(path).kind == Found::Kind::Nothing;
    }
    QString error;
    if (remove(path, &error))
        return true;
    notes->append(error);
    return false;
}

bool FileOps::mayWrite(const QString& path, QString* error) { return !refused(path, entryAt(path), error); }

bool FileOps::writeFile(const QString& path, const QByteArray& bytes, bool append, QString* error)
{
    const std::optional<struct stat> entry = entryAt(path);
    if (refused(path, entry, error))
        return false;
    if (!entry)
        return writeNew(path, bytes, error);
    if (!S_ISREG(entry->st_mode))
        return writeInPlace(path, bytes, append, error);
    return append ? writeOwnInPlace(path, *entry, bytes, true, error) : replaceOwn(path, *entry, bytes, error);
}

QString FileOps::errorText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

void FileOps::setFailWhen(FailWhen predicate) { failWhen() = std::move(predicate); }

bool FileOps::copy(const QString& from, const QString& to, bool overwrite, QString* error)
{
    if (injectedFailure(Op::Copy, to, error) || intoMovedDataDir(to, error) || intoMovedDataDir(from, error))
        return false;
    if (!QFileInfo::exists(from))
        return fail(error, QStringLiteral("%1 does not exist").arg(from));
    if (QFileInfo::exists(to)) {
        if (!overwrite)
            return fail(error, QStringLiteral("%1 already exists").arg(to));
        if (!QFile::remove(to))
            return fail(error, QStringLiteral("%1 could not be replaced").arg(to));
    }
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("%1: %2").arg(from, source.errorString()));
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, source.permissions()))
        return fail(error, QStringLiteral("%1: %2").arg(to, target.errorString()));
    // Qt's own copy tells a write that fell short only as "Failure to write block".
    char buffer[64 * 1024];
    qint64 read = 0;
    while ((read = source.read(buffer, sizeof buffer)) > 0) {
        if (!writeAll(target, buffer, read))
            break;
    }
    const QString failure = read < 0 ? QStringLiteral("%1: %2").arg(from, source.errorString())
                            : read > 0 ? QStringLiteral("%1: %2").arg(to, target.errorString())
                                       : QString();
    if (!failure.isEmpty()) {
        target.remove();
        return fail(error, failure);
    }
    return true;
}

bool FileOps::writeAll(QFile& file, const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 written = file.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool FileOps::copyInto(const QString& from, const QString& to, QString* error)
{
    const QString part = to + QLatin1String(CopyPartSuffix);
    if (!copy(from, part, true, error) || !moveIntoPlace(part, to, error)) {
        remove(part);
        return false;
    }
    return true;
}

bool FileOps::moveIntoPlace(const QString& from, const QString& to, QString* error)
{
    if (!syncFile(from, error) || !rename(from, to, error))
        return false;
    syncDir(QFileInfo(to).absolutePath());
    return true;
}

bool FileOps::rename(const QString& from, const QString& to, QString* error)
{
    if (injectedFailure(Op::Rename, to, error) || intoMovedDataDir(to, error) || intoMovedDataDir(from, error))
        return false;
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return fail(error, QStringLiteral("%1 -> %2: %3").arg(from, to, QString::fromLocal8Bit(std::strerror(errno))));
    return true;
}

bool FileOps::remove(const QString& path, QString* error)
{
    if (injectedFailure(Op::Remove, path, error) || intoMovedDataDir(path, error))
        return false;
    QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file(path);
    if (!file.remove())
        return fail(error, file.errorString());
    return true;
}

bool FileOps::makePath(const QString& dir, QString* error)
{
    if (injectedFailure(Op::MakePath, dir, error) || intoMovedDataDir(dir, error))
        return false;
    if (!QDir().mkpath(dir))
        return fail(error, QStringLiteral("%1 could not be created").arg(dir));
    return true;
}

bool FileOps::syncFile(const QString& path, QString* error)
{
    if (injectedFailure(Op::SyncFile, path, error))
        return false;
    return syncPath(path, O_RDONLY, error);
}

bool FileOps::syncDir(const QString& dir, QString* error)
{
    if (injectedFailure(Op::SyncDir, dir, error))
        return false;
    return syncPath(dir, O_RDONLY | O_DIRECTORY, error);
}

} // namespace platform
