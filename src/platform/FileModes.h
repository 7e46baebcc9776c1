#pragma once

#include <QString>

namespace platform {

// The user's data is theirs alone: every file and folder the program makes is closed to other
// users of the computer (the process's file mode creation mask), whoever makes it (the program,
// SQLite's journals and work files, Qt's settings and lock files).
void makeNewFilesPrivate();

// While one lives, what is made gets the user's own mask again: a file the user places outside the
// data folder (an export, a backup, a printed PDF) and the programs the program starts.
class UserFileMode {
public:
    // For a file at path: the user's mask only when it lies outside the data folder.
    explicit UserFileMode(const QString& path);
    // For the programs started meanwhile.
    UserFileMode();
    ~UserFileMode();
    UserFileMode(const UserFileMode&) = delete;
    UserFileMode& operator=(const UserFileMode&) = delete;

private:
    bool restored_ = false;
};

} // namespace platform
