#pragma once

#include "charts/ChartSetup.h"

#include <QDate>
#include <QList>
#include <QString>

// With the programme on, chart 1 of the charts window and of its magnified window shows the
// day's inventory score for every day the current profile scored more than 0, against a target
// line at the highest score, 50.
namespace lumara {

struct ScoredDay {
    QDate day;
    double total = 0;
};

// The query behind the chart's date lists (datTempGraph1): InvTotal and ThisWeek (the day) of
// each scored day of the profile bound to "?", oldest first.
QString inventoryChartQuery();

// The chart's set-up for the scored days from begin to end (both included): lines, 0 to 54 in
// steps of 5, the score as series 0 ("Score") and 50 as the target. An error when no day is in
// the range.
charts::ChartSetup inventoryChartSetup(const QList<ScoredDay>& days, const QDate& begin, const QDate& end);

// The query set on the window's date lists, the title, the caption panel's place, and (on the
// charts window) the range set to the first and last scored day, or the not-enough-data notice
// when fewer than two days are scored. Failures reach the caller.
void QueryLumaraChart(bool Magnified);
// Draws chart 1 from the rows of the window's date lists over the range they show. A failure
// writes one error-log line and leaves the chart's drawing as it was.
void DoGraphLumara(bool Magnified);

} // namespace lumara
