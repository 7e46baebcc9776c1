#include "core/SaveError.h"

#include "core/HeldClose.h"
#include "core/Logs.h"
#include "core/DataAccess.h"
#include "core/MainDb.h"

#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "units/DateText.h"

#include <QObject>
#include <QSet>

#include <sqlite3.h>

namespace core {

QString dataFileProblem(const platform::DbError& error)
{
    switch (error.code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QObject::tr("The data file is in use by another program.");
    case SQLITE_FULL: return QObject::tr("The disk is full.");
    case SQLITE_READONLY:
        if (error.extendedCode == SQLITE_READONLY_DBMOVED)
            return QObject::tr("The data file cannot be written: its folder was moved or renamed while the program "
                               "was running.  Close Trimlog Vexa and start it again.");
        [[fallthrough]];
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

QString saveFailureReason(const platform::DbError& error, Typed typed)
{
    return dataFileProblem(error) + QStringLiteral("  ") + nothingSaved(typed == Typed::Kept && inUse(error));
}

QString deleteFailureReason(const platform::DbError& error)
{
    return dataFileProblem(error) + QStringLiteral("  ") + QObject::tr("Nothing was deleted.");
}

QString settingsFailureReason()
{
    return QObject::tr("The settings file could not be written.") + QStringLiteral("  ") + QObject::tr("Nothing was saved.");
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

namespace {

// A field by which a row of a table names a row of another table.
struct Relation {
    const char* table;
    const char* field;
    const char* parent; // the table of the row it names, and that row's key
    const char* key;
    const char* noun; // for the error log
    const char* why;
};

const char* const ProfileGone = QT_TRANSLATE_NOOP("QObject", "it belongs to a profile that is no longer there.");
const char* const FoodGone = QT_TRANSLATE_NOOP("QObject", "its food is no longer in the food list.");

// Its profile first: without it, nothing else of the row matters.
constexpr Relation Relations[] = {
    {"meals", "PersonID", "people", "PersonID", "Profile", ProfileGone},
    {"activities", "PersonID", "people", "PersonID", "Profile", ProfileGone},
    {"notes", "PersonID", "people", "PersonID", "Profile", ProfileGone},
    {"measurements", "PersonID", "people", "PersonID", "Profile", ProfileGone},
    {"weight_loss", "PersonID", "people", "PersonID", "Profile", ProfileGone},
    {"other_daily_data", "PersonID", "people", "PersonID", "Profile", ProfileGone},
    {"rewards", "PersonID", "people", "PersonID", "Profile", ProfileGone},
    {"lumara_journal", "PersonID", "people", "PersonID", "Profile", ProfileGone},
    {"meals", "MealID", "meals_list", "MealID", "Food", FoodGone},
    {"activities", "ActivityID", "activities_list", "ActivityID", "Exercise",
     QT_TRANSLATE_NOOP("QObject", "its exercise is no longer in the exercise list.")},
    {"recipe_detail", "RecipeID", "meals_list", "MealID", "Recipe",
     QT_TRANSLATE_NOOP("QObject", "its recipe is no longer in the recipe list.")},
    // No relation of the file holds an ingredient's food: it is looked for all the same.
    {"recipe_detail", "MealID", "meals_list", "MealID", "Food", FoodGone},
};

// What names a row of a table for the user: a field of its own, or a description looked up by it.
struct Naming {
    const char* table;
    const char* field;
    const char* lookupTable;
    const char* lookupField;
};

constexpr Naming Namings[] = {
    {"meals", "MealID", "meals_list", "MealDesc"},
    {"activities", "ActivityID", "activities_list", "ActivityDesc"},
    {"notes", "Notes", nullptr, nullptr},
    {"recipe_detail", "MealDesc", nullptr, nullptr},
    {"meals_list", "MealDesc", nullptr, nullptr},
    {"activities_list", "ActivityDesc", nullptr, nullptr},
    {"links", "Description", nullptr, nullptr},
    {"people", "PersonName", nullptr, nullptr},
    {"nutrition_targets", "TargetDesc", nullptr, nullptr},
    {"temp_planned_meals", "MealDesc", nullptr, nullptr},
    {"temp_planned_activities", "ActivityDesc", nullptr, nullptr},
};

const Naming* namingOf(const QString& table)
{
    for (const Naming& naming : Namings)
        if (table.compare(QLatin1String(naming.table), Qt::CaseInsensitive) == 0)
            return &naming;
    return nullptr;
}

// A file that cannot be read claims nothing gone: the write then tells its own failure.
bool isThere(const Relation& relation, const QVariant& value)
{
    const QVariant found = MainDB().scalar(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(QLatin1String(relation.parent), QLatin1String(relation.key)),
        {value});
    return found.isValid() || MainDB().lastError().isError();
}

// The grid's text of the field in its current row, from the first column that shows the field.
QString gridText(const platform::DataGrid& grid, const QString& field)
{
    const platform::GridColumns& columns = grid.columns();
    for (int i = 0; i < columns.count(); ++i)
        if (columns[i].isVisible() && columns[i].dataField().compare(field, Qt::CaseInsensitive) == 0)
            return columns[i].text();
    return {};
}

QString nameOfRow(const platform::Recordset& rs, const Naming& naming, const platform::DataGrid* grid)
{
    const QString field = QLatin1String(naming.field);
    if (naming.lookupTable) {
        const QString found = LookupValueBound(QLatin1String(naming.lookupField), QLatin1String(naming.lookupTable),
                                               field + QStringLiteral(" = ?"), {rs.field(field)});
        if (!found.isEmpty())
            return found;
    }
    if (grid) {
        if (const QString shown = gridText(*grid, field); !shown.isEmpty())
            return shown;
    }
    return naming.lookupTable ? QString() : rs.field(field).toString();
}

QDate dayOfRow(const platform::Recordset& rs)
{
    const QString field = QStringLiteral("ThisDate");
    return rs.fieldIndex(field) >= 0 ? rs.field(field).toDate() : QDate();
}

} // namespace

QString shownRow(const platform::DataSource& source, const platform::DataGrid* grid)
{
    const platform::Recordset& rs = source.recordset();
    if (!rs.hasCurrent())
        return rowName(QDate(), QString());
    const Naming* naming = namingOf(rs.updateTable());
    return rowName(dayOfRow(rs), naming ? nameOfRow(rs, *naming, grid) : QString());
}

QVariantMap relationValues(const platform::DataSource& source)
{
    const platform::Recordset& rs = source.recordset();
    QVariantMap values;
    if (!rs.hasCurrent())
        return values;
    for (const Relation& relation : Relations) {
        const QString field = QLatin1String(relation.field);
        if (rs.updateTable().compare(QLatin1String(relation.table), Qt::CaseInsensitive) == 0
            && rs.fieldIndex(field) >= 0)
            values.insert(field, rs.field(field));
    }
    return values;
}

std::optional<GoneRelation> goneRelation(const QString& table, const QVariantMap& values)
{
    for (const Relation& relation : Relations) {
        if (table.compare(QLatin1String(relation.table), Qt::CaseInsensitive) != 0)
            continue;
        const QVariant value = values.value(QLatin1String(relation.field));
        if (value.isNull() || isThere(relation, value))
            continue;
        return GoneRelation{QObject::tr(relation.why), QStringLiteral("%1 %2 is no longer in %3")
                                                          .arg(QLatin1String(relation.noun), value.toString(),
                                                               QLatin1String(relation.parent))};
    }
    return std::nullopt;
}

QString goneRow(const QString& table, const QVariantMap& values)
{
    if (const std::optional<GoneRelation> gone = goneRelation(table, values))
        return gone->why;
    return QObject::tr("it is no longer in the data file.");
}

QString rowRefusal(const QString& table, const platform::DbError& error, const QVariantMap& values)
{
    switch (error.extendedCode) {
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        if (const std::optional<GoneRelation> gone = goneRelation(table, values))
            return gone->why;
        return QObject::tr("a row it names is no longer in the data file.");
    case SQLITE_CONSTRAINT_CHECK: return QObject::tr("one of its values is outside what the data file holds.");
    case SQLITE_CONSTRAINT_NOTNULL: return QObject::tr("a value it needs is missing.");
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: return QObject::tr("a row with its number is already there.");
    // The row to be written is gone.
    case SQLITE_NOTFOUND: return goneRow(table, values);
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

QString refusedRow(const QString& row, const QString& table, const platform::DbError& error, const QVariantMap& values)
{
    return refusedRow(row, rowRefusal(table, error, values), inUse(error));
}

QString refusedWrite(const platform::DataSource& source, const platform::DbError& error, const platform::DataGrid* grid)
{
    const platform::Recordset& rs = source.recordset();
    // A row that nothing names for the user is told as any write.
    if (!rs.hasCurrent() || (!namingOf(rs.updateTable()) && !dayOfRow(rs).isValid()))
        return saveFailureReason(error);
    return refusedRow(shownRow(source, grid), rs.updateTable(), error, relationValues(source));
}

namespace {

int& toldCount()
{
    static int count = 0;
    return count;
}

} // namespace

int refusalsTold() { return toldCount(); }

void countRefusalTold() { ++toldCount(); }

void ShowSaveError(const QString& reason)
{
    ShowSaveError(QObject::tr("An error occurred while saving your data."), reason);
}

void ShowSaveError(const QString& firstLine, const QString& reason)
{
    ShowSaveError(QObject::tr("Error Saving Data"), firstLine, reason, QString());
}

void ShowSaveError(const QString& title, const QString& firstLine, const QString& reason, const QString& lastLine)
{
    ++toldCount();
    // A close that asked for the write tells it in its own question.
    if (noteFailureForClose(reason))
        return;
    const QString paragraph = QStringLiteral("\r\n\r\n");
    // A first line that ends in two spaces runs on into the reason, as one paragraph; none leaves the reason alone.
    const bool runsOn = firstLine.isEmpty() || firstLine.endsWith(QLatin1String("  ")) || firstLine.endsWith(paragraph);
    const QString joined = runsOn ? firstLine + reason : firstLine + paragraph + reason;
    platform::Modal::messageBox(joined + (lastLine.isEmpty() ? QString() : paragraph + lastLine),
                                platform::Buttons::Ok, platform::Icon::Critical, title);
}

void ShowInvalidEntry(const QString& reason)
{
    ++toldCount();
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

// What a grid's refused row holds stays shown for another try, as a bound box's text does: told
// once while it stays as it is, until it is stored or thrown away.
HeldText heldRow(const platform::DataGrid& grid)
{
    static QSet<const platform::DataGrid*> watched;
    if (!watched.contains(&grid)) {
        watched.insert(&grid);
        QObject::connect(&grid, &platform::DataGrid::pendingCleared, [held = &grid] { heldTextStored(held); });
        QObject::connect(&grid, &QObject::destroyed, [held = &grid] {
            heldTextStored(held);
            watched.remove(held);
        });
    }
    return {&grid, grid.pendingText()};
}

} // namespace

void ShowRefusedCell(const platform::DataGrid& grid, platform::GridError error, const QString& description,
                     const SaveDoor& deletion)
{
    if (error == platform::GridError::Conversion) {
        ShowRefusedEntry(description);
    } else if (error == platform::GridError::Delete) {
        SaveDoor door = deletion;
        if (door.module.isEmpty())
            door = {QStringLiteral("basMain"), QStringLiteral("DeleteData")};
        TellRefusedSave(door, grid.deleteFailure(), deleteFailureReason(grid.deleteFailure()));
    } else if (error == platform::GridError::Write) {
        const platform::DbError failure = writeErrorOf(grid, description);
        const platform::DataSource* source = grid.dataSource();
        TellRefusedSave({QStringLiteral("basMain"), QStringLiteral("SaveData")}, failure,
                        source ? refusedWrite(*source, failure, &grid) : saveFailureReason(failure), heldRow(grid));
    }
}

bool RefuseRowOfGone(const platform::DataSource& source, const platform::DataGrid* grid)
{
    const platform::Recordset& rs = source.recordset();
    if (!rs.hasCurrent())
        return false;
    const std::optional<GoneRelation> gone = goneRelation(rs.updateTable(), relationValues(source));
    if (!gone)
        return false;
    LogError(QStringLiteral("basMain"), QStringLiteral("SaveData"), gone->logged);
    ShowSaveError(refusedRow(shownRow(source, grid), gone->why));
    return true;
}

void ReportFailedWrites(platform::DataSource* source)
{
    if (!source)
        return;
    // What was typed stays shown: its refusal is told once, however often the binding meets it.
    QObject::connect(source, &platform::DataSource::writeFailed, source, [source] {
        TellRefusedSave({QStringLiteral("basMain"), QStringLiteral("SaveData")}, source->lastError(),
                        refusedWrite(*source, source->lastError()), HeldText{source, source->pendingText()});
    });
    // Stored, or read anew over it: a later refusal is news.
    QObject::connect(source, &platform::DataSource::written, source, [source] { heldTextStored(source); });
    QObject::connect(source, &platform::DataSource::refreshed, source, [source] { heldTextStored(source); });
    QObject::connect(source, &QObject::destroyed, [source] { heldTextStored(source); });
    QObject::connect(source, &platform::DataSource::valueRefused, source, &ShowRefusedEntry);
    // A row whose profile, food or recipe another program removed is not written over what is gone.
    source->setWriteCheck([source] { return !RefuseRowOfGone(*source); });
}

} // namespace core
