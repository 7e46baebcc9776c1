#pragma once

#include <QString>

#include <array>

namespace core {

// The critical files: names in the data folder, the first empty slot ends the list.
inline constexpr int CriticalFileSlots = 21;
struct MaintenanceState {
    std::array<QString, CriticalFileSlots> CriticalFiles;
};
MaintenanceState& maintenanceState();
void resetMaintenanceState();

// Puts the data file into the first slot of CriticalFiles.
void InitCriticalFileList();

// The file a compaction or a repair writes before it takes the data file's place.
inline constexpr char CompactionWorkFileName[] = "tlg.cmp";

// Compacts tlg.dat through tlg.cmp; when that fails, repairs the file and tries once more. The
// new file replaces the old one only once it is complete and checked, so the data file stays as it
// was when a step fails. MainDB, when open, is closed around the work and opened again, also after
// a failure. Shows nothing; a step that failed is written to the error log.
void CompactAndRepairDatabase();

// Copies the critical files into a new numbered folder Bak<n> of the data folder, logging to
// logFile and showing progress. n is the lowest number after LastBakNum (1 again after 32767)
// whose folder does not exist yet, so no earlier copy is ever overwritten; it is stored in
// LastBakNum before anything is copied. Each copy logs "<source> copied to <target>." or, when it
// failed, "<source> could not be copied to <target>: <reason>.". The log ends "*** Backup complete ***"
// only when every file was copied, else "*** Backup failed ***". Shows no message. True when
// every file was copied.
bool BackupCriticalFiles(const QString& logFile);

// The folder of the latest BackupCriticalFiles (by the stored LastBakNum).
QString lastBackupFolder();

// The backup number that follows a stored LastBakNum text (whatever it holds), before any folder
// is looked at.
int nextBackupNumber(const QString& lastBakNum);

} // namespace core
