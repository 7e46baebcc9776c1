#pragma once

#include "platform/Database.h"

#include <QString>

namespace core {

inline constexpr char MainDbName[] = "tlg.dat";

// The program's one connection to the data file. Every window and procedure reads and writes
// through it; another file is reached by attaching it to this connection or, for a file worked
// on whole (the import's old file, the food update file), by a connection of its own.
platform::Database& MainDB();

// The data file in the data folder.
QString mainDbFile();
// Opens the data file into MainDB (a connection already open is closed first).
platform::OpenResult openMainDB();
// Closes MainDB; nothing happens when it is closed.
void closeMainDB();

} // namespace core
