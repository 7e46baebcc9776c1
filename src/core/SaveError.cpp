#include "core/SaveError.h"

#include "core/HeldClose.h"
#include "core/Logs.h"
#include "core/MainDb.h"

#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"

#include <QObject>

#include <sqlite3.h>

namespace core {

QString dataFileProblem(const platform::DbError& error)
{
    switch (error.code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QObject::tr("The data file is in use by another program.");
    case SQLITE_FULL: return QObject::tr("The disk is full.");
    case SQLITE_READONLY:
    case SQLITE_PERM:
        // SQLite keeps a file that was read only at the start so until the program starts again.
        if (MainDB().openedReadOnly())
            return QObject::tr("The data file cannot be written: it was read only when the program started, "
                               "so it can be written only after the program starts again.");
        return QObject::tr("The data file cannot be written.");
    default: break;
    }
    if (error.code == SQLITE_CONSTRAINT)
        return QObject::tr("The data file does not accept one of the values.");
    return QObject::tr("The data file could not be used (error %1).").arg(error.extendedCode);
}

QString saveFailureReason(const platform::DbError& error)
{
    const QString problem = dataFileProblem(error) + QStringLiteral("  ");
    if (error.code == SQLITE_BUSY || error.code == SQLITE_LOCKED)
        return problem + QObject::tr("Nothing was saved; what you typed is still shown, so you can try again.");
    return problem + QObject::tr("Nothing was saved.");
}

void ShowSaveError(const QString& reason)
{
    ShowSaveError(QObject::tr("An error occurred while saving your data."), reason);
}

void ShowSaveError(const QString& firstLine, const QString& reason)
{
    // A close that asked for the write tells it in its own question.
    if (noteFailureForClose(reason))
        return;
    platform::Modal::messageBox(firstLine + QStringLiteral("\r\n\r\n") + reason, platform::Buttons::Ok,
                                platform::Icon::Critical, QObject::tr("Error Saving Data"));
}

void ShowInvalidEntry(const QString& reason)
{
    platform::Modal::messageBox(reason, platform::Buttons::Ok, platform::Icon::Exclamation, QObject::tr("Invalid Entry"));
}

void ShowRefusedEntry(const QString& reason)
{
    ShowInvalidEntry(reason + QStringLiteral("  ") + QObject::tr("The previous value was kept."));
}

namespace {

// The failure of the grid's last write as its source's recordset saw it.
platform::DbError writeErrorOf(const platform::DataGrid& grid, const QString& description)
{
    if (const platform::DataSource* source = grid.dataSource(); source && source->recordset().lastError().isError())
        return source->recordset().lastError();
    return platform::DbError{SQLITE_ERROR, SQLITE_ERROR, description, {}};
}

// SQLite's own words name tables and rules, not what the user can do: the box tells the user's
// words, the log keeps SQLite's.
void logWriteFailure(const platform::DbError& error)
{
    LogError(QStringLiteral("basMain"), QStringLiteral("SaveData"), error.text());
}

} // namespace

void ShowRefusedCell(const platform::DataGrid& grid, platform::GridError error, const QString& description)
{
    if (error == platform::GridError::Conversion) {
        ShowRefusedEntry(description);
    } else if (error == platform::GridError::Write) {
        const platform::DbError failure = writeErrorOf(grid, description);
        logWriteFailure(failure);
        ShowSaveError(saveFailureReason(failure));
    }
}

void ReportFailedWrites(platform::DataSource* source)
{
    if (!source)
        return;
    QObject::connect(source, &platform::DataSource::writeFailed, source, [source] {
        logWriteFailure(source->lastError());
        ShowSaveError(saveFailureReason(source->lastError()));
    });
    QObject::connect(source, &platform::DataSource::valueRefused, source, &ShowRefusedEntry);
}

} // namespace core
