#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// A file to put into an archive: the entry's bare name and the file it is read from.
struct ZipSource {
    QString entryName;
    QString filePath;
};

// What an archive operation gave: 0, or libzip's error number (ZIP_ER_*), with a message.
struct ZipResult {
    int code = 0;
    QString message;
    bool ok() const { return code == 0; }
};

// Zip archives over libzip. An archive is read only for the entry names the caller expects, and
// an entry is written only into the folder the caller names, under a bare file name: nothing
// read from an archive can place a file anywhere else.
class ZipArchive {
public:
    // Writes a new archive holding the files (an existing archive at the path is replaced). The
    // archive is complete, or absent, when the call returns.
    static ZipResult create(const QString& archivePath, const QList<ZipSource>& files);
    // Result codes of check() besides libzip's own.
    static constexpr int ForeignEntry = 1001; // a link, a folder, a name with a folder part or twice, another name
    static constexpr int EntryTooLarge = 1002;
    static constexpr int EntryMissing = 1003;
    // extract()'s file could not be written (a full disk); the message names the reason.
    static constexpr int NotWritten = 1004;

    // Whether the archive is exactly what create() writes of the files named: each name once, as a
    // plain file under that bare name (compared exactly, case included), no other entry, none
    // declaring more than largestEntry bytes. A link, a folder, a name with a folder part or twice,
    // or an entry too large is told first, then a name missing, then an entry of another name; the
    // message names the entry.
    static ZipResult check(const QString& archivePath, const QStringList& names, qint64 largestEntry);
    // The names of the archive's entries; nullopt when it cannot be read as an archive.
    static std::optional<QStringList> entries(const QString& archivePath, ZipResult* error = nullptr);
    // Writes the entry entryName into folder as targetName. Both names must be bare file names
    // (no folder part, no ".."). An entry that gives more bytes than it declares is cut short and
    // refused.
    static ZipResult extract(const QString& archivePath, const QString& entryName, const QString& folder,
                             const QString& targetName);

    // A name with no folder part that stays in the folder it is written to.
    static bool isBareName(const QString& name);
};

} // namespace platform
