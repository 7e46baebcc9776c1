#pragma once

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

// The charts' program-wide state: the three series the charts are drawn from, chart 3's query,
// whether the charts window has drawn, and the chart last right-clicked.
namespace charts {

// One weigh-in.
struct WeightPoint {
    QDate ThisDate;
    double ThisWeight = 0;
    double Change = 0;  // the previous weigh-in's weight minus this one: a loss is positive
    QString DateLabel;  // the Sunday that starts the weigh-in's week, as a short date
};

// One day of chart 3's quantity.
struct NutrientPoint {
    QDate ThisDate;
    double Value = 0;
};

// The body measurements of one day.
struct BodyMeasPoint {
    QDate ThisDate;
    double Biceps = 0;
    double Forearm = 0;
    double Thigh = 0;
    double Calf = 0;
    double Chest = 0;
    double Waist = 0;
    double Hips = 0;
    double BodyFat = 0;
    // Kinds (1 to 8) left empty that day: no point for them; their value above reads 0.
    std::array<bool, 9> Missing{};
};

// Measurement kinds 1 to 8 (index 0 unused): 1 Chest, 2 Waist, 3 Hips, 4 Biceps, 5 Forearm,
// 6 Thigh, 7 Calf, 8 BodyFat.
inline constexpr int BodyMeasKinds = 8;
using PerKind = std::array<double, BodyMeasKinds + 1>;

struct ChartState {
    // Weigh-ins, oldest first; record i of the series is WeightArray[i - 1].
    QList<WeightPoint> WeightArray;
    int WeightCount = 0;
    double MaxWeight = 0;
    double MinWeight = 0;

    // Chart 3's days, in the order of its query.
    QList<NutrientPoint> NutrientArray;
    int NutrientCount = 0;
    double NutrientMax = 0;
    double NutrientMin = 0;
    QDate NutrientFirstDate; // null: no data
    QDate NutrientLastDate;

    // Body measurements, oldest first.
    QList<BodyMeasPoint> BodyMeasArray;
    int BodyMeasCount = 0;
    QDate MeasFirstDate; // null: no data
    QDate MeasLastDate;
    PerKind BodyMeasMax{};
    PerKind BodyMeasMin{};

    // Chart 3's query for the current NutrientID; its one parameter is :PersonID.
    QString Graph3SQL;

    // The charts window has drawn its charts.
    bool GraphsDrawn = false;
    // The chart last right-clicked and the window that holds it.
    QPointer<QWidget> ActiveChart;
    QPointer<QWidget> ActiveChartForm;
};

ChartState& chartState();
// Back to process start.
void resetChartState();

// The profile switch's reset: a profile whose chart-3 query finds no row counts as having none.
void clearNutrientDates();

} // namespace charts
