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
    // The names of the archive's entries; nullopt when it cannot be read as an archive.
    static std::optional<QStringList> entries(const QString& archivePath, ZipResult* error = nullptr);
    // Writes the entry entryName into folder as targetName. Both names must be bare file names
    // (no folder part, no "..").
    static ZipResult extract(const QString& archivePath, const QString& entryName, const QString& folder,
                             const QString& targetName);

    // A name with no folder part that stays in the folder it is written to.
    static bool isBareName(const QString& name);
};

} // namespace platform
