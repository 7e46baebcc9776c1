#include "LayoutSweep.h"

#include <QStringList>

namespace layouttest {

// Known misfits still to be fixed, each by the window or control its finding names ("> form/control"
// inside the main window), with its reason; a finding not listed fails. Every window fits today, so
// the list is empty: a misfit may wait here only while its fix is on its way.
bool tolerated(const QString& finding)
{
    static const QStringList known;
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
