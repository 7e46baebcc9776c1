#include "shell/PasteRows.h"

#include "core/Logs.h"
#include "core/NextID.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/SaveError.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "platform/Transaction.h"
#include "shell/RowCommandState.h"
#include "units/DateText.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <optional>
#include <stdexcept>

namespace shell {
namespace {

// What one binding pastes into: its table, the table's new-id field, its grid and how the
// pasted row is shown.
struct PasteTarget {
    const char* binding;
    const char* table;
    const char* idField;
    const char* grid;
    int focusColumn;
    bool selectText;
};

constexpr PasteTarget Targets[] = {
    {"datNotes", "notes", "RecordID", "grdNotes", 1, true},
    {"datMeals", "meals", "RecordID", "grdMeals", 1, false},
    {"datActivities", "activities", "RecordID", "grdActivities", 2, false},
    {"datMeasurements", "measurements", "RecordID", "grdMeasurements", 1, true},
    {"datMealsList", "meals_list", "MealID", "grdMealsList", 0, true},
    {"datActivitiesList", "activities_list", "ActivityID", "grdActivitiesList", 0, true},
    {"datLinks", "links", "LinkID", "grdLinksEdit", 2, true},
};

const PasteTarget* targetFor(const QString& datName)
{
    for (const PasteTarget& target : Targets) {
        if (datName == QLatin1String(target.binding))
            return &target;
    }
    return nullptr;
}

// What went wrong, for the log, and in the user's words, for the box; the data file's error when
// it refused a row.
struct PasteFailure : std::runtime_error {
    PasteFailure(const QString& logged, const QString& shown, std::optional<platform::DbError> error = {})
        : std::runtime_error(logged.toStdString()), shown(shown), error(std::move(error)) {}
    QString shown;
    std::optional<platform::DbError> error;
};

[[noreturn]] void fail(const QString& description) { throw PasteFailure(description, description); }

// The data file refused the paste: its own words go to the log only. The rows are copies of stored
// rows, so nothing typed waits for a second try.
[[noreturn]] void fail(const platform::DbError& error)
{
    throw PasteFailure(error.text(), core::saveFailureReason(error, core::Typed::None), error);
}

bool isJournalTable(const PasteTarget& target) { return QLatin1String(target.idField) == QLatin1String("RecordID"); }

// The grids whose drawing stops while the rows go in.
bool holdsDrawing(const QString& formName, const QString& datName)
{
    if (formName == QLatin1String("frmSetupFoods"))
        return datName == QLatin1String("datMealsList");
    return datName == QLatin1String("datMeals")
           && (formName == QLatin1String("frmDiary") || formName == QLatin1String("frmPlanner")
               || formName == QLatin1String("frmQuickDiary"));
}

QString dateBoxText(QWidget* frm)
{
    auto* box = frm->findChild<QLineEdit*>(QStringLiteral("txtDate"));
    if (!box)
        fail(QStringLiteral("The window has no date box txtDate."));
    return box->text();
}

// The day shown by a single-day view or the quick journal; "" when each row keeps its own.
QString targetDayText(QWidget* frm)
{
    const QString name = frm->objectName();
    if (name == QLatin1String("frmQuickDiary"))
        return dateBoxText(frm);
    if (name == QLatin1String("frmDiary") || name == QLatin1String("frmPlanner")) {
        auto* single = frm->findChild<QAbstractButton*>(QStringLiteral("optViewSingle"));
        if (single && single->isChecked())
            return dateBoxText(frm);
    }
    return {};
}

class RowWriter {
public:
    explicit RowWriter(platform::Recordset& rs) : rs_(rs) {}
    void set(const QString& field, const QVariant& value)
    {
        if (!rs_.setField(field, value))
        {
            if (rs_.lastError().text().isEmpty())
                fail(QStringLiteral("No field %1.").arg(field));
            fail(rs_.lastError());
        }
    }

private:
    platform::Recordset& rs_;
};

// Every copied nutrient goes to the field of its name, whichever nutrients are displayed.
void setNutrients(RowWriter& row, const CopiedGridRow& copied)
{
    for (auto it = copied.Fields.cbegin(); it != copied.Fields.cend(); ++it)
        row.set(it.key(), it.value());
}

QVariant rowDay(const QString& dayText, const CopiedGridRow& copied)
{
    if (dayText.isEmpty())
        return copied.ThisDate;
    const QDate day = units::parseDate(dayText);
    if (!day.isValid())
        fail(QStringLiteral("\"%1\" is not a date.").arg(dayText));
    return day;
}

void fillRow(RowWriter& row, const PasteTarget& target, const CopiedGridRow& c, const QString& formName,
             const QString& dayText)
{
    const QString binding = QLatin1String(target.binding);
    const bool planned = formName != QLatin1String("frmDiary") && formName != QLatin1String("frmQuickDiary");
    if (isJournalTable(target)) {
        row.set(QStringLiteral("PersonID"), core::mainState().CurrentPersonID);
        row.set(QStringLiteral("ThisDate"), rowDay(dayText, c));
    }
    if (binding == QLatin1String("datNotes")) {
        row.set(QStringLiteral("Notes"), c.Text1);
    } else if (binding == QLatin1String("datMeals")) {
        setNutrients(row, c);
        row.set(QStringLiteral("MealTypeID"), c.Number1);
        row.set(QStringLiteral("MealID"), c.Number2);
        row.set(QStringLiteral("Amount"), c.Amount);
        row.set(QStringLiteral("IsPlanned"), planned);
    } else if (binding == QLatin1String("datActivities")) {
        row.set(QStringLiteral("ActivityID"), c.Number1);
        row.set(QStringLiteral("Duration"), c.Text1);
        row.set(QStringLiteral("Pace"), c.Text2);
        row.set(QStringLiteral("Calories"), c.Value[1]);
        row.set(QStringLiteral("Amount"), c.Text3);
        row.set(QStringLiteral("Sets"), c.Value[2]);
        row.set(QStringLiteral("Reps"), c.Value[3]);
        row.set(QStringLiteral("IsPlanned"), planned);
    } else if (binding == QLatin1String("datMeasurements")) {
        const char* fields[] = {"Chest", "Waist", "Hips", "Biceps", "Forearm", "Thigh", "Calf", "BodyFat"};
        for (int k = 0; k < 8; ++k)
            row.set(QLatin1String(fields[k]), c.Value[k + 1]);
    } else if (binding == QLatin1String("datMealsList")) {
        row.set(QStringLiteral("MealDesc"), c.Text1);
        row.set(QStringLiteral("MealGroupID"), c.Number2);
        setNutrients(row, c);
        row.set(QStringLiteral("RecordTypeID"), 2);
    } else if (binding == QLatin1String("datActivitiesList")) {
        row.set(QStringLiteral("ActivityDesc"), c.Text1);
        row.set(QStringLiteral("Duration"), c.Text2);
        row.set(QStringLiteral("Pace"), c.Text3);
        row.set(QStringLiteral("Calories"), c.Value[1]);
        row.set(QStringLiteral("Amount"), c.Text4);
        row.set(QStringLiteral("Sets"), c.Value[2]);
        row.set(QStringLiteral("Reps"), c.Value[3]);
        row.set(QStringLiteral("RecordTypeID"), 2);
    } else if (binding == QLatin1String("datLinks")) {
        row.set(QStringLiteral("Description"), c.Text1);
        row.set(QStringLiteral("Address"), c.Text2);
        row.set(QStringLiteral("Rank"), c.Number2);
    }
}

// "The row of 3/1/2026, "Banana, raw"", "The row "Oat cake"": the day it would be stored on and
// its name as its grid showed it.
QString rowName(const CopiedGridRow& copied, const QVariant& day)
{
    const bool dated = day.typeId() == QMetaType::QDate && day.toDate().isValid() && day.toDate() != CopiedGridRow::ZeroDate;
    return core::rowName(dated ? day.toDate() : QDate(), copied.Named, QStringLiteral("A copied row"));
}

// What the pasted row names: its profile, its food or exercise.
QVariantMap relationValues(const PasteTarget& target, const CopiedGridRow& copied)
{
    QVariantMap values;
    if (isJournalTable(target))
        values.insert(QStringLiteral("PersonID"), core::mainState().CurrentPersonID);
    const QString binding = QLatin1String(target.binding);
    if (binding == QLatin1String("datMeals"))
        values.insert(QStringLiteral("MealID"), copied.Number2);
    else if (binding == QLatin1String("datActivities"))
        values.insert(QStringLiteral("ActivityID"), copied.Number1);
    return values;
}

// A row the data file refused, named with why: what the box tells.
[[noreturn]] void refuseRow(const PasteTarget& target, const CopiedGridRow& copied, const QVariant& day,
                            const platform::DbError& error)
{
    const QString shown = core::refusedRow(
        rowName(copied, day), core::rowRefusal(QLatin1String(target.table), error, relationValues(target, copied)));
    throw PasteFailure(rowName(copied, day) + QStringLiteral(": ") + error.text(), shown, error);
}

// One copied row stored with its new id, inside the paste's transaction; the new id.
QString addRow(platform::DataSource& binding, const PasteTarget& target, const CopiedGridRow& copied,
               const QString& formName, const QString& dayText)
{
    platform::Recordset& rs = binding.recordset();
    const QString person = isJournalTable(target) ? core::mainState().CurrentPersonID : QStringLiteral("0");
    const QString id = core::GetNextID(QLatin1String(target.table), person);
    if (!rs.addNew())
        fail(rs.lastError());
    try {
        RowWriter row(rs);
        row.set(QLatin1String(target.idField), id.toLongLong());
        fillRow(row, target, copied, formName, dayText);
        if (!rs.update())
            fail(rs.lastError());
    } catch (const PasteFailure& failure) {
        rs.cancelUpdate();
        if (failure.error)
            refuseRow(target, copied, isJournalTable(target) ? rowDay(dayText, copied) : QVariant(), *failure.error);
        throw;
    }
    return id;
}

// Every copied row (but the empty last record) with its new id, as one unit: a failure, or a
// crash part way, stores none of them. The id of the last row.
QString addRows(platform::DataSource& binding, const PasteTarget& target, const QString& formName,
                const QString& dayText)
{
    const QList<CopiedGridRow> rows = rowCommandState().CopiedRows;
    platform::Transaction unit(core::MainDB());
    if (!unit.isActive())
        fail(unit.error());
    QString lastId;
    try {
        for (qsizetype i = 0; i + 1 < rows.size(); ++i)
            lastId = addRow(binding, target, rows[i], formName, dayText);
        if (!unit.commit())
            fail(unit.error());
    } catch (const PasteFailure&) {
        unit.rollback();
        binding.refresh(); // no row of the paste was stored
        throw;
    }
    return lastId;
}

void selectWholeText(platform::DataGrid& grid)
{
    platform::GridActiveCell cell = grid.activeCell();
    cell.setSelStart(0);
    cell.setSelLength(int(cell.text().size()));
}

void focusPastedRow(QWidget* frm, const PasteTarget& target)
{
    if (QLatin1String(target.binding) == QLatin1String("datNotes")
        && (frm->objectName() == QLatin1String("frmQuickDiary") || core::options().LastDiaryView == 2)) {
        if (auto* notes = frm->findChild<QWidget*>(QStringLiteral("txtNotes"))) {
            notes->setEnabled(true);
            notes->setFocus();
        }
        return;
    }
    auto* grid = frm->findChild<platform::DataGrid*>(QLatin1String(target.grid));
    if (!grid)
        fail(QStringLiteral("The window has no grid %1.").arg(QLatin1String(target.grid)));
    grid->setFocus();
    grid->setCol(target.focusColumn);
    if (target.selectText)
        selectWholeText(*grid);
}

void paste(QWidget* frm, const QString& datName, platform::DataGrid* heldGrid)
{
    const PasteTarget* target = targetFor(datName);
    auto* binding = frm->findChild<platform::DataSource*>(datName);
    if (!target || !binding)
        fail(QStringLiteral("The window has no data binding %1.").arg(datName));
    if (heldGrid)
        heldGrid->setRedraw(false);
    const QString dayText = isJournalTable(*target) ? targetDayText(frm) : QString();
    const QString lastId = addRows(*binding, *target, frm->objectName(), dayText);
    const QString criteria = QLatin1String(target->idField) + u'=' + lastId;
    binding->refresh();
    if (heldGrid)
        heldGrid->setRedraw(true);
    if (lastId.isEmpty())
        return;
    binding->recordset().findFirst(QLatin1String(target->idField) + QStringLiteral(" = ?"), {lastId.toLongLong()});
    if (binding->recordset().noMatch()) {
        core::LogError(QStringLiteral("basMain"), QStringLiteral("PasteGridRow"),
                       QStringLiteral("Unable to find a match for criteria: ") + criteria);
        return;
    }
    focusPastedRow(frm, *target);
}

} // namespace

void PasteGridRow(QWidget* frm, const QString& datName)
{
    if (!frm)
        return;
    const PasteTarget* target = targetFor(datName);
    platform::DataGrid* heldGrid = target && holdsDrawing(frm->objectName(), datName)
                                       ? frm->findChild<platform::DataGrid*>(QLatin1String(target->grid))
                                       : nullptr;
    QString failed;
    try {
        paste(frm, datName, heldGrid);
    } catch (const PasteFailure& failure) {
        failed = failure.shown;
        core::LogError(QStringLiteral("basMain"), QStringLiteral("PasteGridRow"), QString::fromStdString(failure.what()));
    }
    if (heldGrid)
        heldGrid->setRedraw(true);
    if (!failed.isEmpty())
        platform::Modal::messageBox(QStringLiteral("The copied rows could not be pasted.  ") + failed,
                                    platform::Buttons::Ok, platform::Icon::Critical,
                                    QStringLiteral("Unable to Paste Data"));
}

} // namespace shell
