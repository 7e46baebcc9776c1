#pragma once

#include <functional>

class QString;
class QWidget;

namespace journal {

class JournalWindow;
class frmPlanner;
class frmQuickDiary;

// How the program makes the planner and the quick journal: the main window wraps them so that it
// can ask them what it asks every working window.
struct JournalWindowMakers {
    std::function<frmPlanner*(QWidget* parent)> newPlanner;
    // The quick journal, loaded and not yet shown, owned by the main window.
    std::function<frmQuickDiary*()> newQuickDiary;
};

// Puts the planner, the quick journal, the planned-items dialogs and the food and exercise list
// refreshes of the journal windows into the program's pending hooks.
void installQuickPlannerHooks(JournalWindowMakers makers);

// The quick journal while it is open (shown or hidden), else none.
frmQuickDiary* openQuickDiary();

// A loaded journal window by its name ("frmDiary", "frmPlanner", "frmQuickDiary"), else none.
JournalWindow* loadedJournalWindow(const QString& formName);

} // namespace journal
