#pragma once

#include <QString>

#include <optional>

// The glasses of water drunk on the shown day: the day's other_daily_data row, created the first
// time the day is shown, and the scroll bar that counts one glass up or down per step.
namespace journal {

class JournalWindow;

// Binds the window's water row for its day (the current meals row's day in the journal's
// all-dates view, else the date box's), creating the row with 0 glasses when it is missing, and
// puts the scroll bar back to 0 without counting. The planner has no water; a day that is no
// date changes nothing.
void LoadOtherDailyData(JournalWindow& frm);

// The scroll bar back at 0, without counting a glass.
void resetWaterScrollBar(JournalWindow& frm);

// One step of the scroll bar: a glass more for a step towards its upper arrow, one less for a
// step towards its lower one, never below 0, stored at once (a step of a mouse press still held is
// stored when the press ends, so that a failed write is told once); then the focus leaves the bar.
void WaterScrolled(JournalWindow& frm);

// The glasses shown, stored: after a step, or when the press that made steps ends.
void StoreWater(JournalWindow& frm);

// The count after one step from the box's text; nothing when the text is no 16-bit whole number
// or the step would leave that range.
std::optional<int> steppedWaterCount(const QString& text, bool up);

} // namespace journal
