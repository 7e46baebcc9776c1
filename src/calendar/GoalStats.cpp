#include "calendar/GoalStats.h"

#include "calendar/ProfileParam.h"
#include "calendar/frmMain1.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/NumberHelpers.h"
#include "platform/Database.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QLabel>

#include <cmath>
#include <limits>

namespace calendar {
namespace {

QString noFigure() { return QString::fromLatin1(NoFigure); }

// Rounded to one decimal, halves upward, as the panel's figures are.
double toTenths(double value) { return core::RoundToDigits(value, 1); }


GoalStats emptyStats()
{
    const QString none = noFigure();
    return {none, none, none, none, none, {}, {}};
}

// The weight still to lose after a loss: none shows below the goal.
std::optional<double> leftAfterLoss(double last, std::optional<double> goal)
{
    if (!goal)
        return std::nullopt;
    return *goal > last ? 0.0 : toTenths(last - *goal);
}

// Days to the goal at the shown rate from the shown weight left; nullopt when there is no rate
// to project with or the days do not fit the figure's range.
std::optional<int> daysLeft(std::optional<double> left, double weeklyRate)
{
    if (!left || weeklyRate == 0)
        return std::nullopt;
    const long long days = units::roundToLong(std::abs(*left) / weeklyRate * 7);
    if (days > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(days);
}

void noLoss(GoalStats& stats, double first, double last, std::optional<double> goal)
{
    stats.LbsLost = last > first ? QStringLiteral("Gained ") + units::formatGeneral(toTenths(last - first))
                                 : QStringLiteral("0");
    // Above the first weight the weight left may show negative.
    if (goal)
        stats.LbsLeft = units::formatGeneral(toTenths(last - *goal));
}

void loss(GoalStats& stats, double first, double last, std::optional<double> goal)
{
    const std::optional<double> left = leftAfterLoss(last, goal);
    if (left)
        stats.LbsLeft = units::formatGeneral(*left);
    const double weeks = stats.FirstWeightDate.daysTo(stats.LastWeightDate) / 7.0;
    const double lost = toTenths(first - last);
    stats.LbsLost = units::formatGeneral(lost);
    double rate = lost;
    if (weeks < 1) {
        stats.LbsPerWeek = units::formatGeneral(rate);
    } else {
        stats.LbsPerWeek = units::formatNumber(lost / weeks, QStringLiteral("0.0"));
        rate = units::roundHalfAwayFromZero(lost / weeks, 1); // the rate as shown
    }
    const std::optional<int> days = daysLeft(left, rate);
    if (!days)
        return;
    stats.DaysLeft = QString::number(*days);
    stats.ProjDate = units::shortDate(stats.LastWeightDate.addDays(*days));
}

std::optional<Weighin> weighinAt(const std::optional<platform::QueryResult>& result)
{
    if (!result || result->rows.isEmpty())
        return std::nullopt;
    const QVariantList& row = result->rows.first();
    const QVariant& date = row.at(0);
    return Weighin{date.typeId() == QMetaType::QDate ? date.toDate() : units::fromIsoDate(date.toString()),
                   row.at(1).toDouble()};
}

} // namespace

GoalStats computeGoalStats(const std::optional<Weighin>& first, const std::optional<Weighin>& last,
                           std::optional<double> goal)
{
    GoalStats stats = emptyStats();
    if (!first || !last)
        return stats;
    stats.FirstWeightDate = first->date;
    stats.LastWeightDate = last->date;
    if (last->weight < first->weight)
        loss(stats, first->weight, last->weight, goal);
    else
        noLoss(stats, first->weight, last->weight, goal);
    return stats;
}

bool readFirstAndLastWeighin(platform::Database& db, const QString& personId, std::optional<Weighin>& first,
                             std::optional<Weighin>& last, QString* error)
{
    const QString sql = QStringLiteral("SELECT ThisDate, ThisWeight FROM weight_loss "
                                       "WHERE PersonID = ? AND ThisWeight IS NOT NULL ORDER BY ThisDate %1 LIMIT 1");
    const auto earliest = db.query(sql.arg(QLatin1String("ASC")), {profileParam(personId)});
    const auto latest = earliest ? db.query(sql.arg(QLatin1String("DESC")), {profileParam(personId)}) : earliest;
    if (!earliest || !latest) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    first = weighinAt(earliest);
    last = weighinAt(latest);
    return true;
}

GoalStats UpdateStats(platform::Database& db, const QString& personId, frmMain1* panel, QString* error)
{
    // After a failed read both weigh-ins stay unknown, so the panel shows the empty figures.
    std::optional<Weighin> first;
    std::optional<Weighin> last;
    readFirstAndLastWeighin(db, personId, first, last, error);
    const GoalStats stats = computeGoalStats(first, last, panel ? panel->goal() : std::nullopt);
    if (panel)
        panel->showStats(stats);
    return stats;
}

void UpdateStats()
{
    QString error;
    const GoalStats stats = UpdateStats(core::MainDB(), core::mainState().CurrentPersonID, frmMain1::current(), &error);
    if (!error.isEmpty())
        core::LogError(QStringLiteral("basMain"), QStringLiteral("UpdateStats"), error);
    core::mainState().FirstWeightDate = stats.FirstWeightDate;
    core::mainState().LastWeightDate = stats.LastWeightDate;
}

} // namespace calendar
