/*
 * Packs files into a zip archive, checks an archive against the names expected in it, lists its
 * entries and unpacks one of them, all through libzip. No state lasts between calls: each
 * operation opens the archive itself and lets it go before returning. The reading ones share
 * openForReading and a ReadArchive, whose destructor drops the handle on every way out. Failures
 * travel as ZipResult values, and an error text kept inside a handle must be copied before that
 * handle is let go.
 */
#include "platform/ZipArchive.h"

#include "platform/FileModes.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <sys/stat.h>
#include <zip.h>

namespace platform {
namespace {

ZipResult failure(int code, const QString& message) { return {code, message}; }

ZipResult archiveFailure(zip_t* archive, const QString& what)
{
    zip_error_t* details = zip_get_error(archive);
    return failure(zip_error_code_zip(details),
                   QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(zip_error_strerror(details))));
}

// A failed zip_open leaves a number and no handle to ask, so an error object is built from the
// number. Its text may belong to that object and is copied before zip_error_fini.
ZipResult openFailure(int code, const QString& path)
{
    zip_error_t details;
    zip_error_init_with_code(&details, code);
    ZipResult result = failure(code, QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(zip_error_strerror(&details))));
    zip_error_fini(&details);
    return result;
}

// An archive opened for reading, let go without writing anything.
struct ReadArchive {
    // Null until an open succeeds. The struct owns the handle and is passed by reference, since a
    // copy would discard the same handle twice.
    zip_t* handle = nullptr;
    ~ReadArchive()
    {
        if (handle)
            zip_discard(handle);
    }
};

ZipResult openForReading(const QString& path, ReadArchive& archive)
{
    int code = 0;
    archive.handle = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    return archive.handle ? ZipResult{} : openFailure(code, path);
}

// Only registers the file: libzip reads its bytes during zip_close, so the file must still be
// there then. A second file with the same entryName replaces the first (ZIP_FL_OVERWRITE).
ZipResult addFile(zip_t* archive, const ZipSource& file)
{
    zip_source_t* source = zip_source_file(archive, QFile::encodeName(file.filePath).constData(), 0, -1);
    if (!source)
        return archiveFailure(archive, file.filePath);
    if (zip_file_add(archive, file.entryName.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        // zip_file_add takes over the source only when it succeeds; after a failure it is still
        // ours to free.
        zip_source_free(source);
        return archiveFailure(archive, file.entryName);
    }
    return {};
}

// Copies an open entry into the file at target, which is created or emptied; no more than limit
// bytes, the size the entry declares, so that a false declaration cannot fill the disk.
ZipResult copyEntry(zip_file_t* entry, const QString& target, zip_uint64_t limit)
{
    // Unbuffered, so that a full disk shows as a failed write in the loop and not at the close,
    // whose outcome nothing here reads.
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return failure(ZipArchive::NotWritten, QStringLiteral("%1: %2").arg(target, out.errorString()));
    char buffer[64 * 1024];
    zip_int64_t read = 0;
    zip_uint64_t written = 0;
    while ((read = zip_fread(entry, buffer, sizeof buffer)) > 0) {
        // Counted before the write, so the chunk that passes the limit never reaches the file.
        // With a limit of 100000 and two full reads of 65536 bytes, the first is written and the
        // second, making 131072, ends the copy.
        written += zip_uint64_t(read);
        if (written > limit)
            return failure(ZipArchive::EntryTooLarge, QStringLiteral("%1: more bytes than the archive declares").arg(target));
        if (!FileOps::writeAll(out, buffer, read))
            return failure(ZipArchive::NotWritten, QStringLiteral("%1: %2").arg(target, out.errorString()));
    }
    // libzip compares the checksum once the data ends, so damage can show here after every byte
    // was written. The caller has to drop the file.
    if (read < 0) {
        zip_error_t* details = zip_file_get_error(entry);
        return failure(zip_error_code_zip(details),
                       QStringLiteral("%1: %2").arg(target, QString::fromLocal8Bit(zip_error_strerror(details))));
    }
    return {};
}

ZipResult refusedName(const QString& name)
{
    return failure(ZIP_ER_INVAL, QStringLiteral("Not a plain file name: %1").arg(name));
}

ZipResult foreignEntry(const QString& what, const QString& name)
{
    return failure(ZipArchive::ForeignEntry, what.arg(QLatin1Char('"') + name.left(80) + QLatin1Char('"')));
}

// A link, a folder or a device, by the attributes the archive keeps for the entry.
bool isPlainFile(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) < 0)
        return false;
    if (system == ZIP_OPSYS_UNIX) {
        // The upper 16 bits hold the Unix mode: 0x81A40000 gives 0100644, a regular file, while
        // 0xA1FF0000 gives 0120777, a symbolic link, which is refused. A type of 0 means none was
        // stored, and passes.
        const mode_t type = (attributes >> 16) & S_IFMT;
        return type == 0 || type == S_IFREG;
    }
    constexpr zip_uint32_t DosFolder = 0x10;
    return (attributes & DosFolder) == 0;
}

// The names of an archive's entries, in the archive's order and as a set.
struct SeenNames {
    // Filled together with the set. The list lets check() name the first stray entry in archive
    // order, which a QSet does not keep.
    QStringList inOrder;
    QSet<QString> set;
};

// The first reason the entry at index is not what create() writes; ok when it is.
ZipResult judgeEntry(zip_t* archive, zip_uint64_t index, qint64 largestEntry, SeenNames& seen)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) < 0)
        return archiveFailure(archive, QStringLiteral("entry %1").arg(index));
    const QString name = QString::fromUtf8(stat.name);
    if (!ZipArchive::isBareName(name))
        return foreignEntry(QStringLiteral("the entry %1 names a place outside its folder"), name);
    if (!isPlainFile(archive, index))
        return foreignEntry(QStringLiteral("the entry %1 is a link or a folder, not a file"), name);
    if (seen.set.contains(name))
        return foreignEntry(QStringLiteral("the entry %1 is there twice"), name);
    seen.set.insert(name);
    seen.inOrder << name;
    // The size means something only when its valid bit is set, so an entry without one is refused
    // too. A size equal to largestEntry passes; largestEntry must not be negative, as the cast
    // would make it a huge limit.
    if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > zip_uint64_t(largestEntry))
        return failure(ZipArchive::EntryTooLarge,
                       QStringLiteral("the entry \"%1\" declares %2 bytes").arg(name.left(80)).arg(stat.size));
    return {};
}

} // namespace

// QChar() is the null character, which would end the name early where it is handed to libzip as a
// C string. Dots are refused only as the whole name: "..a" and "a..b" pass.
bool ZipArchive::isBareName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar());
}

ZipResult ZipArchive::create(const QString& archivePath, const QList<ZipSource>& files)
{
    for (const ZipSource& file : files) {
        if (!isBareName(file.entryName))
            return refusedName(file.entryName);
        // Another folder's file stands at the path of the data folder that moved away.
        if (QString why; Paths::intoMovedDataDir(file.filePath, &why))
            return failure(ZIP_ER_OPEN, why);
    }
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return openFailure(code, archivePath);
    for (const ZipSource& file : files) {
        if (ZipResult added = addFile(archive, file); !added.ok()) {
            zip_discard(archive);
            return added;
        }
    }
    // libzip writes a temporary file beside the archive and renames it into place on close.
    const UserFileMode userMode(archivePath);
    // The source files are read here, so one that has vanished since shows only now. A failed
    // zip_close leaves the handle open: its error can still be read, and it must then be
    // discarded.
    if (zip_close(archive) < 0) {
        ZipResult closed = archiveFailure(archive, archivePath);
        zip_discard(archive);
        return closed;
    }
    return {};
}

ZipResult ZipArchive::check(const QString& archivePath, const QStringList& names, qint64 largestEntry)
{
    ReadArchive archive;
    if (ZipResult opened = openForReading(archivePath, archive); !opened.ok()) {
        // The library will not open an archive in which two entries share a name.
        if (opened.code == ZIP_ER_EXISTS)
            return failure(ForeignEntry, QStringLiteral("two entries share a name"));
        return opened;
    }
    SeenNames seen;
    const zip_int64_t count = zip_get_num_entries(archive.handle, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (ZipResult entry = judgeEntry(archive.handle, zip_uint64_t(i), largestEntry, seen); !entry.ok())
            return entry;
    }
    // Missing names are looked for before stray ones, so an archive holding a.txt where b.txt was
    // expected is told as lacking b.txt.
    for (const QString& name : names) {
        if (!seen.set.contains(name))
            return failure(EntryMissing, QStringLiteral("no entry \"%1\"").arg(name));
    }
    for (const QString& name : std::as_const(seen.inOrder)) {
        if (!names.contains(name))
            return foreignEntry(QStringLiteral("the entry %1 is not one of its files"), name);
    }
    return {};
}

// Names are listed without being judged, so they may hold folder parts. An entry whose name cannot
// be read is skipped, and error is written only on failure.
std::optional<QStringList> ZipArchive::entries(const QString& archivePath, ZipResult* error)
{
    ReadArchive archive;
    if (ZipResult opened = openForReading(archivePath, archive); !opened.ok()) {
        if (error)
            *error = opened;
        return std::nullopt;
    }
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(archive.handle, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (const char* name = zip_get_name(archive.handle, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS))
            names << QString::fromUtf8(name);
    }
    return names;
}

ZipResult ZipArchive::extract(const QString& archivePath, const QString& entryName, const QString& folder,
                              const QString& targetName)
{
    if (!isBareName(entryName))
        return refusedName(entryName);
    if (!isBareName(targetName))
        return refusedName(targetName);
    ReadArchive archive;
    if (ZipResult opened = openForReading(archivePath, archive); !opened.ok())
        return opened;
    const zip_int64_t index = zip_name_locate(archive.handle, entryName.toUtf8().constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        return failure(ZIP_ER_NOENT, QStringLiteral("%1 holds no entry %2").arg(archivePath, entryName));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.handle, static_cast<zip_uint64_t>(index), 0, &stat) < 0)
        return archiveFailure(archive.handle, entryName);
    zip_file_t* entry = zip_fopen_index(archive.handle, static_cast<zip_uint64_t>(index), 0);
    if (!entry)
        return archiveFailure(archive.handle, entryName);
    const QString target = QDir(folder).filePath(targetName);
    // An entry that declares no size gets a limit of 0: its first byte ends the copy as too large,
    // and only an empty one goes through.
    const ZipResult copied = copyEntry(entry, target, (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0);
    zip_fclose(entry);
    if (!copied.ok())
        FileOps::remove(target);
    return copied;
}

} // namespace platform
