#pragma once

#include "core/UserSave.h"
#include "platform/DbError.h"
#include "platform/GridEvents.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {
class DataGrid;
class DataSource;
} // namespace platform

namespace core {

// What went wrong with the data file, in words a user can act on: in use by another program, a full
// disk, a file that cannot be written, a value the file does not accept, or the error's number;
// never SQLite's own message, which the caller logs.
QString dataFileProblem(const platform::DbError& error);
// Whether a refused save leaves text the user typed in its window: only then does a file in use
// tell that what was typed is still shown, to try again.
enum class Typed { Kept, None };
// Why a write failed: the problem above, and that nothing was saved.
QString saveFailureReason(const platform::DbError& error, Typed typed = Typed::Kept);
// Why a deletion failed: the problem above, and that nothing was deleted.
QString deleteFailureReason(const platform::DbError& error);
// Why a save the settings file refused failed: the file could not be written, and nothing was saved.
QString settingsFailureReason();

// A row by what its window showed: "The row of 3/1/2026, "Banana, raw"" (its day and its name, a
// long name cut to 60 characters), "The row of 3/1/2026", "The row "Oat cake"", or nameless.
QString rowName(const QDate& day, const QString& name, const QString& nameless = QObject::tr("A row"));
// The current row of a source as its window shows it: its day and what names it (a journal row's
// food or exercise, a note's text, a food's or an ingredient's description), the grid's text
// where the grid shows it.
QString shownRow(const platform::DataSource& source, const platform::DataGrid* grid = nullptr);
// The values of the current row by which it names other rows (its profile, food, exercise, recipe).
QVariantMap relationValues(const platform::DataSource& source);

// A row that another row names, no longer in the data file: why, in words about the row that
// names it ("its exercise is no longer in the exercise list."), and what is gone, for the error
// log ("Exercise 12 is no longer in activities_list").
struct GoneRelation {
    QString why;
    QString logged;
};
// What a row of the table names by these values (field to value) that the data file no longer
// holds: its profile first, then its food, exercise or recipe; nothing when each one is there.
std::optional<GoneRelation> goneRelation(const QString& table, const QVariantMap& values);
// Why a row that is no longer in the data file cannot be written: a row it named that is gone and
// took it along ("its food is no longer in the food list."), else "it is no longer in the data file."
QString goneRow(const QString& table, const QVariantMap& values);
// Why the data file refused a row, in words about the row: a row it names that is gone (found by
// its values), a rule of the file it breaks, a value missing, its number taken, the row itself
// gone; else the file's problem (in use, full, read only), as dataFileProblem tells it.
QString rowRefusal(const QString& table, const platform::DbError& error, const QVariantMap& values);
// What the user is told of a row not stored: "<row> was not accepted: <why>  Nothing was saved."
// (when the file was in use, that what was typed is still shown, to try again).
QString refusedRow(const QString& row, const QString& why, bool busy = false);
// The same for a row the data file refused.
QString refusedRow(const QString& row, const QString& table, const platform::DbError& error,
                   const QVariantMap& values);
// The same for the current row of a source whose write failed; a row that neither a day nor a
// name tells the user (a table the program does not name rows of) gets saveFailureReason.
QString refusedWrite(const platform::DataSource& source, const platform::DbError& error,
                     const platform::DataGrid* grid = nullptr);

// The one box of a write that failed: "Error Saving Data", with the reason under the first line.
// While a close stores what a window holds, the close's question tells it instead (HeldClose.h).
void ShowSaveError(const QString& reason);
// The same box under a first line of the caller's own ("... for this day.").
void ShowSaveError(const QString& firstLine, const QString& reason);
// The same under a title, a first line and a last line of the caller's own ("Error Copying Food");
// a first line ending in two spaces runs on into the reason, one ending in a paragraph break is
// followed by it at once.
void ShowSaveError(const QString& title, const QString& firstLine, const QString& reason, const QString& lastLine);

// How many refusals have been told so far, by a box or by a close's question: a save that sees the
// count move while it runs was told already by the control that refused it.
int refusalsTold();
// Counts a refusal told otherwise than by these boxes (a close's question).
void countRefusalTold();

// The one box of a typed entry refused: "Invalid Entry" and the reason.
void ShowInvalidEntry(const QString& reason);
// The same for a text that is no value of its field, adding that the value stored before was kept.
void ShowRefusedEntry(const QString& reason);

// For a grid's error event: a typed cell refused as no value of its column gets ShowRefusedEntry, a
// row the grid could not write gets ShowSaveError with the reason of its source's failure (what
// was typed stays in the grid, pending); a deletion the data file refused is told at its door
// (TellRefusedSave; by default "basMain", "DeleteData"), the grid showing the file's rows again.
void ShowRefusedCell(const platform::DataGrid& grid, platform::GridError error, const QString& description,
                     const SaveDoor& deletion = {});

// Before a write of a source's current row: a row it names (its profile, food, exercise or recipe)
// that another program removed, leaving this row behind, would be stored over what is gone. The
// row and why are told as any refused row and logged, and true returned: the caller writes nothing.
bool RefuseRowOfGone(const platform::DataSource& source, const platform::DataGrid* grid = nullptr);

// For a source with bound boxes: a box whose write failed keeps what was typed and the user is
// told it was not saved; a text that is no value of its field is refused with a message; a row
// that names what another program removed is refused before it is written (RefuseRowOfGone).
void ReportFailedWrites(platform::DataSource* source);

} // namespace core
