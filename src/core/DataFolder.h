#pragma once

#include "platform/DataOwner.h"

#include <QString>

namespace core {

// At start, before the data folder is locked: the program runs only in a folder of the user's, and
// closes one open to other users, so that none can read the journal or open the folder to hold its
// lock. A refusal (another user's folder, or one that stays open to others' writes) is the box's
// words; otherwise note is the line for the error log (empty when it was closed), written once the
// log is judged the user's own file (LogDataFolderClosed).
platform::DataOwner::Taken TakeDataFolder();
void LogDataFolderClosed(const QString& note);

// At start, by the copy that holds the data folder, before anything in it is read or written: the
// one judgement of every file the program runs on there (the data file and SQLite's journal or
// write-ahead log beside it, the settings file, the logs; what a save or a killed copy left is
// judged where it is adopted or removed). Each ends the user's own, closed to other users: the
// user's own that others could only read is closed where it stands; another user's file, a file
// with another name or one others could write is taken over, its contents kept (such a journal or
// log is set aside instead: SQLite would roll it into the user's file), and what would keep the
// start waiting or cannot be read as a file (a FIFO, a device, a folder) is set aside; a line in
// the error log for each. The journal and log are judged beside the file SQLite opens (where the
// user's link leads). Answers the box's words when a journal or log was set aside, leaving a
// change unfinished in the data file; empty otherwise.
QString MakeDataFolderFilesOwn();

} // namespace core
