/*
 * Loads a profile's body measurements into the shared chart state and translates between
 * measurement kinds, record fields and stored option numbers. FillBodyMeasArray runs the query for
 * the current profile and hands its rows to fillBodyMeasSeries, which checks each field, stores it
 * in that day's record and widens the extremes of its kind. Kind numbers tie everything together:
 * the kind table, the field table and the query's columns must keep the same order.
 */
#include "charts/BodyMeasSeries.h"

#include "charts/ChartError.h"

#include "calendar/ProfileParam.h"
#include "charts/SeriesValues.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"

#include <array>

namespace charts {
namespace {


// Entry i describes kind i + 1, which is how bodyMeasKind finds it; a reordered entry would be
// returned for the wrong number.
const std::array<BodyMeasKind, BodyMeasKinds> Kinds = {{
    {1, "Chest", "Chest", "Your Chest Measurements", 0.5, 0.5},
    {2, "Waist", "Waist", "Your Waist Measurements", 0.5, 0.5},
    {3, "Hips", "Hips", "Your Hips/Buttocks Measurements", 0.5, 0.5},
    {4, "Bicep", "Biceps", "Your Bicep Measurements", 0.5, 0.5},
    {5, "Forearm", "Forearm", "Your Forearm Measurements", 0.5, 0.5},
    {6, "Thigh", "Thigh", "Your Thigh Measurements", 0.5, 0.5},
    {7, "Calf", "Calf", "Your Calf Measurements", 0.5, 0.5},
    {8, "Body Fat %", "BodyFat", "Your Body Fat Percentage", 1, 2},
}};

// The record's field of each kind, in kind order.
constexpr std::array<double BodyMeasPoint::*, BodyMeasKinds> Fields = {
    &BodyMeasPoint::Chest, &BodyMeasPoint::Waist, &BodyMeasPoint::Hips,    &BodyMeasPoint::Biceps,
    &BodyMeasPoint::Forearm, &BodyMeasPoint::Thigh, &BodyMeasPoint::Calf, &BodyMeasPoint::BodyFat,
};

// Does no range check, so callers must pass 1 to 8; bodyMeasValue is the checked way to read.
double& valueOf(BodyMeasPoint& point, int kind) { return point.*Fields[std::size_t(kind - 1)]; }

// The row's columns: ThisDate first, then the kinds in their order.
constexpr int DateColumn = 0;

// One kind's field of a row into the record: an empty field marks the kind missing.
bool readKind(const QVariant& field, BodyMeasPoint& point, int kind, QString& error)
{
    // An empty field is a success, not an error: it only sets the flag that hasBodyMeasValue
    // reads. Missing is indexed by the kind itself, whereas Fields uses kind - 1.
    if (isEmptyField(field)) {
        point.Missing[std::size_t(kind)] = true;
        return true;
    }
    const auto value = seriesNumber(field, error);
    if (!value)
        return false;
    valueOf(point, kind) = *value;
    return true;
}

// The first value of a kind sets both extremes; later ones widen them (equal values replace).
void widenExtremes(ChartState& state, int kind, double value, bool& seen)
{
    double& highest = state.BodyMeasMax[std::size_t(kind)];
    double& lowest = state.BodyMeasMin[std::size_t(kind)];
    // The extremes start at 0, so without the seen flag a series of 34 and 36 would keep 0 as its
    // lowest value.
    if (!seen || value >= highest)
        highest = value;
    if (!seen || value <= lowest)
        lowest = value;
    seen = true;
}

} // namespace

const BodyMeasKind* bodyMeasKind(int kind)
{
    return kind >= 1 && kind <= BodyMeasKinds ? &Kinds[std::size_t(kind - 1)] : nullptr;
}

double bodyMeasValue(const BodyMeasPoint& point, int kind)
{
    // The 0 given for an unknown kind is not a measurement; hasBodyMeasValue tells whether there
    // is one.
    return kind >= 1 && kind <= BodyMeasKinds ? point.*Fields[std::size_t(kind - 1)] : 0;
}

bool hasBodyMeasValue(const BodyMeasPoint& point, int kind)
{
    return kind >= 1 && kind <= BodyMeasKinds && !point.Missing[std::size_t(kind)];
}

int kindFromBodyMeasDefault(int option)
{
    // Body fat sits fourth among the options but last among the kinds, so options 5 to 8 move down
    // by one: 5 gives kind 4 and 8 gives kind 7. bodyMeasDefaultFromKind is the exact reverse for
    // 1 to 8, and both must change together.
    if (option == 4)
        return 8;
    if (option >= 5 && option <= 8)
        return option - 1;
    return option >= 1 && option <= 3 ? option : 1;
}

int bodyMeasDefaultFromKind(int kind)
{
    if (kind == 8)
        return 4;
    if (kind >= 4 && kind <= 7)
        return kind + 1;
    return kind >= 1 && kind <= 3 ? kind : 1;
}

QString bodyMeasSeriesSql()
{
    // The column order is a contract with fillBodyMeasSeries, which reads column 0 as the date and
    // column n as kind n. The sort by date matters as well, because the first and last rows supply
    // the range of the series.
    return QStringLiteral("SELECT measurements.ThisDate, measurements.Chest, measurements.Waist, measurements.Hips, "
                          "measurements.Biceps, measurements.Forearm, measurements.Thigh, measurements.Calf, "
                          "measurements.BodyFat FROM measurements "
                          "WHERE (measurements.PersonID=:PersonID) ORDER BY measurements.ThisDate; ");
}

bool fillBodyMeasSeries(const QList<QVariantList>& rows, ChartState& state, QString& error)
{
    if (rows.isEmpty()) {
        state.MeasFirstDate = QDate();
        state.MeasLastDate = QDate();
        return true;
    }
    // Both end dates are read before the array is replaced, so a bad one stops the fill with the
    // old records still in place.
    const auto first = seriesDate(rows.first().value(DateColumn), error);
    if (!first)
        return false;
    state.MeasFirstDate = *first;
    const auto last = seriesDate(rows.last().value(DateColumn), error);
    if (!last)
        return false;
    state.MeasLastDate = *last;
    state.BodyMeasCount = int(rows.size());
    state.BodyMeasArray = QList<BodyMeasPoint>(state.BodyMeasCount);
    state.BodyMeasMax.fill(0);
    state.BodyMeasMin.fill(0);

    std::array<bool, BodyMeasKinds + 1> seen{};
    for (int i = 0; i < rows.size(); ++i) {
        BodyMeasPoint& point = state.BodyMeasArray[i];
        const auto date = seriesDate(rows[i].value(DateColumn), error);
        if (!date)
            return false;
        point.ThisDate = *date;
        for (int kind = 1; kind <= BodyMeasKinds; ++kind) {
            if (!readKind(rows[i].value(kind), point, kind, error))
                return false;
        }
        // The extremes are widened only after the whole row has been read. A row that fails at one
        // field thus adds nothing to them, not even from its good fields.
        for (int kind = 1; kind <= BodyMeasKinds; ++kind) {
            if (hasBodyMeasValue(point, kind))
                widenExtremes(state, kind, valueOf(point, kind), seen[std::size_t(kind)]);
        }
    }
    return true;
}

void FillBodyMeasArray()
{
    const QString procedure = QStringLiteral("FillBodyMeasArray");
    platform::SqlParams params;
    params.set(QStringLiteral("PersonID"), calendar::profileParam(core::mainState().CurrentPersonID));
    const auto result = core::MainDB().query(bodyMeasSeriesSql(), params);
    // A failed query leaves the series of the previous fill untouched.
    if (!result) {
        core::LogError(SeriesModule, procedure, core::MainDB().lastError().text());
        return;
    }
    QString error;
    if (!fillBodyMeasSeries(result->rows, chartState(), error))
        core::LogError(SeriesModule, procedure, error);
}

} // namespace charts
