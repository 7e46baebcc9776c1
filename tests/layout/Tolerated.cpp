#include "LayoutSweep.h"

#include <QStringList>

namespace layouttest {

// Known misfits still to be fixed, each by the window or control its finding names ("> form/control"
// inside the main window). Empty this list as the windows are fixed; a finding not listed fails.
bool tolerated(const QString& finding)
{
    static const QStringList known = {
        QStringLiteral("> frmData/cmdNextMonth"),
        QStringLiteral("> frmData/cmdPrevMonth"),
        QStringLiteral("> frmDiary/chkBodyFat"),
        QStringLiteral("> frmDiary/chkLumaraSupplements"),
        QStringLiteral("> frmDiary/cmdExerciseSetup"),
        QStringLiteral("> frmDiary/cmdPlannedActivities"),
        QStringLiteral("> frmDiary/cmdPrintMeasurement"),
        QStringLiteral("> frmDiary/cmdPrintNote"),
        QStringLiteral("> frmDiary/grdActivities"),
        QStringLiteral("> frmDiary/grdMeals"),
        QStringLiteral("> frmDiary/lblHeading1"),
        QStringLiteral("> frmDiary/lblTotalsActivities2"),
        QStringLiteral("> frmDiary/lblTotalsMeals1"),
        QStringLiteral("> frmDiary/optViewSingle"),
        QStringLiteral("> frmDiary/pnlLumara_10"),
        QStringLiteral("> frmDiary/pnlLumara_11"),
        QStringLiteral("> frmDiary/pnlLumara_12"),
        QStringLiteral("> frmDiary/pnlLumara_2"),
        QStringLiteral("> frmDiary/pnlLumara_5"),
        QStringLiteral("> frmDiary/pnlNotes"),
        QStringLiteral("> frmDiary/pnlNotesLines"),
        QStringLiteral("> frmDiary/txtNotes"),
        QStringLiteral("> frmGraphs/pnlNoData3"),
        QStringLiteral("> frmGraphs/pnlNoData4"),
        QStringLiteral("> frmLinks/Shape1"),
        QStringLiteral("> frmLinks/Shape2"),
        QStringLiteral("> frmLinks/Shape3"),
        QStringLiteral("> frmLinks/Shape4"),
        QStringLiteral("> frmLinks/cmdDisclaimer"),
        QStringLiteral("> frmLinks/cmdEdit"),
        QStringLiteral("> frmLinks/grdLinks"),
        QStringLiteral("> frmLinks/pnlMoreLinks"),
        QStringLiteral("> frmMain/cmdExit"),
        QStringLiteral("> frmPlanner/cmdExerciseSetup"),
        QStringLiteral("> frmPlanner/cmdHelp"),
        QStringLiteral("> frmPlanner/cmdPrintActivity"),
        QStringLiteral("> frmPlanner/grdActivities"),
        QStringLiteral("> frmPlanner/grdMealTargets"),
        QStringLiteral("> frmPlanner/grdMealTotals"),
        QStringLiteral("> frmPlanner/grdMeals"),
        QStringLiteral("> frmPlanner/lblTotalsMeals1"),
        QStringLiteral("> frmPlanner/optViewAll"),
        QStringLiteral("> frmPlanner/optViewSingle"),
        QStringLiteral("Planned Exercises and Workouts > the window"),
        QStringLiteral("Planned Meals and Snacks > the window"),
        QStringLiteral("Quick Journal for This Day > cmdPlannedActivities"),
        QStringLiteral("Quick Journal for This Day > grdActivities"),
        QStringLiteral("Quick Journal for This Day > grdMealTotals"),
        QStringLiteral("Quick Journal for This Day > grdMeals"),
        QStringLiteral("Quick Journal for This Day > lblCaloriesActivities"),
        QStringLiteral("Quick Journal for This Day > lblMinutes"),
        QStringLiteral("Quick Journal for This Day > lblTotalsActivities"),
        QStringLiteral("Quick Journal for This Day > lblTotalsMeals"),
        QStringLiteral("Quick Journal for This Day > pnlWater"),
    };
    for (const QString& name : known)
        if (finding.contains(name + QLatin1Char(' ')) || finding.contains(name + QLatin1Char(':')))
            return true;
    return false;
}

} // namespace layouttest
