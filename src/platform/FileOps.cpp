#include "platform/FileOps.h"

#include "platform/Clock.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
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

// A new file of the user's holding what is at from, closed to others and on the disk.
bool privateCopy(const QString& from, const QString& to, QString* error)
{
    if (!FileOps::copy(from, to, true, error))
        return false;
    if (::chmod(QFile::encodeName(to).constData(), S_IRUSR | S_IWUSR) != 0)
        return fail(error, QStringLiteral("%1: %2").arg(to, FileOps::errorText(errno)));
    return FileOps::syncFile(to, error);
}

// Puts the copy in place of the entry at path, which goes to a free set-aside name: both names are
// exchanged in one step, so that path always holds a whole file; on a file system that cannot
// exchange names, the entry is moved away first.
bool putCopyInPlace(const QString& copy, const QString& path, QString* aside, QString* error)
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

// The program never runs on a file another user can reach: it runs on a copy of its own from now on.
void takeOver(const QString& path, const FileOps::Found& found, QStringList* notes)
{
    const QString head = QStringLiteral("%1 is %2, not the user's own").arg(path, found.what);
    const QString part = path + QLatin1String(FileOps::CopyPartSuffix);
    QString error, aside;
    const bool copied = FileOps::clearLeftover(part, notes) && privateCopy(path, part, &error);
    if (!copied) {
        if (FileOps::judge(part).kind == FileOps::Found::Kind::Own)
            FileOps::remove(part);
        notes->append(head + QStringLiteral(", and it could not be copied into a file of the user's own (%1); "
                                            "the program uses it as it is.")
                                 .arg(error.isEmpty() ? part + QStringLiteral(" is in the way") : error));
        return;
    }
    if (!putCopyInPlace(part, path, &aside, &error)) {
        if (FileOps::judge(part).kind == FileOps::Found::Kind::Own)
            FileOps::remove(part);
        notes->append(head + QStringLiteral(", and a copy of the user's own could not take its place: ") + error);
        return;
    }
    notes->append(head + QStringLiteral(": its contents were copied into a file of the user's own under that name, "
                                        "closed to other users, and what stood there was moved to %1.")
                             .arg(aside));
}

} // namespace

void FileOps::makeOwn(const QString& path, bool keepContents, QStringList* notes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0)
        return;
    const bool link = S_ISLNK(entry.st_mode);
    // Whatever another user's link leads to, they chose it: the program would write there.
    if (link && entry.st_uid != ::geteuid()) {
        notes->append(setAside(path, foreign(QStringLiteral("a link of another user"))));
        return;
    }
    // A link of the user's leading nowhere yet (opening it makes the user's file), or what is no file
    // at all, which opening it judges.
    struct stat reached {};
    if (::stat(name.constData(), &reached) != 0 || !S_ISREG(reached.st_mode))
        return;
    if (const Found owner = judgeOwner(reached, link ? QStringLiteral("a link to ") : QString());
        owner.kind == Found::Kind::Foreign) {
        if (keepContents)
            takeOver(path, owner, notes);
        else
            notes->append(setAside(path, owner));
        return;
    }
    // A link of the user's to a file of theirs, outside the folder perhaps, stays as they made it.
    if (!link) {
        if (const QString closed = closeToOthers(path); !closed.isEmpty())
            notes->append(closed);
    }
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

QString FileOps::closeToOthers(const QString& path)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &info) != 0)
        return QStringLiteral("%1: %2").arg(path, errorText(errno));
    if ((info.st_mode & 077) == 0)
        return {};
    const mode_t open = info.st_mode & 07777;
    const QString was = QStringLiteral("%1 was open to other users of this computer (mode %2)")
                            .arg(path, QString::number(open, 8).rightJustified(4, u'0'));
    if (::chmod(name.constData(), open & ~mode_t(077)) != 0)
        return was + QStringLiteral(" and could not be closed to them: ") + errorText(errno);
    return was + QStringLiteral("; it is now closed to them (mode %1).")
                     .arg(QString::number(open & ~mode_t(077), 8).rightJustified(4, u'0'));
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

bool FileOps::writeFile(const QString& path, const QByteArray& bytes, bool append, QString* error)
{
    QFile file(path);
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!file.open(mode) || !writeAll(file, bytes.constData(), bytes.size()))
        return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    return true;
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
