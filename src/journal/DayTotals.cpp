#include "journal/DayTotals.h"

#include "core/HealthCalcs.h"
#include "core/NumberHelpers.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "journal/DaySums.h"
#include "journal/GridRowReader.h"
#include "journal/JournalColumns.h"
#include "journal/JournalViews.h"
#include "journal/JournalWindow.h"
#include "journal/NutrientModel.h"
#include "journal/TotalsText.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"

#include <QLabel>
#include <QMetaObject>
#include <QWidget>

#include <array>
#include <utility>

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

// ---- the day's figures from the window's rows ----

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
    bmr = result.bmr;
    return true;
}

// The nutrients the window shows of a day: its columns' and, for the net calories and the
// shares, the calories and their parts.
QList<int> shownNutrients(const DataGrid& meals)
{
    QList<int> ids{1};
    for (int slot = 1; slot <= SelectedNutrientSlots; ++slot) {
        const NutrientColumn* column = findNutrientColumn(meals.columns()[QStringLiteral("Nut%1").arg(slot)].dataField());
        if (!column)
            continue;
        ids << column->NutrientID;
        if (isCaloriePercent(column->NutrientID))
            ids << sharePartOf(column->NutrientID);
    }
    return ids;
}

// Reads those nutrients of the meal rows, each field found once.
class MealRowValuesReader {
public:
    MealRowValuesReader(const GridRowReader& rows, const QList<int>& nutrients) : rows_(rows)
    {
        for (int id : nutrients)
            fields_.append({id, rows.field(QLatin1String(nutrientColumn(id)->fieldName))});
    }
    MealRowValues operator()(int row) const
    {
        MealRowValues values;
        for (const auto& [id, field] : fields_)
            values[std::size_t(id)] = core::VariantToNumber(rows_.value(row, field));
        return values;
    }

private:
    const GridRowReader& rows_;
    QList<std::pair<int, GridRowReader::Field>> fields_;
};

// The rows of a grid that count for the day: those of the grid that chose the day (its current
// row and the others of that day), or those of the day in the window's other grid.
QList<int> countedRows(const GridRowReader& rows, int dateColumn, const std::optional<QDate>& day, bool chose)
{
    if (chose)
        return rowsOfDay(rows, dateColumn, day);
    return day ? rows.ofDay(dateColumn, *day) : QList<int>();
}

// What the window shows of the day, meals and exercises, as the one rule adds it up; kind names
// the grid that chose the day.
DaySums windowDaySums(JournalWindow& frm, const std::optional<QDate>& day, int kind)
{
    DaySums sums;
    if (frm.grdMeals) {
        const GridRowReader rows(*frm.grdMeals);
        const MealRowValuesReader mealRow(rows, shownNutrients(*frm.grdMeals));
        for (int row : countedRows(rows, mealcol::ThisDate, day, kind == MealTotals))
            sums.addMeal(mealRow(row));
    }
    if (frm.grdActivities) {
        const GridRowReader rows(*frm.grdActivities);
        for (int row : countedRows(rows, activitycol::ThisDate, day, kind == ExerciseTotals))
            sums.addExercise(core::VariantToNumber(rows.value(row, activitycol::Calories)),
                             core::VariantToNumber(rows.value(row, activitycol::Minutes)));
    }
    return sums;
}

// ---- meals ----

QString nutField(const DataGrid& grid, int slot)
{
    return grid.columns()[QStringLiteral("Nut%1").arg(slot)].dataField();
}

void writeMealTotals(JournalWindow& frm, const DaySums& sums)
{
    if (!frm.grdMealTotals)
        return;
    const NutrientModel& model = nutrientModel();
    for (int slot = 1; slot <= 10; ++slot) {
        const QString text = mealTotalText(model.SelectedNutrients[std::size_t(slot)], nutField(*frm.grdMeals, slot), sums);
        frm.grdMealTotals->column(QStringLiteral("Total%1").arg(slot)).setText(text);
    }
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

// The net-calorie line of the tab totalled and, while one day is shown, the other tab's line too:
// both show that day's one figure, whichever grid changed.
void writeNetCalories(JournalWindow& frm, const DaySums& sums, const std::optional<QDate>& day, int kind)
{
    std::optional<double> bmr;
    if (!dayBmr(day, bmr))
        return;
    const QString text = netCaloriesText(sums, bmr);
    setCaption(kind == MealTotals ? frm.lblTotalsMeals2 : frm.lblTotalsActivities2, text);
    if (showsOneDay(frm))
        setCaption(kind == MealTotals ? frm.lblTotalsActivities2 : frm.lblTotalsMeals2, text);
}

void writeMealsNetCalories(JournalWindow& frm, const DaySums& sums, const std::optional<QDate>& day)
{
    const bool shown = caloriesSlot(*frm.grdMeals) != 0;
    for (QWidget* widget : {static_cast<QWidget*>(frm.lblTotalsMeals2), static_cast<QWidget*>(frm.pnlLearnMore),
                            static_cast<QWidget*>(frm.lblTotalsActivities2)})
        setShown(widget, shown);
    if (shown)
        writeNetCalories(frm, sums, day, MealTotals);
}

void updateMealTotals(JournalWindow& frm)
{
    if (!frm.grdMeals)
        return;
    const GridRowReader rows(*frm.grdMeals);
    const std::optional<QDate> day = totalsDay(frm, rows, mealcol::ThisDate);
    const DaySums sums = windowDaySums(frm, day, MealTotals);
    writeMealTotals(frm, sums);
    if (frm.isQuickJournal()) {
        core::pendingHooks().FillCalendarTotals();
        return;
    }
    writeMealTargets(frm);
    setCaption(frm.lblTotalsMeals, dayTotalsLabel(isAllDatesView(frm), dateCellText(rows, mealcol::ThisDate)));
    if (frm.isJournal())
        writeMealsNetCalories(frm, sums, day);
}

// ---- exercises ----

void updateExerciseTotals(JournalWindow& frm)
{
    if (!frm.grdActivities)
        return;
    const GridRowReader rows(*frm.grdActivities);
    const std::optional<QDate> day = totalsDay(frm, rows, activitycol::ThisDate);
    const DaySums sums = windowDaySums(frm, day, ExerciseTotals);
    setCaption(frm.lblCaloriesActivities, burnedText(sums) + QLatin1Char(' '));
    setCaption(frm.lblMinutes, minutesText(sums));
    if (frm.isQuickJournal()) {
        core::pendingHooks().FillCalendarTotals();
        return;
    }
    setCaption(frm.lblTotalsActivities,
               dayTotalsLabel(isAllDatesView(frm), dateCellText(rows, activitycol::ThisDate)));
    if (frm.isJournal())
        writeNetCalories(frm, sums, day, ExerciseTotals);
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
        const auto a = core::VariantToNumber(rows.value(0, k));
        const auto b = core::VariantToNumber(rows.value(rows.count() - 1, k));
        if (!a || !b)
            return;
        first[std::size_t(k)] = *a;
        last[std::size_t(k)] = *b;
    }
    for (int k = 1; k <= 8; ++k)
        setCaption(frm.lblBodyTotals[std::size_t(k)], bodyTotalText(first[std::size_t(k)], last[std::size_t(k)]));
}

} // namespace

void UpdateDiaryTotals(int kind, JournalWindow& frm)
{
    if (kind == MealTotals || kind == ExerciseTotals)
        frm.TotalsQueued[std::size_t(kind)] = false;
    switch (kind) {
    case MealTotals: updateMealTotals(frm); break;
    case ExerciseTotals: updateExerciseTotals(frm); break;
    case MeasurementTotals: updateMeasurementTotals(frm); break;
    default: break;
    }
}

void QueueDiaryTotals(int kind, JournalWindow& frm)
{
    if (!frm.DiaryActivated || std::exchange(frm.TotalsQueued[std::size_t(kind)], true))
        return;
    JournalWindow* w = &frm;
    QMetaObject::invokeMethod(frm.form(), [w, kind] {
        if (w->TotalsQueued[std::size_t(kind)])
            UpdateDiaryTotals(kind, *w);
    }, Qt::QueuedConnection);
}

} // namespace journal
