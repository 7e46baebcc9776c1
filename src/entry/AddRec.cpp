#include "entry/AddRec.h"

#include "core/Logs.h"
#include "core/MainState.h"
#include "entry/AddRecSave.h"
#include "entry/EntryState.h"
#include "entry/FormCaller.h"
#include "entry/PrepareAddRecDialog.h"
#include "entry/RowLayouts.h"
#include "entry/RowWriter.h"
#include "entry/ViewRules.h"
#include "platform/Modal.h"

namespace entry {
namespace {

const QString SetupFoods = QStringLiteral("frmSetupFoods");

void logAddRec(const QString& text) { core::LogError(QStringLiteral("basMain"), QStringLiteral("AddRec"), text); }

const QStringList MeasurementControls{
    QStringLiteral("txtChest1"),   QStringLiteral("txtWaist1"), QStringLiteral("txtHips1"),
    QStringLiteral("txtBicep1"),   QStringLiteral("txtForearm1"), QStringLiteral("txtThigh1"),
    QStringLiteral("txtCalf1"),    QStringLiteral("txtBodyFat1"), QStringLiteral("lblChest1"),
    QStringLiteral("lblWaist1"),   QStringLiteral("lblHips1"), QStringLiteral("lblBicep1"),
    QStringLiteral("lblForearm1"), QStringLiteral("lblThigh1"), QStringLiteral("lblCalf1"),
    QStringLiteral("lblBodyFat1")};

NewRowFocus gridCell(const QString& grid, int column)
{
    NewRowFocus focus;
    focus.control = grid;
    focus.column = column;
    focus.selectText = true;
    return focus;
}

// A picker's list: the new row joins the selected rows.
NewRowFocus pickedRow(const QString& grid)
{
    NewRowFocus focus;
    focus.control = grid;
    focus.addToSelection = true;
    return focus;
}

// One call of AddRec: the kind, the caller, and whether its food grids are frozen.
class AddRecRun {
public:
    AddRecRun(AddRecCaller& caller, RecordKind kind) : m_caller(caller), m_kind(kind) {}

    void run()
    {
        if (refusedForTheDay())
            return close();
        // The dialog's OK writes the row, so that a refused write keeps it open.
        std::optional<qint64> id;
        {
            ScopedAddRecWriter writer([this, &id] { return write(id); });
            if (!confirmed() || !id)
                return close();
        }
        if (!followDate())
            return close();
        if (!findAndShow(*id))
            return;
        close();
    }

private:
    bool fail()
    {
        logAddRec(m_caller.lastError());
        return false;
    }

    QString write(std::optional<qint64>& id)
    {
        freeze(true);
        const WriteResult written = writeNewRow(rowLayout(m_kind, entryState().AddRecValues, context()));
        if (written.ok) {
            id = written.id;
            return {};
        }
        freeze(false);
        logAddRec(written.error);
        return written.reason.isEmpty() ? QObject::tr("The new row could not be stored.") : written.reason;
    }

    // In a view of one day, that day's note or measurements exist already.
    bool refusedForTheDay()
    {
        if (m_kind != RecordKind::Notes && m_kind != RecordKind::Measurements)
            return false;
        if (!showsOneDaysNotes(m_caller.formName()))
            return false;
        const std::optional<int> count = m_caller.recordCount(bindingOf(m_kind));
        if (!count) {
            // A window that cannot be read gets no row.
            fail();
            return true;
        }
        if (*count == 0)
            return false;
        if (m_kind == RecordKind::Notes)
            platform::Modal::messageBox(
                QObject::tr("Unable to add the new note because a note already exists for this date."),
                platform::Buttons::Ok, platform::Icon::Exclamation, QObject::tr("Note Already Exists"));
        else
            platform::Modal::messageBox(QObject::tr("Unable to add the new measurements because a set of "
                                                    "measurements already exist for this date."),
                                        platform::Buttons::Ok, platform::Icon::Exclamation,
                                        QObject::tr("Measurements Already Exist"));
        return true;
    }

    bool confirmed()
    {
        QString error;
        if (!PrepareAddRecDialog(m_caller, bindingOf(m_kind), &error)) {
            logAddRec(error);
            return false;
        }
        return !entryState().AddRecCancelled;
    }

    LayoutContext context() const
    {
        LayoutContext context;
        context.personId = core::mainState().CurrentPersonID;
        context.planned = m_caller.formName() == QLatin1String("frmPlanner");
        context.backColor = core::mainState().BackColor;
        context.exerciseName = entryState().AddRecExerciseName;
        return context;
    }

    // The food setup window's two grids draw nothing while the row is added and found.
    void freeze(bool frozen)
    {
        if (m_kind != RecordKind::MealsList || m_caller.formName() != SetupFoods || m_frozen == frozen)
            return;
        m_frozen = frozen;
        m_caller.setRedraw(QStringLiteral("grdMealsList"), !frozen);
        m_caller.setRedraw(QStringLiteral("grdMealsSearch"), !frozen);
    }

    // A journal or planner showing one day moves to the day of the new row.
    bool followDate()
    {
        if (!followsTheNewRowsDay(m_caller.formName()))
            return true;
        return m_caller.setTxtDate(dateOf(entryState().AddRecValues[0])) || fail();
    }

    bool findAndShow(qint64 id)
    {
        const QString idField = QLatin1String(infoOf(m_kind).idField);
        const FindOutcome found = m_caller.requeryAndFind(bindingOf(m_kind), idField, id);
        freeze(false);
        if (found == FindOutcome::Failed)
            return fail();
        if (found == FindOutcome::NoMatch) {
            logAddRec(QStringLiteral("Unable to find a match for criteria: %1=%2").arg(idField).arg(id));
            return false;
        }
        if (m_kind == RecordKind::NutritionTargets)
            core::mainState().NutTargetID = int(id);
        const std::optional<NewRowFocus> focus = newRowFocus(m_kind, m_caller.formName());
        if (focus && !m_caller.showNewRow(*focus))
            fail();
        return true;
    }

    void close() { freeze(false); }

    AddRecCaller& m_caller;
    RecordKind m_kind;
    bool m_frozen = false;
};

} // namespace

std::optional<NewRowFocus> newRowFocus(RecordKind kind, const QString& formName)
{
    NewRowFocus focus;
    switch (kind) {
    case RecordKind::Notes:
        if (!showsOneDaysNotes(formName))
            return gridCell(QStringLiteral("grdNotes"), 1);
        focus.enable = QStringList{QStringLiteral("txtNotes")};
        focus.control = QStringLiteral("txtNotes");
        return focus;
    case RecordKind::Measurements:
        if (!showsOneDaysNotes(formName))
            return gridCell(QStringLiteral("grdMeasurements"), 1);
        focus.enable = MeasurementControls;
        focus.control = QStringLiteral("txtChest1");
        focus.selectText = true;
        return focus;
    case RecordKind::Activities:
        focus.control = QStringLiteral("grdActivities");
        focus.column = 2;
        return focus;
    case RecordKind::MealsList:
        if (formName == QLatin1String("frmAddMeal"))
            return pickedRow(QStringLiteral("grdMealsList"));
        return gridCell(QStringLiteral("grdMealsList"), 0);
    case RecordKind::ActivitiesList:
        if (formName == QLatin1String("frmAddActivity"))
            return pickedRow(QStringLiteral("grdActivitiesList"));
        return gridCell(QStringLiteral("grdActivitiesList"), 0);
    case RecordKind::Links: return gridCell(QStringLiteral("grdLinksEdit"), 2);
    case RecordKind::People: return gridCell(QStringLiteral("grdPeople"), 1);
    case RecordKind::Recipes:
    case RecordKind::NutritionTargets:
    case RecordKind::Meals:
    case RecordKind::RecipeDetail: break;
    }
    return std::nullopt;
}

void AddRec(AddRecCaller& caller, const QString& bindingName)
{
    const std::optional<RecordKind> kind = recordKindOf(bindingName);
    if (!kind) {
        logAddRec(QStringLiteral("Unknown data binding: %1").arg(bindingName));
        return;
    }
    if (*kind == RecordKind::Meals || *kind == RecordKind::RecipeDetail) {
        QString error;
        if (!PrepareAddRecDialog(caller, bindingName, &error))
            logAddRec(error);
        return;
    }
    AddRecRun(caller, *kind).run();
}

void AddRec(QWidget* window, const QString& bindingName)
{
    FormCaller caller(window);
    AddRec(caller, bindingName);
}

} // namespace entry
