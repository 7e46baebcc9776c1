#include "platform/DataOwner.h"

#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {
namespace {

QString octal(mode_t mode) { return QString::number(mode & 07777, 8).rightJustified(4, u'0'); }

QString shownFolder(const QString& dir)
{
    return QStringLiteral("\n\n") + QDir::toNativeSeparators(dir) + QStringLiteral("\n\n");
}

QString anotherUsersFolder(const QString& dir, uid_t owner)
{
    return QStringLiteral("The data folder") + shownFolder(dir)
           + QStringLiteral("belongs to another user of this computer (user %1), who can change or remove the files "
                            "in it at will.  Trimlog Vexa keeps your data only in a folder of your own that no other "
                            "user can write into, so it will not run in this one.\n\n"
                            "Move your files into a folder of your own, or have the folder given to you, and start "
                            "Trimlog Vexa again; to use another folder, set XDG_DATA_HOME to a folder of your own.")
               .arg(owner);
}

QString noFolder(const QString& dir)
{
    return QStringLiteral("The data folder") + shownFolder(dir)
           + QStringLiteral("is not a folder.  Move what stands under that name out of the way and start Trimlog Vexa "
                            "again: it then makes a folder of your own there.");
}

QString unclosable(const QString& dir, const QString& why)
{
    return QStringLiteral("The data folder") + shownFolder(dir)
           + QStringLiteral("is open to other users of this computer, and Trimlog Vexa could not close it to them (%1). "
                            "It keeps your data only in a folder that no other user can write into.\n\n"
                            "Close the folder to other users (chmod go-rwx) and start Trimlog Vexa again.")
               .arg(why);
}

// A folder on a disk mounted read only cannot be closed, and chmod cannot help.
QString onReadOnlyDisk(const QString& dir)
{
    return QStringLiteral("The data folder") + shownFolder(dir)
           + QStringLiteral("is open to other users of this computer, and Trimlog Vexa could not close it to them: it "
                            "is on a disk that can only be read.  Trimlog Vexa keeps your data only in a folder that "
                            "no other user can write into, and it must be able to write there itself.\n\n"
                            "Move the folder to a disk you can write to, or have the disk mounted for writing, and "
                            "start Trimlog Vexa again; to use another folder, set XDG_DATA_HOME to a folder of your "
                            "own.");
}

bool readOnly(const struct statvfs& disk) { return (disk.f_flag & ST_RDONLY) != 0; }

QString openFolderRefusal(const QString& dir, const QString& why)
{
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(dir).constData(), &disk) == 0 && readOnly(disk))
        return onReadOnlyDisk(dir);
    return unclosable(dir, why);
}

// Why a file reached at path cannot be run on as it stands: another user's, another name of it,
// or open to other users; empty when it is the user's alone.
QString notTheUsersAlone(const struct stat& info, const QString& through)
{
    if (info.st_uid != ::geteuid())
        return through + QStringLiteral("a file of another user");
    if (info.st_nlink > 1)
        return through + QStringLiteral("a file with another name (a hard link)");
    if (info.st_mode & 077)
        return through + QStringLiteral("a file open to other users (mode %1)").arg(octal(info.st_mode));
    return {};
}

// Open to others only: the user's own contents, whoever may have opened them.
bool onlyOpenToOthers(const struct stat& info) { return info.st_uid == ::geteuid() && info.st_nlink == 1; }

// The user's own file that no one else can write, in a folder of the user's that no one else can
// write into: no one else can have changed it or can put another in its place, so it stays where
// the user keeps it (a link and its target too). Another name of a file whose contents are not kept
// (SQLite's journal, used once and removed where it stands) is the user's own backup or copy.
bool staysInPlace(const QString& path, const struct stat& info, bool keepContents)
{
    if (info.st_uid != ::geteuid() || (info.st_mode & 022) || (info.st_nlink > 1 && keepContents))
        return false;
    struct stat folder {};
    const QString place = QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
    return ::stat(QFile::encodeName(place).constData(), &folder) == 0 && folder.st_uid == ::geteuid()
           && (folder.st_mode & 022) == 0;
}

// Closes the file where it stands (through the user's link, the file it leads to).
void closeInPlace(const QString& path, const QString& what, QStringList* notes)
{
    QString note = DataOwner::closeToOthers(path);
    if (note.isEmpty())
        note = QStringLiteral("%1 is %2, the user's own and closed to the writes of others: used where it stands.")
                   .arg(path, what);
    notes->append(note);
}

// What a cut-off take-over left beside the name: the copy, or after the exchange the entry found.
// Only once the name stands again (where the exchange was done by two renames, the copy may be all
// there is).
void clearCutOffCopy(const QString& path, QStringList* notes)
{
    const QString part = path + QLatin1String(FileOps::CopyPartSuffix);
    const FileOps::Found::Kind left = FileOps::judge(part).kind;
    if (left == FileOps::Found::Kind::Nothing || FileOps::judge(path).kind == FileOps::Found::Kind::Nothing)
        return;
    // another's entry there is set aside, and clearLeftover says so
    if (FileOps::clearLeftover(part, notes) && left == FileOps::Found::Kind::Own)
        notes->append(
            QStringLiteral("%1 was left by a start cut off while it took over %2; it was removed.").arg(part, path));
}

// The program runs on a fresh file of the user's from now on, holding what the entry held.
void takeOver(const QString& path, const struct stat& reached, const QString& what, QStringList* notes)
{
    // the user's own file keeps the user's permissions (one made read only stays so); another's
    // becomes the user's to read and write
    const mode_t userMode = reached.st_uid == ::geteuid() ? (reached.st_mode & S_IRWXU) : (S_IRUSR | S_IWUSR);
    const QString head = QStringLiteral("%1 is %2, not the user's own").arg(path, what);
    const QString part = path + QLatin1String(FileOps::CopyPartSuffix);
    QString error, aside;
    const bool copied = FileOps::clearLeftover(part, notes) && FileOps::copyPrivately(path, part, &error, userMode);
    if (!copied) {
        if (FileOps::judge(part).kind == FileOps::Found::Kind::Own)
            FileOps::remove(part);
        notes->append(head + QStringLiteral(", and it could not be copied into a file of the user's own (%1); "
                                            "the program uses it as it is.")
                                 .arg(error.isEmpty() ? part + QStringLiteral(" is in the way") : error));
        return;
    }
    if (!FileOps::exchangeInto(part, path, &aside, &error)) {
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

QString DataOwner::folderRefusal(const QString& dir)
{
    struct stat info {};
    if (::stat(QFile::encodeName(dir).constData(), &info) != 0)
        return {};
    if (!S_ISDIR(info.st_mode))
        return noFolder(dir);
    if (info.st_uid != ::geteuid())
        return anotherUsersFolder(dir, info.st_uid);
    return {};
}

DataOwner::Taken DataOwner::takeFolder(const QString& dir)
{
    if (QString refusal = folderRefusal(dir); !refusal.isEmpty())
        return {refusal, {}};
    const QString note = closeToOthers(dir);
    struct stat info {};
    if (::stat(QFile::encodeName(dir).constData(), &info) == 0 && (info.st_mode & 022))
        return {openFolderRefusal(dir, note.isEmpty() ? octal(info.st_mode) : note), {}};
    return {{}, note};
}

QString DataOwner::heldFolderRefusal(int fd, const QString& dir)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return QStringLiteral("%1: %2").arg(dir, FileOps::errorText(errno));
    if (info.st_uid != ::geteuid())
        return anotherUsersFolder(dir, info.st_uid);
    if ((info.st_mode & 022) == 0)
        return {};
    struct statvfs disk {};
    return ::fstatvfs(fd, &disk) == 0 && readOnly(disk) ? onReadOnlyDisk(dir) : unclosable(dir, octal(info.st_mode));
}

QString DataOwner::closeToOthers(const QString& path)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &info) != 0)
        return QStringLiteral("%1: %2").arg(path, FileOps::errorText(errno));
    if ((info.st_mode & 077) == 0)
        return {};
    const mode_t open = info.st_mode & 07777;
    const QString was = QStringLiteral("%1 was open to other users of this computer (mode %2)").arg(path, octal(open));
    if (::chmod(name.constData(), open & ~mode_t(077)) != 0)
        return was + QStringLiteral(" and could not be closed to them: ") + FileOps::errorText(errno);
    return was + QStringLiteral("; it is now closed to them (mode %1).").arg(octal(open & ~mode_t(077)));
}

DataOwner::Made DataOwner::makeOwn(const QString& path, bool keepContents, QStringList* notes)
{
    clearCutOffCopy(path, notes);
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0)
        return Made::Kept;
    const bool link = S_ISLNK(entry.st_mode);
    // Whatever another user's link leads to, they chose it: the program would write there.
    if (link && entry.st_uid != ::geteuid()) {
        const FileOps::Found theirs{FileOps::Found::Kind::Foreign, QStringLiteral("a link of another user")};
        notes->append(FileOps::setAside(path, theirs));
        return Made::SetAside;
    }
    // A link of the user's leading nowhere yet (opening it makes the user's file), or what is no file
    // at all, which opening it judges.
    struct stat reached {};
    if (::stat(name.constData(), &reached) != 0 || !S_ISREG(reached.st_mode))
        return Made::Kept;
    const QString what = notTheUsersAlone(reached, link ? QStringLiteral("a link to ") : QString());
    if (what.isEmpty())
        return Made::Kept;
    if (staysInPlace(path, reached, keepContents)) {
        closeInPlace(path, what, notes);
        return Made::ClosedInPlace;
    }
    // A descriptor another user opened on it keeps reaching that file: the program runs on a new one.
    if (keepContents || onlyOpenToOthers(reached)) {
        takeOver(path, reached, what, notes);
        return Made::TakenOver;
    }
    notes->append(FileOps::setAside(path, {FileOps::Found::Kind::Foreign, what}));
    return Made::SetAside;
}

} // namespace platform
