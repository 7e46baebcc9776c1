#include "charts/ChartModel.h"

#include "charts/ChartError.h"

#include <utility>

namespace charts {
namespace {

constexpr std::array<units::OleColor, MaxSeries> StandardColors = {
    units::rgbValue(0, 0, 0),       units::rgbValue(0, 0, 128),     units::rgbValue(0, 128, 0),
    units::rgbValue(0, 128, 128),   units::rgbValue(128, 0, 0),     units::rgbValue(128, 0, 128),
    units::rgbValue(128, 128, 0),   units::rgbValue(192, 192, 192), units::rgbValue(128, 128, 128),
    units::rgbValue(0, 0, 255),     units::rgbValue(0, 255, 0),     units::rgbValue(0, 255, 255),
    units::rgbValue(255, 0, 0),     units::rgbValue(255, 0, 255),   units::rgbValue(255, 255, 0),
    units::rgbValue(255, 255, 255),
};

SeriesOptions& writableSeriesAt(ChartModel& model, int index)
{
    return const_cast<SeriesOptions&>(charts::seriesAt(std::as_const(model), index));
}

void giveStandardColors(ChartModel& model, int row)
{
    SeriesOptions& series = writableSeriesAt(model, row - 1);
    if (series.LineColor == ColorNotSet)
        series.LineColor = standardColor(row - 1);
    if (series.PointColor == ColorNotSet)
        series.PointColor = standardColor(row - 1);
}

// One assignment of setSeriesOptions; its failure is recorded and the next one goes on.
template <typename Assign>
void tryAssign(QStringList& errors, Assign assign)
{
    try {
        assign();
    } catch (const ChartError& error) {
        errors << error.description();
    }
}

} // namespace

units::OleColor standardColor(int number) { return StandardColors.at(size_t(number)); }

const SeriesOptions& seriesAt(const ChartModel& model, int index)
{
    if (index < 0 || index >= MaxSeries)
        throw ChartError(ChartErrors::SubscriptOutOfRange);
    return model.Series[size_t(index)];
}

QString registerTable(ChartModel& model, const ChartTable& data)
{
    model.Data = ChartTable(data.rowCount(), data.columnCount());
    try {
        for (int row = 0; row < data.rowCount(); ++row) {
            for (int column = 0; column < data.columnCount(); ++column) {
                model.Data.set(row, column, data.at(row, column));
                if (row >= 1)
                    giveStandardColors(model, row);
            }
        }
    } catch (const ChartError& error) {
        return error.description();
    }
    return {};
}

QStringList setSeriesOptions(ChartModel& model, int series, std::optional<units::OleColor> lineColor,
                             std::optional<units::OleColor> pointColor, const std::optional<QString>& legend)
{
    QStringList errors;
    if (legend && !legend->isEmpty())
        tryAssign(errors, [&] { writableSeriesAt(model, series).Legend = *legend; });
    if (lineColor)
        tryAssign(errors, [&] { writableSeriesAt(model, series).LineColor = *lineColor; });
    if (pointColor)
        tryAssign(errors, [&] { writableSeriesAt(model, series).PointColor = *pointColor; });
    return errors;
}

} // namespace charts
