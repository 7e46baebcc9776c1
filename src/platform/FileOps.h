#pragma once

#include <QString>

#include <functional>

class QFile;

namespace platform {

// Every file operation that can fail goes through here, so that tests can make one fail
// without relying on permissions (tests run as root).
class FileOps {
public:
    enum class Op { Copy, Rename, Remove, MakePath, SyncFile, SyncDir };

    // Copies a file; an existing destination is replaced only when overwrite is set. A copy that
    // fails (a full disk) leaves no destination behind and names the disk's own reason.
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

    // Writes all of data to a file opened unbuffered. A write the disk fills part way comes back
    // short with no error of its own; the write of the rest then fails with the disk's reason, so
    // that the file's errorString() names it rather than "Unknown error".
    static bool writeAll(QFile& file, const char* data, qint64 size);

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
