#pragma once

#include <QDate>
#include <QString>

namespace platform {
class DataCombo;
}

// What the Redraw, Print and nutrient commands of the charts window and of the magnified
// windows share.
namespace charts {

// A range is drawn only when both ends are dates and it begins before it ends; otherwise the
// "Invalid date range" box.
bool rangeAccepted(const QDate& begin, const QDate& end);
// A series is drawn when it spans two different days.
bool spansTwoDays(const QDate& first, const QDate& last);
// Sample profiles have ids below 0.
bool isSampleProfile(const QString& personId);
// Chart 3's notice when its quantity has fewer than two days.
QString mealsNoDataText(const QString& personId);
// The "Print Chart" question; true for OK.
bool confirmPrint();
// The printed title: the chart's head, two blanks, the range as the lists show it.
QString printedTitle(const QString& head, const QString& beginText, const QString& endText);
// The nutrient list of chart 3: the selected nutrients whose totals are on, then calories
// burned and net calories.
void fillNutrientList(platform::DataCombo& list);

} // namespace charts
