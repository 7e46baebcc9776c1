#pragma once

#include "charts/ChartState.h"
#include "units/DateText.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// What the set-up of charts 1 to 4 works out from a series and a date range, before anything is
// put on a chart control: the columns (x labels, values, the target row), the scale, the ticks,
// the legend and the target caption.
namespace charts {

// The table a chart control takes: row 0 the labels, row 1 the values, row 2 (with a target) the
// target in every column. An empty label marks a column without a point.
struct ChartData {
    QStringList labels;
    QList<double> values;
    QList<QDate> dates; // the day (chart 1: the week's Sunday) of each column; none for the start column
    bool hasTarget = false;
    double target = 0;

    int lastColumn() const { return int(labels.size()) - 1; }
    void addColumn(const QDate& date, double value)
    {
        labels << (date.isValid() ? units::shortDate(date) : QString());
        values << value;
        dates << date;
    }
};

struct ChartSetup {
    ChartData data;
    double LowScale = 0;
    double HighScale = 0;
    double VerticalTickInterval = 1;
    int HorizontalTickFrequency = 1;
    QString legend;
    QString targetCaption; // shown above the chart when the chart has a target
    QDate rangeFirst;      // the range drawn as the date lists name it (chart 1: its first and last week)
    QDate rangeLast;
    QString error;         // not empty: the set-up stops and the chart keeps its drawing

    bool ok() const { return error.isEmpty(); }
};

// One value tick per whole unit up to a range of 15, then every Int(range / 15) + 1.
double verticalTickInterval(double lowScale, double highScale);
// Every label up to a last column index of 15, then every Int(last / 15) + 1.
int horizontalTickFrequency(int lastColumn);

// Chart 1: the loss of each week with a weigh-in in the range (the first column is an unlabelled
// start at 0), against the planned pace (the summary panel's text, times lossFactor) when the
// pace is a number other than 0 and the whole series spans more than two weeks.
ChartSetup graph1Setup(const QList<WeightPoint>& weights, const QDate& begDate, const QDate& endDate,
                       const QString& paceText, int lossFactor);

// The number of weeks the weigh-ins fall in.
int weekCount(const QList<WeightPoint>& weights);

// Chart 2: each weigh-in in the range against the goal (the summary panel's text: empty for a
// profile without a goal, else it must be a number); the goal line shows when there is a goal and
// the series holds more than three weigh-ins. A range from the first to the last weigh-in takes
// the whole history's scale.
ChartSetup graph2Setup(const ChartState& series, const QDate& begDate, const QDate& endDate,
                       const QDate& firstWeightDate, const QDate& lastWeightDate, const QString& goalText);

struct Graph3Target {
    int NutrientID = 0;
    int NutTargetID = 0;
    double value = -1;    // the target set's value for the nutrient; -1: none
    QString fieldName;    // the nutrient's column, for the caption's format
};
// The target of chart 3 for the quantity, from the program's nutrient model.
Graph3Target graph3Target(int nutrientId, int nutTargetId);

// Chart 3: each day of NutrientArray in the range, against the nutrition target of a nutrient.
ChartSetup graph3Setup(const ChartState& series, const QDate& begDate, const QDate& endDate,
                       const Graph3Target& target);

// Chart 4: one measurement kind (1 to 8) on each measurement day in the range.
ChartSetup graph4Setup(const ChartState& series, const QDate& begDate, const QDate& endDate, int kind);

} // namespace charts
