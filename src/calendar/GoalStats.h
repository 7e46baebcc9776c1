#pragma once

#include <QDate>
#include <QString>

#include <optional>

class QWidget;

namespace platform {
class Database;
}

namespace calendar {

class frmMain1;

// One weigh-in of the profile.
struct Weighin {
    QDate date;
    double weight = 0;
};

// The five figures of the goal summary panel, as shown, and the dates of the first and the last
// weigh-in (null for none). A figure that cannot be worked out shows NoFigure.
struct GoalStats {
    QString LbsLost;
    QString LbsPerWeek;
    QString LbsLeft;
    QString DaysLeft;
    QString ProjDate;
    QDate FirstWeightDate;
    QDate LastWeightDate;
};

inline constexpr char NoFigure[] = "---";

// The figures from the first and the last weigh-in and the goal (nullopt: not a number).
// Losses and the weight left are rounded to one decimal with halves upward; a weekly rate over a
// week or more shows one fixed decimal; the projection works on the figures as shown.
GoalStats computeGoalStats(const std::optional<Weighin>& first, const std::optional<Weighin>& last,
                           std::optional<double> goal);

// The profile's first and last weigh-in, by date. False (with the description) when the query
// fails; both stay nullopt when the profile has none.
bool readFirstAndLastWeighin(platform::Database& db, const QString& personId, std::optional<Weighin>& first,
                             std::optional<Weighin>& last, QString* error = nullptr);

// Works the figures out for the profile and writes them into the panel (when there is one), with
// the goal the panel shows. A failed read gives the empty figures and the description in error.
GoalStats UpdateStats(platform::Database& db, const QString& personId, frmMain1* panel, QString* error = nullptr);

// The program's procedure: the current profile's figures into the panel shown (frmMain1::current()),
// the dates into MainState's FirstWeightDate and LastWeightDate; a failed read is logged.
void UpdateStats();

} // namespace calendar
