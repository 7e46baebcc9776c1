#pragma once

#include "journal/PlannedItemsDialog.h"

namespace journal {

// "Planned Exercises and Workouts": the day's planned exercises; the ticked ones go into the
// journal, their calories rescaled by the day's weight when asked.
class frmPlannedActivities : public PlannedItemsDialog {
    Q_OBJECT
public:
    frmPlannedActivities(JournalWindow* caller, QWidget* owner);

    platform::DataGrid* grdActivities;
    platform::DataSource* datActivities;

protected:
    QList<platform::GridColumnProps> gridColumns() const override;
};

} // namespace journal
