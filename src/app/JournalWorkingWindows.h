#pragma once

#include "journal/frmPlanner.h"
#include "journal/frmQuickDiary.h"
#include "shell/WorkingWindow.h"

// The journal part's windows as the main window asks them: the journal part knows nothing of the
// main window, so the program joins the two here.
namespace app {

class PlannerWindow final : public journal::frmPlanner, public shell::WorkingWindow {
public:
    using journal::frmPlanner::frmPlanner;
    QDate shownDate() const override { return frmPlanner::shownDate(); }
    bool showsSingleDate() const override { return frmPlanner::showsSingleDate(); }
    void optViewAll_Click(bool value) override { frmPlanner::optViewAll_Click(value); }
    void optViewSingle_Click(bool value) override { frmPlanner::optViewSingle_Click(value); }
    void commitPendingEdit() override { frmPlanner::commitPendingEdit(); }
    void Form_Activate() override { frmPlanner::Form_Activate(); }
};

class QuickDiaryWindow final : public journal::frmQuickDiary, public shell::WorkingWindow {
public:
    using journal::frmQuickDiary::frmQuickDiary;
    void commitPendingEdit() override { frmQuickDiary::commitPendingEdit(); }
};

} // namespace app
