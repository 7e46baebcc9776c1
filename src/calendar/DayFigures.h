#pragma once

#include "core/HealthCalcs.h"
#include "journal/DaySums.h"
#include "journal/NutrientModel.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace platform {
class Database;
}

// The figure under each of the calendar's 42 day cells: net calories, calories burned, a share of
// the day's calories, or the day's total of one nutrient, worked out from the journal's rows by
// the one rule of a day's figures (journal::DaySums), as every journal window shows them.
namespace calendar {

inline constexpr int CalendarCells = 42;
inline constexpr int CaloriesBurnedID = 101;
inline constexpr int NetCaloriesID = 102;

// The profile's basal metabolic rate on a day (0 when no weight was recorded on or before it); a
// result with an error ends the run.
using BmrOnDay = std::function<core::BmrResult(const QDate& day)>;

struct DayFiguresRequest {
    QString CurrentPersonID;
    QDate firstCellDate;    // cell 1's day; cell i shows firstCellDate + (i - 1) days
    int NutrientID = NetCaloriesID; // 1 to 35, 101 calories burned, 102 net calories
    bool NetCaloriesBMR = true;     // net calories subtract the basal metabolic rate
};

// The 42 cell texts, always all of them (empty for a day without a figure). When the figure
// cannot be worked out (an unknown NutrientID, a failed query) every cell is empty and error
// holds the description.
struct DayFigures {
    std::array<QString, CalendarCells> cells{};
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// A day's cell text of a figure (1 to 35, 101, 102) as the table of figures words it: net calories
// followed by " Cal" (blank without calories in or burned), calories burned in the calories' format
// and unit (blank without exercises), a share as a whole percentage and " %", a custom nutrient's
// total alone, any other total with its unit (blank without meals).
QString dayFigureText(int figure, const journal::DaySums& day, const std::optional<double>& bmr,
                      const journal::NutrientModel& model);

// One run for the month shown: one reading of the 42 days' journal rows.
DayFigures FillCalendarTotals(platform::Database& db, const DayFiguresRequest& request,
                              const journal::NutrientModel& model, const BmrOnDay& bmrOnDay);

// Empties temp_alldates (a work table of the connection's temporary schema, made when missing)
// and, with fill, writes one row per day from fromDate to toDate for the profile, ThisIndex
// counting from 1. Stops at the first error, keeping the rows written.
bool FillAllDates(platform::Database& db, const QString& personId, const QDate& fromDate, const QDate& toDate,
                  bool fill, QString* error = nullptr);

// The program's procedures: for the current profile on MainDB, with the option set's NutrientID and
// NetCaloriesBMR, the program's nutrient model and the profile's rate from CalcBMR.
DayFigures FillCalendarTotals(const QDate& firstCellDate);
bool FillAllDates(const QDate& fromDate, const QDate& toDate, bool fill);

// One entry of the calendar's "Show Nutrient:" list.
struct NutrientComboEntry {
    int NutrientID = 0;
    QString NutDescription;
    // The list entry's text: the id, a tab, the description.
    QString text() const { return QString::number(NutrientID) + QLatin1Char('\t') + NutDescription; }
};

// The selected nutrients whose daily totals are on, in slot order, then calories burned and
// net calories.
QList<NutrientComboEntry> nutrientComboEntries(const journal::NutrientModel& model);

} // namespace calendar
