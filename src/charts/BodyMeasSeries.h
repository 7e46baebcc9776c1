#pragma once

#include "charts/ChartState.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The body-measurement series behind chart 4: one record per measurement day with each kind's
// highest and lowest value.
namespace charts {

// One measurement kind: its option caption, the field it reads, the windows' print title, and the
// chart's scale margins below and above.
struct BodyMeasKind {
    int kind = 0;
    const char* caption = "";
    const char* field = "";
    const char* printTitle = "";
    double marginBelow = 0.5;
    double marginAbove = 0.5;
};
// Kinds 1 to 8; nullptr for any other number.
const BodyMeasKind* bodyMeasKind(int kind);
// The kind's value in a record.
double bodyMeasValue(const BodyMeasPoint& point, int kind);
// Whether the record holds a value of the kind (an empty measurement is no point).
bool hasBodyMeasValue(const BodyMeasPoint& point, int kind);

// The stored option BodyMeasDefault numbers the measurements 1 Chest, 2 Waist, 3 Hips, 4 Body
// Fat %, 5 Bicep, 6 Forearm, 7 Thigh, 8 Calf; the chart's kinds put body fat last. Values outside
// 1 to 8 give kind 1 (and option 1).
int kindFromBodyMeasDefault(int option);
int bodyMeasDefaultFromKind(int kind);

// A profile's measurement days, oldest first, as rows of ThisDate and the eight values.
QString bodyMeasSeriesSql();

// Fills BodyMeasArray, BodyMeasCount, MeasFirstDate, MeasLastDate and each kind's highest and
// lowest value from the rows (ThisDate, Chest, Waist, Hips, Biceps, Forearm, Thigh, Calf,
// BodyFat). No row clears both dates and keeps the rest. An empty value marks its kind missing in
// that record and leaves the kind's extremes alone (a kind never measured keeps 0 and 0). A value
// that is no number stops the fill there (false, with the description): the record being read
// keeps its date and the values before, the records after it stay empty.
bool fillBodyMeasSeries(const QList<QVariantList>& rows, ChartState& state, QString& error);

// The program's procedure on MainDB for the current profile; failures go to the error log.
void FillBodyMeasArray();

} // namespace charts
