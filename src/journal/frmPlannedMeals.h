#pragma once

#include "journal/PlannedItemsDialog.h"

namespace journal {

// "Planned Meals and Snacks": the day's planned foods; the ticked ones go into the journal.
class frmPlannedMeals : public PlannedItemsDialog {
    Q_OBJECT
public:
    frmPlannedMeals(JournalWindow* caller, QWidget* owner);

    platform::DataGrid* grdMeals;
    platform::DataSource* datMeals;

protected:
    QList<platform::GridColumnProps> gridColumns() const override;
};

} // namespace journal
