#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A fresh data folder for one test, with Paths pointed at it and at a shipped folder: the build's
// own, or an empty temporary one that the test fills. Paths goes back to its defaults afterwards.
// The core's program-wide state (MainDB, options, ...) starts clean and is cleared again at the end.
class TempFolders {
public:
    enum class Shipped { Build, Temporary };

    explicit TempFolders(Shipped shipped = Shipped::Build);
    ~TempFolders();
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    QString dataDir() const;
    QString shippedDir() const;
    // Writes a file into the data or the (temporary) shipped folder; returns its path.
    QString writeDataFile(const QString& name, const QByteArray& content) const;
    QString writeShippedFile(const QString& name, const QByteArray& content) const;

private:
    QTemporaryDir m_root;
    QString m_shippedDir;
};

QByteArray readFile(const QString& path);
// Overwrites count database pages of the file from firstPage (1-based, by the page size in its
// header) with fixed pseudo-random bytes, as a failing disk would; true when the file was long
// enough.
bool damagePages(const QString& path, int firstPage, int count);

} // namespace testsupport
