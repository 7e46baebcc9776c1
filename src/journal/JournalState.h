#pragma once

#include <QString>

namespace journal {

// The journal engine's own program-wide values. Each window keeps its first-activation flag itself
// (JournalWindow::DiaryActivated).
struct JournalState {
    // The journal's load is setting its view options: the view procedures do nothing meanwhile.
    bool DiaryLoading = false;
    // The number format of the journal's and the planner's date columns: the locale's short date
    // with a two-digit year.
    QString DiaryDateFormat;
    // The engine itself is filling or storing an exercise row: the minutes check asks nothing.
    bool ActivityUpdating = false;
    // The water scroll bar's position after the last counted step, and the guard that keeps the
    // program's own reset of the bar from counting.
    int WaterScrollValue = 0;
    bool WaterLoading = false;
};

JournalState& journalState();
void resetJournalState();

} // namespace journal
