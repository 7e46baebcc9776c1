#pragma once

#include "platform/DbError.h"

#include <QString>

#include <functional>

namespace platform {
class Database;
}

namespace core {

struct SaveWithSettingsResult {
    bool ok = false;
    platform::DbError failure; // the data file's refusal, for the log; none when the settings failed
    QString reason;            // why nothing was saved, in the user's words
};

// One save that writes both the data file and the settings file (the options' OK, the wizard's
// Finish), stored as one unit. dataWork runs in one transaction of db, then settingsWork; every
// setting written meanwhile goes to a copy of the settings file that is put on the disk, stamped,
// before the transaction commits, and the transaction records the same stamp as the data file's
// user version. Once committed, the copy takes the settings file's place. A crash anywhere leaves
// both files as they were or, once the next start has run FinishInterruptedSave, both saved.
// Called outside any transaction of db.
SaveWithSettingsResult saveWithSettings(platform::Database& db, const std::function<bool()>& dataWork,
                                        const std::function<void()>& settingsWork);

// At start, before any setting is read, by the copy of the program that holds the data folder: a
// settings copy that a crash left takes the settings file's place when the data file holds its
// stamp (the save was committed), and is removed when it does not. While the data file cannot be
// read it is left for a later start. Anything under the copy's names that the program cannot have
// written is set aside, each with a line in the error log.
void FinishInterruptedSave();

} // namespace core
