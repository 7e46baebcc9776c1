#include "core/SaveError.h"

#include "core/HeldClose.h"
#include "core/Logs.h"
#include "core/MainDb.h"

#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "units/DateText.h"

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

namespace {

bool inUse(const platform::DbError& error) { return error.code == SQLITE_BUSY || error.code == SQLITE_LOCKED; }

QString nothingSaved(bool busy)
{
    return busy ? QObject::tr("Nothing was saved; what you typed is still shown, so you can try again.")
                : QObject::tr("Nothing was saved.");
}

} // namespace

QString saveFailureReason(const platform::DbError& error)
{
    return dataFileProblem(error) + QStringLiteral("  ") + nothingSaved(inUse(error));
}

QString rowName(const QDate& day, const QString& name, const QString& nameless)
{
    const QString shown = name.simplified();
    const QString quoted = u'"' + (shown.size() > 60 ? shown.left(57) + QStringLiteral("...") : shown) + u'"';
    if (day.isValid())
        return QObject::tr("The row of %1").arg(units::shortDate(day))
            + (shown.isEmpty() ? QString() : QStringLiteral(", ") + quoted);
    return shown.isEmpty() ? nameless : QObject::tr("The row %1").arg(quoted);
}

QString goneRelation(const QString& table)
{
    if (table == QLatin1String("meals") || table == QLatin1String("recipe_detail"))
        return QObject::tr("its food is no longer in the food list.");
    if (table == QLatin1String("activities"))
        return QObject::tr("its exercise is no longer in the exercise list.");
    if (table == QLatin1String("meals_list"))
        return QObject::tr("its food group is no longer in the list of food groups.");
    return QObject::tr("it belongs to a profile that is no longer there.");
}

QString rowRefusal(const QString& table, const platform::DbError& error)
{
    switch (error.extendedCode) {
    case SQLITE_CONSTRAINT_FOREIGNKEY: return goneRelation(table);
    case SQLITE_CONSTRAINT_CHECK: return QObject::tr("one of its values is outside what the data file holds.");
    case SQLITE_CONSTRAINT_NOTNULL: return QObject::tr("a value it needs is missing.");
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: return QObject::tr("a row with its number is already there.");
    default: break;
    }
    QString problem = dataFileProblem(error);
    if (!problem.isEmpty())
        problem[0] = problem[0].toLower();
    return problem;
}

QString refusedRow(const QString& row, const QString& why, bool busy)
{
    return row + QObject::tr(" was not accepted: ") + why + QStringLiteral("  ") + nothingSaved(busy);
}

QString refusedRow(const QString& row, const QString& table, const platform::DbError& error)
{
    return refusedRow(row, rowRefusal(table, error), inUse(error));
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
