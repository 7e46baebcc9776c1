#pragma once

namespace journal {

class frmQuickDiary;

// Puts the planner, the quick journal (owned by the main window), the planned-items dialogs and
// the refresh of the journal windows' food lists into the program's pending hooks.
void installQuickPlannerHooks();

// The quick journal while it is open (shown or hidden), else none.
frmQuickDiary* openQuickDiary();

} // namespace journal
