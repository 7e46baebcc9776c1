#pragma once

#include "platform/DbError.h"
#include "platform/GridEvents.h"

#include <QString>

namespace platform {
class DataGrid;
class DataSource;
} // namespace platform

namespace core {

// What went wrong with the data file, in words a user can act on: in use by another program, a full
// disk, a file that cannot be written, a value the file does not accept, or the error's number;
// never SQLite's own message, which the caller logs.
QString dataFileProblem(const platform::DbError& error);
// Why a write failed: the problem above, and that nothing was saved.
QString saveFailureReason(const platform::DbError& error);

// The one box of a write that failed: "Error Saving Data", with the reason under the first line.
// While a close stores what a window holds, the close's question tells it instead (HeldClose.h).
void ShowSaveError(const QString& reason);
// The same box under a first line of the caller's own ("... for this day.").
void ShowSaveError(const QString& firstLine, const QString& reason);

// The one box of a typed entry refused: "Invalid Entry" and the reason.
void ShowInvalidEntry(const QString& reason);
// The same for a text that is no value of its field, adding that the value stored before was kept.
void ShowRefusedEntry(const QString& reason);

// For a grid's error event: a typed cell refused as no value of its column gets ShowRefusedEntry, a
// row the grid could not write gets ShowSaveError with the reason of its source's failure (what
// was typed stays in the grid, pending); a refused deletion stays the window's own.
void ShowRefusedCell(const platform::DataGrid& grid, platform::GridError error, const QString& description);

// For a source with bound boxes: a box whose write failed keeps what was typed and the user is
// told it was not saved; a text that is no value of its field is refused with a message.
void ReportFailedWrites(platform::DataSource* source);

} // namespace core
