#pragma once

#include "charts/ChartState.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

// The weight series behind charts 1 and 2: every weigh-in of the current profile with its change
// against the weigh-in before and the week it falls in.
namespace charts {

// The Sunday on or before the date (the date itself on a Sunday), whatever the locale's first day
// of the week. An invalid date logs one line and gives an invalid date.
QDate GetWeekOf(const QDate& date);

// The weigh-ins of a profile, oldest first, as rows of ThisDate and ThisWeight.
QString weightSeriesSql();

// Fills WeightArray, WeightCount, MaxWeight and MinWeight of state from the rows. No row changes
// nothing. A date or weight that cannot be read stops the fill there (false, with the
// description): the count and the records before stay, the rest are empty records.
bool fillWeightSeries(const QList<QVariantList>& rows, ChartState& state, QString& error);

// The program's procedure: the current profile's weigh-ins from MainDB into chartState();
// failures go to the error log.
void FillWeightArray();

} // namespace charts
