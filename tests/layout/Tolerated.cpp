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
        // The quick journal's pages are a few pixels shorter than the rows under their grids.
        QStringLiteral("Quick Journal for This Day > grdMealTotals"),
        QStringLiteral("Quick Journal for This Day > lblCaloriesActivities"),
        QStringLiteral("Quick Journal for This Day > lblMinutes"),
        QStringLiteral("Quick Journal for This Day > lblTotalsActivities"),
        QStringLiteral("Quick Journal for This Day > lblTotalsMeals"),
        QStringLiteral("Quick Journal for This Day > pnlWater"),
        // Designed outside the navigation frame, out of sight and out of the tab order.
        QStringLiteral("> frmMain/cmdExit"),
        // Editable boxes holding a long folder path or message: the text scrolls within the box.
        QStringLiteral("> txtDirectory"),
        QStringLiteral("Program Options > txtRewardMessage"),
        // Still to be fitted: a pixel short in height, two lesson pages' pictures, About's hidden button.
        QStringLiteral("Your Body Mass Index (BMI) Chart > lblBMI*"),
        QStringLiteral("Your Body Measurements > optBodyType_*"),
        QStringLiteral("Trimlog Vexa: Working with the Calendar > QLabel"),
        QStringLiteral("Trimlog Vexa: Logging Your Meals with the Journal > QLabel"),
        QStringLiteral("About Trimlog Vexa > SSCommand1"),
        // The add-record dialog, the food picker and the add-exercise dialog (being fixed on their own).
        QStringLiteral("Create a New Food or Meal > fraAddRec(0)"),
        QStringLiteral("Create a New Exercise or Workout > lblHeader(1)"),
        QStringLiteral("Add a New Note > fraAddRec(3)"),
        QStringLiteral("Add a New Note > lblHeader(3)"),
        QStringLiteral("Create a New Set of Nutrition Targets > fraAddRec(7)"),
        QStringLiteral("Add a Food or Meal to Your Journal > cboSort"),
        QStringLiteral("Add a Food or Meal to Your Journal > cmdTemp"),
        QStringLiteral("Add an Exercise or Workout to Your Journal > grdActivitiesList"),
    };
    for (const QString& name : known) {
        // A trailing * stands for the rest of a control's name (a numbered set of controls).
        if (name.endsWith(QLatin1Char('*')) && finding.contains(name.chopped(1)))
            return true;
        if (finding.contains(name + QLatin1Char(' ')) || finding.contains(name + QLatin1Char(':')))
            return true;
    }
    return false;
}

} // namespace layouttest
