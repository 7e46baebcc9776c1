#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {
class Database;
}

// Planned meals and exercises of a day, listed in a work table with a tick each, and the ticked
// ones turned into journal rows: the planner row itself leaves the planner (IsPlanned off) and
// keeps its RecordID.
namespace journal {

enum class PlannedKind { Meals, Activities };

// Empties the kind's work table and fills it with the profile's planned rows of the day, none
// ticked. A meal whose food or meal type no longer exists is left out. False when a statement
// failed (the error stays on the database).
bool fillPlannedItems(platform::Database& db, PlannedKind kind, const QVariant& person, const QDate& day);

// The record source of the dialog's grid: the work table by meal type (meals) and record id.
QString plannedItemsSource(PlannedKind kind);

// The exercises' calorie factor for a weight recorded on the day: weight / 150 in pounds (unit
// system 1), weight / 68 in kilograms; 1 without a weight.
double calorieFactor(const std::optional<double>& weight, int uomId);

// The profile's weight recorded on exactly that day.
std::optional<double> weightOnDay(const QVariant& person, const QDate& day);

// What each planned row of the day names (its food or exercise), by record id, as the list was
// filled: a row that another program removes with its food takes the food's id along.
QHash<qint64, QVariant> plannedItemsNamed(platform::Database& db, PlannedKind kind, const QVariant& person,
                                          const QDate& day);

// A ticked row that cannot leave the planner: what the user is told and what the log keeps.
struct RefusedPlannedItem {
    QString shown;
    QString logged;
};
// The first ticked row, in the list's order, whose profile, food or exercise is no longer in the
// data file, or which is no longer there itself, named as listed on its day with why (what the
// list named is in named); nothing when every ticked row can leave the planner.
std::optional<RefusedPlannedItem> refusedTickedItem(platform::Database& db, PlannedKind kind, const QDate& day,
                                                    const QHash<qint64, QVariant>& named);

// Every ticked row of the work table leaves the planner, on its planned day or on newDay when
// given. Exercises also get their calories times factor as a whole number (halves to even).
// One statement, all or nothing; false when it failed.
bool movePlannedItems(platform::Database& db, PlannedKind kind, const std::optional<QDate>& newDay,
                      double factor = 1.0);

} // namespace journal
