#include "journal/DayTotals.h"

#include "core/DataAccess.h"
#include "core/HealthCalcs.h"
#include "core/MainDb.h"
#include "core/NumberHelpers.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "journal/GridRowReader.h"
#include "journal/JournalColumns.h"
#include "journal/JournalSources.h"
#include "journal/JournalViews.h"
#include "journal/JournalWindow.h"
#include "journal/NutrientModel.h"
#include "journal/TotalsText.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QLabel>

#include <array>

namespace journal {
namespace {

using platform::DataGrid;

void setCaption(QLabel* label, const QString& text)
{
    if (label)
        label->setText(text);
}

void setShown(QWidget* widget, bool shown)
{
    if (widget)
        widget->setVisible(shown);
}

// The current row's date; without a current row, the date box's day when one day is shown.
std::optional<QDate> totalsDay(const JournalWindow& frm, const GridRowReader& rows, int dateColumn)
{
    if (rows.current() >= 0) {
        const QDate day = rows.value(rows.current(), dateColumn).toDate();
        return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
    }
    return showsOneDay(frm) ? frm.dateBoxDay() : std::nullopt;
}

// What the current row's date cell shows; "" without a current row.
QString dateCellText(const GridRowReader& rows, int dateColumn)
{
    return rows.current() >= 0 ? rows.text(rows.current(), dateColumn) : QString();
}

QList<int> rowsOfDay(const GridRowReader& rows, int dateColumn, const std::optional<QDate>& day)
{
    QList<int> all = day ? rows.othersOfDay(dateColumn, *day) : QList<int>();
    if (rows.current() >= 0)
        all.prepend(rows.current());
    return all;
}

std::optional<double> numberOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QString)
        return units::parseNumber(value.toString());
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// ---- the data file's side of a day ----

QVariant dayParam(const std::optional<QDate>& day) { return day ? QVariant(*day) : QVariant(); }

// A meal's calories count as its cell shows them, whole (their format), as the meals' totals row
// adds them; an exercise's as stored.
double sumOfDay(const QString& table, const std::optional<QDate>& day)
{
    const QString calories = table == QLatin1String("meals") ? QStringLiteral("round_away(meals.Calories)")
                                                             : QStringLiteral("%1.Calories").arg(table);
    const QString text = core::LookupValueBound(
        QStringLiteral("Sum(%1) AS SumCalories").arg(calories), table,
        QStringLiteral("%1.PersonID = ? AND %1.ThisDate = ? AND %1.IsPlanned = 0").arg(table),
        {currentPersonParam(), dayParam(day)}, QStringLiteral("SumCalories"));
    return core::VariantToDouble(text);
}

// The day's sums of calories and of the calories from fat, protein and carbohydrate.
struct CalorieSums {
    double calories = 0;
    double fat = 0;
    double protein = 0;
    double carb = 0;
};

std::optional<CalorieSums> calorieSums(bool planned, const std::optional<QDate>& day, QString& failure)
{
    if (!day)
        return CalorieSums{}; // no row current in the all-dates view: nothing eaten to share
    const auto result = core::MainDB().query(
        QStringLiteral("SELECT Sum(Calories), Sum(CalFromFat), Sum(CalFromProtein), Sum(CalFromCarb) FROM meals "
                       "WHERE PersonID = ? AND ThisDate = ? AND IsPlanned = ?"),
        {currentPersonParam(), *day, planned});
    if (!result) {
        failure = core::MainDB().lastError().text();
        return std::nullopt;
    }
    CalorieSums sums;
    if (!result->rows.isEmpty()) {
        const QVariantList& row = result->rows.first();
        sums = {row.value(0).toDouble(), row.value(1).toDouble(), row.value(2).toDouble(), row.value(3).toDouble()};
    }
    return sums;
}

int percentOf(const CalorieSums& sums, const QString& field)
{
    if (field == QLatin1String("CalFromFatPct"))
        return caloriePercent(sums.fat, sums.calories);
    if (field == QLatin1String("CalFromProteinPct"))
        return caloriePercent(sums.protein, sums.calories);
    return caloriePercent(sums.carb, sums.calories);
}

// The basal rate for the net-calorie line: none when the option is off; false when the profile
// lacks what the rate needs (the line is then left as it was).
bool dayBmr(const std::optional<QDate>& day, std::optional<double>& bmr)
{
    bmr.reset();
    if (!core::options().NetCaloriesBMR)
        return true;
    const core::BmrResult result = core::CalcBMR({}, day.value_or(QDate()), true);
    if (!result.error.isEmpty())
        return false;
    bmr = units::roundHalfEven(result.bmr);
    return true;
}

// ---- meals ----

QString nutField(const DataGrid& grid, int slot)
{
    return grid.columns()[QStringLiteral("Nut%1").arg(slot)].dataField();
}

std::array<double, 11> mealSums(const GridRowReader& rows, const QList<int>& dayRows)
{
    std::array<double, 11> sums{};
    for (int slot = 1; slot <= 10; ++slot) {
        for (int row : dayRows)
            sums[std::size_t(slot)] += core::VariantToDouble(rows.text(row, mealcol::Nut1 + slot - 1));
    }
    return sums;
}

bool writeMealTotals(JournalWindow& frm, const std::array<double, 11>& sums, const std::optional<QDate>& day,
                     QString& failure)
{
    const NutrientModel& model = nutrientModel();
    std::optional<CalorieSums> shares;
    for (int slot = 1; slot <= 10; ++slot) {
        const QString field = nutField(*frm.grdMeals, slot);
        int percent = 0;
        if (isCaloriePercentField(field)) {
            if (!shares)
                shares = calorieSums(frm.isPlanner(), day, failure);
            if (!shares)
                return false;
            percent = percentOf(*shares, field);
        }
        const QString text =
            mealTotalText(model.SelectedNutrients[std::size_t(slot)], field, sums[std::size_t(slot)], percent);
        if (frm.grdMealTotals)
            frm.grdMealTotals->column(QStringLiteral("Total%1").arg(slot)).setText(text);
    }
    return true;
}

void writeMealTargets(JournalWindow& frm)
{
    if (!frm.grdMealTargets || !frm.grdMealTotals || frm.isQuickJournal())
        return;
    const NutrientModel& model = nutrientModel();
    for (int slot = 1; slot <= 10; ++slot) {
        const SelectedNutrient& selected = model.SelectedNutrients[std::size_t(slot)];
        const QString cell = QStringLiteral("Total%1").arg(slot);
        const int id = selected.NutrientID;
        const double target = id >= 1 && id <= 35 ? model.NutrientTargets[std::size_t(id)] : -1;
        const auto text = mealTargetText(selected, nutField(*frm.grdMeals, slot),
                                         frm.grdMealTotals->column(cell).text(), target);
        if (text)
            frm.grdMealTargets->column(cell).setText(*text);
    }
}

// The first nutrient column bound to Calories: 0 when there is none.
int caloriesSlot(const DataGrid& grid)
{
    for (int slot = 1; slot <= 10; ++slot) {
        if (nutField(grid, slot).compare(QLatin1String("Calories"), Qt::CaseInsensitive) == 0)
            return slot;
    }
    return 0;
}

void writeMealsNetCalories(JournalWindow& frm, const std::array<double, 11>& sums, const std::optional<QDate>& day)
{
    const int slot = caloriesSlot(*frm.grdMeals);
    for (QWidget* widget : {static_cast<QWidget*>(frm.lblTotalsMeals2), static_cast<QWidget*>(frm.pnlLearnMore),
                            static_cast<QWidget*>(frm.lblTotalsActivities2)})
        setShown(widget, slot != 0);
    if (slot == 0)
        return;
    const double burned = sumOfDay(QStringLiteral("activities"), day);
    std::optional<double> bmr;
    if (dayBmr(day, bmr))
        setCaption(frm.lblTotalsMeals2, netCaloriesText(sums[std::size_t(slot)], burned, bmr));
}

bool updateMealTotals(JournalWindow& frm, QString& failure)
{
    if (!frm.grdMeals)
        return true;
    const GridRowReader rows(*frm.grdMeals);
    const std::optional<QDate> day = totalsDay(frm, rows, mealcol::ThisDate);
    const std::array<double, 11> sums = mealSums(rows, rowsOfDay(rows, mealcol::ThisDate, day));
    if (!writeMealTotals(frm, sums, day, failure))
        return false;
    if (frm.isQuickJournal()) {
        core::pendingHooks().FillCalendarTotals();
        return true;
    }
    writeMealTargets(frm);
    setCaption(frm.lblTotalsMeals, dayTotalsLabel(isAllDatesView(frm), dateCellText(rows, mealcol::ThisDate)));
    if (frm.isJournal())
        writeMealsNetCalories(frm, sums, day);
    return true;
}

// ---- exercises ----

struct ExerciseSums {
    double calories = 0;
    double minutes = 0;
};

ExerciseSums exerciseSums(const GridRowReader& rows, const QList<int>& dayRows)
{
    ExerciseSums sums;
    for (int row : dayRows) {
        sums.calories += numberOf(rows.value(row, activitycol::Calories)).value_or(0);
        sums.minutes += numberOf(rows.value(row, activitycol::Minutes)).value_or(0);
    }
    return sums;
}

void updateExerciseTotals(JournalWindow& frm)
{
    if (!frm.grdActivities)
        return;
    const GridRowReader rows(*frm.grdActivities);
    const std::optional<QDate> day = totalsDay(frm, rows, activitycol::ThisDate);
    const ExerciseSums sums = exerciseSums(rows, rowsOfDay(rows, activitycol::ThisDate, day));
    setCaption(frm.lblCaloriesActivities, units::formatGeneral(sums.calories) + QLatin1Char(' '));
    setCaption(frm.lblMinutes, units::formatGeneral(sums.minutes));
    if (frm.isQuickJournal()) {
        core::pendingHooks().FillCalendarTotals();
        return;
    }
    setCaption(frm.lblTotalsActivities,
               dayTotalsLabel(isAllDatesView(frm), dateCellText(rows, activitycol::ThisDate)));
    if (!frm.isJournal())
        return;
    const double eaten = sumOfDay(QStringLiteral("meals"), day);
    std::optional<double> bmr;
    if (dayBmr(day, bmr))
        setCaption(frm.lblTotalsActivities2, netCaloriesText(eaten, sums.calories, bmr));
}

// ---- body measurements ----

void updateMeasurementTotals(JournalWindow& frm)
{
    if (!frm.isJournal() || !frm.grdMeasurements)
        return;
    const GridRowReader rows(*frm.grdMeasurements);
    if (rows.count() == 0)
        return;
    // Every value is read before the first label is written: one blank leaves all eight.
    std::array<double, 9> first{};
    std::array<double, 9> last{};
    for (int k = 1; k <= 8; ++k) {
        const auto a = numberOf(rows.value(0, k));
        const auto b = numberOf(rows.value(rows.count() - 1, k));
        if (!a || !b)
            return;
        first[std::size_t(k)] = *a;
        last[std::size_t(k)] = *b;
    }
    for (int k = 1; k <= 8; ++k)
        setCaption(frm.lblBodyTotals[std::size_t(k)], bodyTotalText(first[std::size_t(k)], last[std::size_t(k)]));
}

} // namespace

bool UpdateDiaryTotals(int kind, JournalWindow& frm, QString* failure)
{
    QString reason;
    bool done = true;
    switch (kind) {
    case MealTotals: done = updateMealTotals(frm, reason); break;
    case ExerciseTotals: updateExerciseTotals(frm); break;
    case MeasurementTotals: updateMeasurementTotals(frm); break;
    default: break;
    }
    if (!done && failure)
        *failure = reason;
    return done;
}

} // namespace journal
