#pragma once

#include <QString>

namespace core {

// Brings the data file open in MainDB up to the current version, once, at start-up, and answers the
// version text found before anything ran ("" when there was none).
// - Below 2.6: the option set is loaded and the import driver (the ConvertData hook) converts the
//   file into a fresh file of the current structure, which takes its place (the old one is kept
//   as tlgold.dat); MainDB is opened on it and the steps below follow. When it cannot be
//   converted, a box "Data File Too Old" says so, MainDB is closed and the file stays exactly as
//   it was; the caller ends the program.
// - Below 2.7: the critical files are copied to a new Bak folder (when that fails, a box "Upgrade
//   Not Made" says the disk may be full and nothing was changed, MainDB is closed and the caller
//   ends the program), the file is compacted, its
//   structure brought up to date, the recipe totals made, journal rows that name a recipe moved to
//   its serving row, descriptions corrected from the food update database (a double quote in
//   a description is kept, as an import keeps it), the new foods added; once every structure is present the file is marked 2.7 and
//   compacted again. When the disk fills on the way, the upgrade stops, the copy made before it
//   is put back, a box "Upgrade Not Made" says the disk is full and nothing was changed, MainDB
//   stays closed and the caller ends the program.
// - Below 2.75 (so at every start): the structure changes, which change nothing once done.
// - At every start, the file being open: every password it keeps in the clear stored hashed
//   (the HashPlainPasswords hook).
// - Then, while a converted file's exercise durations wait for review, the review window.
// Every error on the way is shown ("Error <n>", "<description> in basMain.Main") and logged, and
// the upgrade goes on with its next action.
QString CheckDBVersionAndUpdate();

// Installs CheckDBVersionAndUpdate into the start-up's pending hook.
void installDbVersionHook();

} // namespace core
