#pragma once

#include <QDate>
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

// Every ticked row of the work table leaves the planner, on its planned day or on newDay when
// given. Exercises also get their calories times factor as a whole number (halves to even).
// One statement, all or nothing; false when it failed.
bool movePlannedItems(platform::Database& db, PlannedKind kind, const std::optional<QDate>& newDay,
                      double factor = 1.0);

} // namespace journal
