#pragma once

#include <sys/stat.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <limits>

class QFile;

namespace platform {

// Every file operation that can fail goes through here, so that tests can make one fail
// without relying on permissions (tests run as root).
class FileOps {
public:
    enum class Op { Copy, Rename, Remove, MakePath, SyncFile, SyncDir };

    // Copies a file; an existing destination is replaced only when overwrite is set. A copy that
    // fails (a full disk) leaves no destination behind and names the disk's own reason. The new
    // file takes the source's mode less what the file mode mask closes, as cp makes it.
    static bool copy(const QString& from, const QString& to, bool overwrite = false, QString* error = nullptr);
    // Renames atomically, replacing an existing destination on the same file system.
    static bool rename(const QString& from, const QString& to, QString* error = nullptr);
    // Removes a file; a file that is not there counts as removed.
    static bool remove(const QString& path, QString* error = nullptr);
    static bool makePath(const QString& dir, QString* error = nullptr);
    // Flushes a file's contents, or a folder's entries, to the disk.
    static bool syncFile(const QString& path, QString* error = nullptr);
    static bool syncDir(const QString& dir, QString* error = nullptr);
    // Puts a copy of from in place of to: written under to + CopyPartSuffix, flushed, then
    // renamed, so that an interrupted copy never leaves a half file under the real name.
    static constexpr char CopyPartSuffix[] = ".part";
    static bool copyInto(const QString& from, const QString& to, QString* error = nullptr);
    // Puts a finished file in place of to: flushed, renamed over it by one rename, then the folder
    // flushed. On failure to is as it was and from is still there.
    static bool moveIntoPlace(const QString& from, const QString& to, QString* error = nullptr);

    // Appends data to the file at path, made when missing. Only a regular file is written: a
    // special file (a FIFO, a device) is refused without waiting on it.
    static bool append(const QString& path, const QByteArray& data);

    // Writes all of data to a file opened unbuffered. A write the disk fills part way comes back
    // short with no error of its own; the write of the rest then fails with the disk's reason, so
    // that the file's errorString() names it rather than "Unknown error".
    static bool writeAll(QFile& file, const char* data, qint64 size);
    // Writes the bytes into the file at path (every export's file); a failure (a full disk) names the
    // file and the disk's reason ("<path>: No space left on device"). The file stays as the user left
    // it: the user's own file keeps its mode, group and other names, and is never left more open than
    // it was. Made anew, it takes the file mode mask's mode; the user's single-named file is replaced by
    // a new one written beside it with its group and mode, so that a full disk leaves the old one
    // whole; one with another name, or in a folder the user cannot make names in, is written where it
    // stands. Refused, saying so, with nothing written anywhere: another user's entry, a link (never
    // written through nor replaced), a read-only file, and a file with another name in a folder others
    // can write into. Judged by owner and mode, so that root is refused as any user is.
    static bool writeFile(const QString& path, const QByteArray& bytes, bool append, QString* error = nullptr);
    // Whether writeFile would write at path (false with its reason), before the work that makes the bytes.
    static bool mayWrite(const QString& path, QString* error = nullptr);

    // What stands under one of the program's own names when the start meets it, judged by the entry
    // itself (never through a link) before anything reads, renames or removes it. The program's own
    // is a regular file of this user with no other name, of at most maxBytes; anything else is
    // foreign, and what says what it is ("a link", "a folder", ...).
    struct Found {
        enum class Kind { Nothing, Own, Foreign };
        Kind kind = Kind::Nothing;
        QString what;
    };
    static constexpr qint64 AnySize = std::numeric_limits<qint64>::max();
    static Found judge(const QString& path, qint64 maxBytes = AnySize);
    // Moves a foreign entry out of the program's way, to "<name>.set-aside-<yyyyMMdd-HHmmss>" beside
    // it (a number added when that is taken), never over another entry; nothing is read or followed.
    // Answers the line for the log: what stood there and where it went, or why it could not go.
    static QString setAside(const QString& path, const Found& found);
    // What opening path would meet, through a link too: nothing, a regular file (Own), or what would
    // keep the program waiting or cannot be read as a file (a special file, a folder: Foreign).
    static Found judgeForOpening(const QString& path);

    // A new file of the user's at to holding what is at from, closed to others and on the disk, with
    // the user's own permissions (read and write unless told: a file the user made read only stays so).
    static bool copyPrivately(const QString& from, const QString& to, QString* error = nullptr,
                              mode_t userMode = S_IRUSR | S_IWUSR);
    // Puts the finished copy in place of the entry at path, which goes to a free set-aside name (as
    // setAside names it, answered in aside): both names are exchanged in one step, so that path always
    // holds a whole file. On failure path is as it was.
    static bool exchangeInto(const QString& copy, const QString& path, QString* aside, QString* error = nullptr);

    // What a killed operation left under one of the program's own names: its own file (of at most
    // maxBytes) is removed, anything else set aside; notes gets a line for the log when something
    // was set aside or could not go. True when the name is free.
    static bool clearLeftover(const QString& path, QStringList* notes, qint64 maxBytes = AnySize);

    // The system's words for an error number (errno).
    static QString errorText(int code);

    // Test seam: when the predicate answers true, the operation fails without touching the disk.
    // For Copy and Rename the path given is the destination.
    using FailWhen = std::function<bool(Op op, const QString& path)>;
    static void setFailWhen(FailWhen predicate);
};

// Makes the chosen operations fail for the guard's lifetime.
class ScopedFileFailure {
public:
    explicit ScopedFileFailure(FileOps::FailWhen predicate) { FileOps::setFailWhen(std::move(predicate)); }
    ~ScopedFileFailure() { FileOps::setFailWhen({}); }
    ScopedFileFailure(const ScopedFileFailure&) = delete;
    ScopedFileFailure& operator=(const ScopedFileFailure&) = delete;
};

} // namespace platform
