#pragma once

#include "platform/ZipArchive.h"

#include <QString>

namespace exchange {

inline constexpr char BackupArchiveName[] = "tlgbak.zip";
// Where a new archive is written, beside the archive it is to replace.
inline constexpr char BackupPartSuffix[] = ".part";
inline constexpr char SafetyCopyName[] = "tlgcopy.dat";
// Where a restored data file waits until it has been checked.
inline constexpr char RestoreTempName[] = "tlgrestore.tmp";
// Result numbers of a restore besides libzip's own.
inline constexpr int RestoreNotADataFile = 101;
inline constexpr int RestoreNotReplaced = 102;
inline constexpr int BackupFolderNotMade = 103;
inline constexpr int RestoreDamaged = 104;
inline constexpr int RestoreTooNew = 105;
inline constexpr int RestoreForeignStructure = 106;
inline constexpr int RestoreEntryMissing = 107;
inline constexpr int BackupNotReplaced = 108;
inline constexpr int RestoreForeignArchive = 109;
inline constexpr int RestoreTooLarge = 110;

// The archive in a folder: folder + "/tlgbak.zip".
QString backupArchivePath(const QString& folder);

// The folder a backup goes to when none was chosen before: "Backup" in the data folder.
QString defaultBackupFolder();

// Writes the archive holding the data file (MainDB closed) as its one entry "tlg.dat". Only the
// default folder is made when it is missing; any other missing folder is reported
// (BackupFolderNotMade), so a mistyped folder never puts the backup somewhere unexpected. The
// archive is written under archivePath + ".part" and renamed over a previous archive only once it
// is complete and flushed; on any failure the previous archive is as it was and the part is gone.
platform::ZipResult writeBackupArchive(const QString& archivePath);

// Puts the archive's "tlg.dat" in place of the data file (MainDB closed): an archive the backup
// did not write is refused first (judgeBackupArchive); then the entry is extracted under a
// temporary name, judged whole (SQLite's integrity check, a version no newer than the program's,
// the key columns' types and every structure of this version), flushed and renamed over it. Any
// failure leaves the data file as it was and removes the temporary file; the message then says
// what was wrong in words (for RestoreTooNew, the version found).
platform::ZipResult restoreDataFile(const QString& archivePath);

// Why a restore failed, in words, from its result.
QString restoreFailureReason(const platform::ZipResult& result);

// Why a backup failed, in words, from its result: the disk's own reason where it gave one.
QString backupFailureReason(const platform::ZipResult& result);

// The safety copy before a restore: tlgcopy.dat replaced by a copy of the data file; the reason
// when it could not be made.
bool makeSafetyCopy(QString* error = nullptr);

} // namespace exchange
