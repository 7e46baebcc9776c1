#include "entry/PrepareAddRecDialog.h"

#include "catalogue/frmAddMeal.h"
#include "core/Options.h"
#include "entry/AddMealLink.h"
#include "entry/AddRecCaller.h"
#include "entry/EntryState.h"
#include "entry/RecordKind.h"
#include "entry/ViewRules.h"
#include "entry/frmAddActivity.h"
#include "entry/frmAddRec.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "units/DateText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace entry {
namespace {

const QString QuickDiary = QStringLiteral("frmQuickDiary");
const QString Planner = QStringLiteral("frmPlanner");
constexpr int AllGroups = -1;
constexpr int SnacksGroup = 18;

bool fail(QString* error, const AddRecCaller& caller)
{
    if (error)
        *error = caller.lastError();
    return false;
}

// The date a food or an exercise is entered for: the caller's day in a single-day view, else the
// current row's day, or today when the binding shows no rows.
bool entryDate(AddRecCaller& caller, const QString& binding, const QString& grid, QDate& date)
{
    if (entriesTakeTheShownDay(caller.formName())) {
        const std::optional<QDate> shown = caller.txtDate();
        if (!shown)
            return false;
        date = *shown;
        return true;
    }
    const std::optional<int> count = caller.recordCount(binding);
    if (!count)
        return false;
    if (*count == 0) {
        date = platform::Clock::today();
        return true;
    }
    const std::optional<QVariant> value = caller.gridValue(grid, 0);
    if (!value)
        return false;
    date = dateOf(*value);
    return true;
}

bool mealPickerSetup(AddRecCaller& caller, catalogue::FoodPickerSetup& setup)
{
    if (caller.formName() == Planner) {
        setup.caption = QObject::tr("Add a Food or Meal to Your Planner");
        setup.header = QObject::tr(
            "You can add multiple food entries to your Planner without closing this window.  Simply click the button "
            "that appears next to your selected item (or double-click the item) to add it to your Planner.");
    }
    if (!entryDate(caller, QStringLiteral("datMeals"), QStringLiteral("grdMeals"), setup.date))
        return false;
    setup.dateEnabled = caller.formName() != QuickDiary;
    const std::optional<int> count = caller.recordCount(QStringLiteral("datMeals"));
    if (!count)
        return false;
    setup.mealTypeID = 1;
    if (*count > 0) {
        const std::optional<QVariant> type = caller.gridValue(QStringLiteral("grdMeals"), 1);
        if (!type)
            return false;
        setup.mealTypeID = type->toInt();
    }
    setup.servings = QStringLiteral("1");
    return true;
}

void recipePickerSetup(catalogue::FoodPickerSetup& setup)
{
    setup.forRecipe = true;
    setup.caption = QObject::tr("Add a Food to this Recipe");
    setup.header = QObject::tr(
        "You can add multiple food entries to your Recipe without closing this window.  Simply click the button that "
        "appears next to your selected item (or double-click the item) to add it to your Recipe.");
    setup.servings = QStringLiteral("1");
}

// The date box of the note and measurements frames: the caller's day in a single-day view.
bool prepareDate(AddRecCaller& caller, QLineEdit* box, QPushButton* button)
{
    const bool quickDiary = caller.formName() == QuickDiary;
    QDate date = platform::Clock::today();
    if (showsOneDaysNotes(caller.formName())) {
        const std::optional<QDate> shown = caller.txtDate();
        if (!shown)
            return false;
        date = *shown;
    }
    box->setText(units::shortDate(date));
    box->setEnabled(!quickDiary);
    button->setEnabled(!quickDiary);
    return true;
}

// A new food goes to the group the food setup window shows, else to Snacks.
bool prepareMealGroup(frmAddRec& dialog, AddRecCaller& caller)
{
    int group = SnacksGroup;
    if (caller.formName() == QLatin1String("frmSetupFoods")) {
        const std::optional<QVariant> shown = caller.controlValue(QStringLiteral("cboMealGroups"));
        if (!shown)
            return false;
        if (shown->toInt() != AllGroups)
            group = shown->toInt();
    }
    dialog.cboMealGroups->setCurrentIndex(dialog.cboMealGroups->findData(group));
    return true;
}

QWidget* ownerFor(RecordKind kind, AddRecCaller& caller)
{
    QWidget* form = caller.form();
    const bool mainWindowOwns = kind == RecordKind::Notes || kind == RecordKind::Activities ||
                                kind == RecordKind::Measurements || kind == RecordKind::Meals ||
                                kind == RecordKind::RecipeDetail;
    return mainWindowOwns && form ? form->window() : form;
}

bool showFoodPicker(AddRecCaller& caller, const QString& bindingName, QString* error)
{
    catalogue::FoodPickerSetup setup;
    if (!foodPickerSetup(caller, bindingName, setup, error))
        return false;
    entryState().AddMealCaller = caller.form();
    AddMealLink link;
    catalogue::showFoodPicker(ownerFor(recordKindOf(bindingName).value_or(RecordKind::Meals), caller), setup, link);
    return true;
}

bool showAddActivity(AddRecCaller& caller, QString* error)
{
    frmAddActivity dialog(ownerFor(RecordKind::Activities, caller));
    if (!prepareAddActivity(dialog, caller, error))
        return false;
    platform::Modal::showModal(dialog, ownerFor(RecordKind::Activities, caller));
    return true;
}

bool showAddRec(AddRecCaller& caller, const QString& bindingName, QString* error)
{
    frmAddRec dialog(caller.form());
    if (!prepareAddRecFrame(dialog, caller, bindingName, error))
        return false;
    const std::optional<RecordKind> kind = recordKindOf(bindingName);
    platform::Modal::showModal(dialog, ownerFor(kind.value_or(RecordKind::Notes), caller));
    return true;
}

} // namespace

bool prepareAddActivity(frmAddActivity& dialog, AddRecCaller& caller, QString* error)
{
    if (caller.formName() == Planner) {
        dialog.setWindowTitle(QObject::tr("Add an Exercise or Workout to Your Planner"));
        dialog.chkRecalcCalories->setEnabled(false);
    }
    QDate date;
    if (!entryDate(caller, QStringLiteral("datActivities"), QStringLiteral("grdActivities"), date))
        return fail(error, caller);
    dialog.txtDate->setText(units::shortDate(date));
    const bool quickDiary = caller.formName() == QuickDiary;
    dialog.txtDate->setEnabled(!quickDiary);
    dialog.cmdDate->setEnabled(!quickDiary);
    return true;
}

bool foodPickerSetup(AddRecCaller& caller, const QString& bindingName, catalogue::FoodPickerSetup& setup, QString* error)
{
    setup = catalogue::FoodPickerSetup{};
    setup.bindingName = bindingName;
    if (bindingName == QLatin1String("datRecipeDetail")) {
        recipePickerSetup(setup);
        return true;
    }
    if (!mealPickerSetup(caller, setup))
        return fail(error, caller);
    return true;
}

bool prepareAddRecFrame(frmAddRec& dialog, AddRecCaller& caller, const QString& bindingName, QString* error)
{
    const std::optional<RecordKind> kind = recordKindOf(bindingName);
    if (!kind || infoOf(*kind).frame < 0) {
        if (error)
            *error = QStringLiteral("No add dialog for the data binding %1").arg(bindingName);
        return false;
    }
    dialog.ensureFrame(infoOf(*kind).frame);
    bool read = true;
    if (*kind == RecordKind::MealsList)
        read = prepareMealGroup(dialog, caller);
    else if (*kind == RecordKind::Notes)
        read = prepareDate(caller, dialog.txtAddRecDate3, dialog.cmdAddRecDate3);
    else if (*kind == RecordKind::Measurements)
        read = prepareDate(caller, dialog.txtAddRecDate4, dialog.cmdAddRecDate4);
    if (!read)
        return fail(error, caller);
    const RecordKindInfo& info = infoOf(*kind);
    dialog.showFrame(info.frame, QObject::tr(info.caption));
    return true;
}

bool PrepareAddRecDialog(AddRecCaller& caller, const QString& bindingName, QString* error)
{
    const std::optional<RecordKind> kind = recordKindOf(bindingName);
    if (kind == RecordKind::RecipeDetail) {
        // A recipe cannot hold recipes: the picker opens on all foods instead of a list with them.
        int& lastList = core::options().LastRecordTypeMeals;
        if (lastList == -2 || lastList == 3)
            lastList = -1;
    }
    if (kind == RecordKind::Meals || kind == RecordKind::RecipeDetail)
        return showFoodPicker(caller, bindingName, error);
    if (kind == RecordKind::Activities)
        return showAddActivity(caller, error);
    return showAddRec(caller, bindingName, error);
}

} // namespace entry
