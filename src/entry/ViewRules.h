#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// What the journal windows' views mean for a new row. The windows are told apart by name:
// "frmDiary" the journal, "frmPlanner" the planner, "frmQuickDiary" the quick journal.
namespace entry {

inline constexpr int SingleDateView = 2;

// The quick journal, or the journal in its single-date view: one day's note and measurements.
bool showsOneDaysNotes(const QString& formName);
// The food picker and the add-exercise dialog take the caller's day: the quick journal, or
// either journal window in its single-date view.
bool entriesTakeTheShownDay(const QString& formName);
// The journal or the planner in its single-date view moves to the day of a row added for
// another day.
bool followsTheNewRowsDay(const QString& formName);

// A date held as a date or typed as text.
QDate dateOf(const QVariant& value);

} // namespace entry
