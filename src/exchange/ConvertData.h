#pragma once

#include <QString>

namespace exchange {

// What an import brings from: the import window's four choices, in their order.
enum ImportMode {
    NoImportMode = 0,
    TrialVexa = 1,       // a trial installation of this edition
    Sarvo = 2,           // an installation of the other edition (profiles, weights, notes, links)
    PreviousVexa = 3,    // an earlier version of this edition; also the conversion at start-up
    TrialSarvo = 4,      // a trial installation of the other edition
};

enum class ImportOutcome {
    NothingChosen,      // no mode: nothing happened, no restart
    Imported,           // the data were converted, or the trial's data file taken whole
    NoConversionNeeded, // the other file needs no conversion: nothing was copied
    NoDataFile,         // the folder holds no data file that can be read: nothing was changed
    NotReplaced,        // the new data file could not be put in place: the data file is as it was
    NotConverted,       // a table could not be converted: everything was undone, the data file is as it was
};

// The import log's name in the data folder, and the files the import keeps beside the data file.
inline constexpr char OldDataFileName[] = "tlgold.dat";
inline constexpr char EmptyDataFileName[] = "tlg2x.dat";
inline constexpr char ImportWorkFileName[] = "tlgimport.tmp";

// Brings the data of the installation in folder into the program's data file (fromStartup
// false: the main window goes, the data file is closed, and the program starts again at the
// end), or, for PreviousVexa with the data folder itself, converts the program's own older data
// file into a fresh copy of the empty data file, which then takes its place (the old file is kept
// as tlgold.dat). From start-up MainDB is left closed for the caller to open again, and nothing
// restarts. The data file is only ever replaced by a complete new file, and only when every
// table was converted; the import log tells each step and names every row that was refused or
// kept without its food. A file converted from an earlier version of this edition is marked 2.6,
// so that the start that follows runs the upgrade's later steps on it (its recipes' serving rows
// among them). unplaced, when given, receives the number of those rows; untold, the first line of the
// import's own that the import log could not take (empty when the log holds all of them).
ImportOutcome ConvertData(int mode, const QString& folder, bool fromStartup, int* unplaced = nullptr,
                          QString* untold = nullptr);

// The import log's path as the user is shown it.
QString importLogPath();
// What the user is told of rows that could not be placed as they were (count above 0).
QString unplacedRowsText(int count);

// Whether two folder texts name the same folder (after resolving links and dots).
bool sameFolder(const QString& a, const QString& b);

} // namespace exchange
