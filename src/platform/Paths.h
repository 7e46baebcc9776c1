#pragma once

#include <QString>

namespace platform {

// The two folders of the program. The shipped folder holds what comes with the program and is
// only read; the data folder holds the user's database and every file the program writes.
class Paths {
public:
    // applicationDirPath()/../share/trimlog unless a test set another.
    static QString shippedDir();
    // $XDG_DATA_HOME/trimlog unless a test set another.
    static QString dataDir();

    static QString shippedFile(const QString& name);
    static QString dataFile(const QString& name);
    // Whether path names the data folder or something in it.
    static bool inDataDir(const QString& path);

    // The data folder this copy holds (its lock), by device and inode. Once the data folder's path
    // leads elsewhere (the folder was moved or renamed while the program ran), nothing more is
    // written by that path: it would reach another folder.
    static void holdDataDir(quint64 device, quint64 inode);
    static void releaseDataDir();
    static bool dataDirMoved();
    // Whether path leads into the data folder once it moved away, and why nothing goes there (for
    // the log and the error's message).
    static bool intoMovedDataDir(const QString& path, QString* why = nullptr);

    // A stored path to a shipped file (such as a reward sound) may outlive the folder it named:
    // when it no longer exists, the shipped file of the same name stands in for it. Anything
    // else, and a path no shipped file can replace, comes back unchanged.
    static QString resolveShipped(const QString& storedPath);

    // Test seams; an empty path goes back to the default.
    static void setShippedDir(const QString& dir);
    static void setDataDir(const QString& dir);
    static void reset();
};

} // namespace platform
