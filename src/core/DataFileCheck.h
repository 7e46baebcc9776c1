#pragma once

#include <QString>

#include <optional>

namespace platform {
class Database;
}

namespace core {

// The newest structure version this program knows (no step of its own writes it). A file marked
// higher was made by a newer program and is never opened for writing.
inline constexpr double NewestDataVersion = 2.75;
// The version the start-up's upgrade marks a file with once every structure of this program is in it.
inline constexpr double UpgradedDataVersion = 2.7;

enum class DataFileFault {
    None,
    NotADataFile,     // no database, or one without version_info
    Damaged,          // SQLite's own check found damage
    TooNew,           // marked with a version above NewestDataVersion
    ForeignStructure, // a key column of another type than the program's, or a structure missing
    ForeignObjects,   // a table, column, index, view or trigger that is not the program's own
    InUse,            // not read: another program holds it, or left a change in it unfinished
};

struct DataFileVerdict {
    DataFileFault fault = DataFileFault::None;
    QString version; // as stored
    QString detail;  // what the check found, for the message and the log
    bool ok() const { return fault == DataFileFault::None; }
};

enum class DataFileCheck {
    AtStart,     // PRAGMA quick_check, the version, the key columns' types, and for a file whose
                 // structure is kept (2.6 and later) nothing but the program's own structure
    Whole,       // PRAGMA integrity_check and foreign_key_check, the version and nothing but the
                 // program's own structure: after an upgrade or a conversion, and for a trial's
                 // file an import takes whole
    Replacement, // Whole, the key columns' types and, unless it is of an older data version, every
                 // structure of the current version: for a restored file about to replace the data
                 // file
};

// Whether a stored version (as a number) is one that the start-up's upgrade brings to the current
// structure: such a file has its own version's structure (free-text durations below 2.511), and
// the start that follows a restore or an import upgrades it as every start does.
bool isOlderDataVersion(const std::optional<double>& version);

// Judges the file at path on a read-only connection of its own; nothing is written to it.
DataFileVerdict judgeDataFile(const QString& path, DataFileCheck depth);
// The same on a connection that is already open.
DataFileVerdict judgeDataFile(platform::Database& db, DataFileCheck depth);

// What was wrong, in words: one sentence about subject ("The backup's data file").
QString dataFileFaultText(const DataFileVerdict& verdict, const QString& subject);

// The box for a file made by a newer program, which was not changed.
void reportDataFileTooNew(const QString& version);

} // namespace core

namespace core {

// Called once a file judged with DataFileCheck::Replacement has taken the data file's place:
// the next start's check, all of which was just made, is spared while the file is unchanged.
void noteDataFileJudgedWhole();

// The start-up's look at the data file just opened as MainDB, before anything is written to it.
// A file too new or of another structure is refused with a box and closed. A damaged file is
// closed and the repair offered: on Yes a copy of it is kept aside (tlgdamaged<n>.dat), the
// compaction and repair build a new file in its place and MainDB is opened on it again once it
// passes; on No, or when the repair does not help, nothing is written. True when the start may
// go on (MainDB open).
bool CheckDataFileAtStart();

// Whether an engine's result code (extended or not) says the file is damaged.
bool isDamagedFileCode(int code);
// MainDB closed on a file whose opening met damage (detail: what the engine said): the repair is
// offered as above. True when it was repaired and MainDB is open on it.
bool OfferDataFileRepair(const QString& detail);

} // namespace core
