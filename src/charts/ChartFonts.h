#pragma once

#include <QFont>
#include <QString>

namespace charts {

// A font by the name the charts' windows were designed with ("MS Sans Serif", "Small Fonts",
// "Arial", "Tahoma"). Where the desktop lacks it, a sans font of similar widths stands in before
// the desktop's own choice, so that captions fit the places they were designed for.
QFont designFont(const QString& family, double points, bool bold = false);

} // namespace charts
