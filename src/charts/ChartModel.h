#pragma once

#include "charts/ChartTable.h"
#include "units/Colors.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace charts {

inline constexpr int MaxSeries = 16;
// A series colour that was never set (the original's -1).
inline constexpr units::OleColor ColorNotSet = 0xFFFFFFFFu;

enum ChartKind : qint32 { ChartBars = 0, ChartLines = 1 };

struct SeriesOptions {
    units::OleColor LineColor = ColorNotSet;  // line, bar and legend square
    units::OleColor PointColor = ColorNotSet; // point squares and value labels
    QString Legend;
};

// Colour number 0 to 15 of the standard 16-colour set.
units::OleColor standardColor(int number);

// What a chart holds besides its drawing surface: the values of its properties, its copy of
// the data table and the options of its 16 series, with the two working values of a drawing.
struct ChartModel {
    double HighScale = 0;
    double LowScale = 0;
    bool Stagger = false;
    bool DataLabels = true;
    bool GridLines = true;
    quint8 DrawWidth = 1;
    qint32 ChartType = ChartBars;
    bool DisplayLegend = false;
    bool PlotPoints = false;
    QString Title;
    QString ChartNumber = QStringLiteral("1");
    double VerticalTickInterval = 1;
    double HorizontalTickFrequency = 1;
    QFont TitleFont;
    ChartTable Data;
    std::array<SeriesOptions, MaxSeries> Series;
    qint32 PlotRightLimit = 0;
    qint32 TitleBottom = 0;
};

// The options of the series at a 0-based index; an index outside 0 to 15 fails with
// "Subscript out of range".
const SeriesOptions& seriesAt(const ChartModel& model, int index);

// Replaces the data table with a copy of data, cell by cell; a series row whose colours were
// never set takes the standard colour of its number. Answers the error that ended the copy
// ("" when none): a row beyond 16 has no series options, and the cells copied before it stay.
QString registerTable(ChartModel& model, const ChartTable& data);

// Sets the series options at an index in the order legend (when given and not empty), line
// colour, point colour, each when given. Answers the error of each assignment that failed.
QStringList setSeriesOptions(ChartModel& model, int series, std::optional<units::OleColor> lineColor,
                             std::optional<units::OleColor> pointColor, const std::optional<QString>& legend);

} // namespace charts
