#include "LayoutSweep.h"

#include <QStringList>

namespace layouttest {

// Known misfits still to be fixed, each by the window or control its finding names ("> form/control"
// inside the main window). Empty this list as the windows are fixed; a finding not listed fails.
bool tolerated(const QString& finding)
{
    static const QStringList known = {
        // Column captions one to a few pixels wider than the stored column layouts' widths.
        QStringLiteral("> frmDiary/grdMeals"),
        QStringLiteral("> frmPlanner/grdMeals"),
        QStringLiteral("Quick Journal for This Day > grdMeals"),
        QStringLiteral("Quick Journal for This Day > grdActivities"),
        // The measurement panel's heading, two lines in a one-and-a-half-line label.
        QStringLiteral("> frmDiary/lblHeading1"),
        // The quick journal's pages are a few pixels shorter than the rows under their grids.
        QStringLiteral("Quick Journal for This Day > grdMealTotals"),
        QStringLiteral("Quick Journal for This Day > lblCaloriesActivities"),
        QStringLiteral("Quick Journal for This Day > lblMinutes"),
        QStringLiteral("Quick Journal for This Day > lblTotalsActivities"),
        QStringLiteral("Quick Journal for This Day > lblTotalsMeals"),
        QStringLiteral("Quick Journal for This Day > pnlWater"),
        // The navigation frame's last button below the main window's default height.
        QStringLiteral("> frmMain/cmdExit"),
    };
    for (const QString& name : known)
        if (finding.contains(name + QLatin1Char(' ')) || finding.contains(name + QLatin1Char(':')))
            return true;
    return false;
}

} // namespace layouttest
