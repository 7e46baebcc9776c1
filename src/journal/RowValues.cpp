#include "journal/RowValues.h"

#include "core/DataAccess.h"
#include "core/Logs.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "journal/DayTotals.h"
#include "journal/JournalColumns.h"
#include "journal/JournalSources.h"
#include "journal/JournalState.h"
#include "journal/JournalViews.h"
#include "journal/JournalWindow.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"
#include "journal/TotalsText.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/GridCellText.h"
#include "platform/Modal.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <limits>

namespace journal {
namespace {

using Outcome = NutrientCell::Outcome;

constexpr int NetCarbsID = 33;

void logAdjust(const QString& description)
{
    core::LogError(QStringLiteral("frmDiaryFunctions"), QStringLiteral("AdjustNutrientValues"), description);
}

NutrientCell failed(const QString& description) { return {Outcome::Failed, description}; }

// The engine fills or stores an exercise row: the minutes check asks nothing meanwhile, and the
// flag is down again afterwards, whatever happened.
class ActivityUpdatingGuard {
public:
    ActivityUpdatingGuard() { journalState().ActivityUpdating = true; }
    ~ActivityUpdatingGuard() { journalState().ActivityUpdating = false; }
    ActivityUpdatingGuard(const ActivityUpdatingGuard&) = delete;
    ActivityUpdatingGuard& operator=(const ActivityUpdatingGuard&) = delete;
};

std::optional<double> storedNumber(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// A value the food does not know stays unknown: a new food clears the cell, new servings leave it.
NutrientCell unknownValue(bool fillAll) { return fillAll ? NutrientCell{Outcome::Clear, {}} : NutrientCell{}; }

// Net carbohydrates follow the food's parts when its stored value does; a value set by hand, or
// one whose parts are not all known, is scaled.
NutrientCell netCarbsCell(const QString& field, const FoodValue& food, double servings, bool fillAll)
{
    const auto stored = food(field);
    if (!stored)
        return unknownValue(fillAll);
    const auto carbs = food(QStringLiteral("Carbs"));
    const auto fiber = food(QStringLiteral("Fiber"));
    const auto sugarAlcohols = food(QStringLiteral("SugarAlcohols"));
    if (!carbs || !fiber || !sugarAlcohols
        || units::roundToLong(*carbs - *fiber - *sugarAlcohols) != units::roundToLong(*stored))
        return {Outcome::Write, formatNutrient(units::decimalProduct(*stored, servings), field)};
    const double scaled = netCarbsFromParts(*carbs, *fiber, *sugarAlcohols, servings);
    return {Outcome::Write, QString::number(units::roundToLong(scaled))};
}

// The food's value of a field in the food list's current row.
FoodValue foodIn(const platform::Recordset& foods)
{
    return [&foods](const QString& field) { return storedNumber(foods.field(field)); };
}

bool mealRescaleWanted()
{
    switch (core::options().ConfirmMealsUpdates) {
    case 1: return true;
    case 2: return core::pendingHooks().AskMealUpdates();
    default: return false;
    }
}

bool calorieRescaleWanted()
{
    switch (core::options().ConfirmExerciseUpdates) {
    case 1: return true;
    case 2: {
        const QString question =
            QStringLiteral("Adjust the Calories Burned for this exercise to reflect the new minutes of activity?");
        return platform::Modal::messageBox(question, platform::Buttons::YesNo, platform::Icon::Question,
                                           QStringLiteral("Adjust Calories Burned"))
            == platform::Answer::Yes;
    }
    default: return false;
    }
}

// A cell whose text is no number becomes the given text.
void numberOr(platform::GridColumn& column, const QString& fallback)
{
    if (!units::parseNumber(column.text()))
        column.setText(fallback);
}

std::optional<double> dayWeight(const QDate& day)
{
    const QString weight =
        core::LookupValueBound(QStringLiteral("ThisWeight"), QStringLiteral("weight_loss"),
                               QStringLiteral("weight_loss.PersonID = ? AND weight_loss.ThisDate = ?"),
                               {currentPersonParam(), day.isValid() ? QVariant(day) : QVariant()});
    return weight.isEmpty() ? std::nullopt : units::parseNumber(weight);
}

// The day an exercise row belongs to: its own date in the all-dates views, else the date box's.
QDate exerciseDay(const JournalWindow& frm)
{
    if (isAllDatesView(frm))
        return frm.grdActivities->column(activitycol::ThisDate).value().toDate();
    return frm.dateBoxDay().value_or(QDate());
}

void writePickedCalories(JournalWindow& frm, const QString& listedText)
{
    const auto listed = units::parseNumber(listedText);
    if (!listed)
        return;
    const std::optional<double> weight =
        core::options().RecalcCalories ? dayWeight(exerciseDay(frm)) : std::optional<double>();
    const long long calories = exerciseCaloriesFor(*listed, weight, core::options().UomID);
    // Calories are 16-bit whole numbers here: a larger value leaves the cell as it was.
    if (calories > std::numeric_limits<qint16>::max() || calories < std::numeric_limits<qint16>::min())
        return;
    frm.grdActivities->column(activitycol::Calories).setText(QString::number(calories));
}

// New minutes rescale the calories by new over stored minutes (1 without stored minutes), and the
// row is stored at once without asking again.
void rescaleCalories(JournalWindow& frm, const std::optional<double>& storedMinutes)
{
    platform::DataGrid& grid = *frm.grdActivities;
    const auto minutes = units::parseNumber(grid.column(activitycol::Minutes).text());
    const auto calories = units::parseNumber(grid.column(activitycol::Calories).text());
    if (!minutes || !calories)
        return;
    const double factor = !storedMinutes || *storedMinutes == 0 ? 1 : *minutes / *storedMinutes;
    grid.column(activitycol::Calories).setText(units::formatGeneral(*calories * factor));
    {
        const ActivityUpdatingGuard updating;
        grid.update();
    }
    grid.setFocus(Qt::OtherFocusReason);
    grid.setCol(activitycol::Minutes);
}

void checkMinutes(JournalWindow& frm)
{
    platform::GridColumn& minutes = frm.grdActivities->column(activitycol::Minutes);
    const QVariant stored = frm.datActivities ? frm.datActivities->recordset().field(minutes.dataField()) : QVariant();
    const auto typed = units::parseNumber(minutes.text());
    if (!typed || *typed < 0)
        minutes.setText(platform::GridCellText::display(minutes, stored));
    if (journalState().ActivityUpdating || !calorieRescaleWanted())
        return;
    rescaleCalories(frm, storedNumber(stored));
}

} // namespace

NutrientCell nutrientCellText(int nutrientId, bool nutTotal, const QString& field, const FoodValue& food,
                              double servings, bool fillAll)
{
    if (!nutTotal && !fillAll)
        return {};
    if (field.isEmpty())
        return failed(QStringLiteral("Column without a nutrient field"));
    if (nutTotal && nutrientId == NetCarbsID)
        return netCarbsCell(field, food, servings, fillAll);
    const auto value = food(field);
    if (!value)
        return unknownValue(fillAll);
    // Percentages of the calories, and nutrients that do not add up over a day, are the food's own.
    const bool scaled = nutTotal && !isCaloriePercent(nutrientId);
    // Scaled as a decimal product: 25 at 1.333 servings is 33.325, shown 33.33.
    return {Outcome::Write, formatNutrient(scaled ? units::decimalProduct(*value, servings) : *value, field)};
}

long long exerciseCaloriesFor(double listed, std::optional<double> dayWeight, int uomId)
{
    const long long calories = units::roundToLong(listed);
    if (!dayWeight)
        return calories;
    const double factor = *dayWeight / (uomId == 1 ? 150.0 : 68.0);
    return units::roundToLong(double(calories) * factor);
}

namespace {

// An empty nutrient cell of a food that has no value there is the food's unknown, not a zero.
bool unknownToTheFood(JournalWindow& frm, const platform::GridColumn& column)
{
    if (!column.text().isEmpty() || column.dataField().isEmpty() || !frm.datMealsList)
        return false;
    platform::Recordset& foods = frm.datMealsList->recordset();
    return foods.findFirst(QStringLiteral("MealID = ?"), {frm.grdMeals->column(mealcol::Food).value()})
        && !storedNumber(foods.field(column.dataField()));
}

} // namespace

void AdjustNutrientValues(JournalWindow& frm, bool fillAll)
{
    if (!frm.grdMeals || !frm.datMealsList)
        return;
    platform::DataGrid& grid = *frm.grdMeals;
    platform::Recordset& foods = frm.datMealsList->recordset();
    const QVariant mealId = grid.column(mealcol::Food).value();
    if (!foods.findFirst(QStringLiteral("MealID = ?"), {mealId})) {
        logAdjust(QStringLiteral("Food %1 is not in the food list; the row keeps its values").arg(mealId.toString()));
        return;
    }
    const auto servings = units::parseNumber(grid.column(mealcol::Servings).text());
    if (!servings)
        logAdjust(QStringLiteral("Type mismatch (servings \"%1\")").arg(grid.column(mealcol::Servings).text()));
    const NutrientModel& model = nutrientModel();
    for (int slot = 1; slot <= 10; ++slot) {
        const SelectedNutrient& selected = model.SelectedNutrients[std::size_t(slot)];
        platform::GridColumn& column = grid.column(mealcol::Nut1 + slot - 1);
        const NutrientCell cell = nutrientCellText(selected.NutrientID, selected.NutTotal, column.dataField(),
                                                   foodIn(foods), servings.value_or(0), fillAll);
        if (cell.outcome == Outcome::Write)
            column.setText(cell.text);
        else if (cell.outcome == Outcome::Clear)
            column.setValue(QVariant());
        else if (cell.outcome == Outcome::Failed)
            logAdjust(QStringLiteral("Nut%1: %2").arg(slot).arg(cell.text));
    }
}

void MealPicked(JournalWindow& frm)
{
    AdjustNutrientValues(frm, true);
    if (frm.grdMeals)
        frm.grdMeals->setCol(mealcol::Servings);
    UpdateDiaryTotals(MealTotals, frm);
}

void MealServingsChanged(int colIndex, JournalWindow& frm)
{
    if (!frm.grdMeals)
        return;
    platform::DataGrid& grid = *frm.grdMeals;
    if (colIndex == mealcol::Servings) {
        platform::GridColumn& servings = grid.column(mealcol::Servings);
        const auto typed = units::parseNumber(servings.text());
        if (!typed || *typed < 0)
            servings.setText(QStringLiteral("1"));
        if (mealRescaleWanted())
            AdjustNutrientValues(frm, false);
        grid.setFocus(Qt::OtherFocusReason);
        grid.setCol(mealcol::Nut1);
    } else if (colIndex > mealcol::Servings && !unknownToTheFood(frm, grid.column(colIndex))) {
        numberOr(grid.column(colIndex), QStringLiteral("0"));
    }
}

void ActivityPicked(JournalWindow& frm)
{
    if (!frm.grdActivities || !frm.ddnActivitiesList)
        return;
    platform::DataGrid& grid = *frm.grdActivities;
    // The picked entry's columns stand at the same positions as the row's.
    const platform::GridColumns& entry = frm.ddnActivitiesList->columns();
    const ActivityUpdatingGuard updating;
    for (int column : {activitycol::Minutes, activitycol::Pace})
        grid.column(column).setText(entry[column].text());
    writePickedCalories(frm, entry[activitycol::Calories].text());
    for (int column : {activitycol::Amount, activitycol::Sets, activitycol::Reps})
        grid.column(column).setText(entry[column].text());
    grid.setCol(activitycol::Minutes);
    grid.update();
}

void ActivityMinutesChanged(int colIndex, JournalWindow& frm)
{
    if (!frm.grdActivities)
        return;
    switch (colIndex) {
    case activitycol::Calories:
    case activitycol::Sets:
    case activitycol::Reps: numberOr(frm.grdActivities->column(colIndex), QStringLiteral("0")); break;
    case activitycol::Minutes: checkMinutes(frm); break;
    default: break;
    }
}

} // namespace journal
