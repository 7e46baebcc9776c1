#pragma once

#include "calendar/RewardState.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

class QWidget;

namespace platform {
class Database;
}

namespace calendar {

inline constexpr char DefaultRewardMessage[] = "Great job!  You're one step closer to that ideal weight!";
inline constexpr char RewardSoundName[] = "WellDone.wav";
inline constexpr int DefaultRewardType = WeeklyReward;
inline constexpr double DefaultRewardWeight = 2;

// The default reward sound: WellDone.wav in the folder of the TrialDataDir setting, or in the
// shipped folder when that setting is missing or empty.
QString defaultRewardSound();

// Fills the four settings of state from the profile's rewards row, creating the row with the
// defaults first when the profile has none. Failures are the caller's: false and the description.
bool LoadRewards(platform::Database& db, const QString& personId, RewardState& state, QString* error = nullptr);

// What the calendar shows once a weight's commit has refreshed the losses and totals. Cells are
// numbered 1 to 42 and week rows 1 to 6, as on the calendar.
struct ShownCalendar {
    std::array<QString, 42> weights{};    // the weight boxes
    std::array<QString, 42> losses{};     // the loss labels (stored loss x LossFactor, as shown)
    std::array<QString, 6> weekTotals{};  // the weekly totals, as shown

    const QString& weight(int cell) const { return weights.at(std::size_t(cell - 1)); }
    const QString& loss(int cell) const { return losses.at(std::size_t(cell - 1)); }
    const QString& weekTotal(int row) const { return weekTotals.at(std::size_t(row - 1)); }
};

// The weight just committed: its cell, its text as typed and its day.
struct RewardEntry {
    int cell = 0;
    QString weightText;
    QDate date;
};

// The reward settings and the options the test reads.
struct RewardRule {
    int RewardType = NoReward;
    double RewardWeight = 0;
    int UomID = 1;      // 1 pounds, anything else kilograms
    int LossFactor = 1; // the sign of shown losses
};

struct RewardDecision {
    bool met = false;
    QString title;
    std::optional<double> rewardLoss;  // present when the test sets RewardLoss
    std::optional<QString> rewardText; // present when the rule is met, made from this entry
};

// The reward test on plain values. lowestRecentWeight is the profile's lowest weight of the seven
// days before the entry (nullopt when none was recorded); only the personal-weight rule reads it.
RewardDecision decideReward(const RewardRule& rule, const RewardEntry& entry, const ShownCalendar& shown,
                            std::optional<double> lowestRecentWeight);

// The week row whose total judges a weekly reward for a weigh-in in this cell: the cell's own row
// when the cell ends it, else the row before when no earlier cell of this row holds a weight.
struct WeekRow {
    int row = 0;
    bool thisWeek = false;
};
std::optional<WeekRow> weeklyRewardRow(int cell, const ShownCalendar& shown);

// The profile's lowest weight from seven days before the date to the day before it.
std::optional<double> lowestWeightOfWeekBefore(platform::Database& db, const QString& personId, const QDate& date);

// The reward test after a weight's commit: nothing when the weight text is empty or a navigation
// button that leaves the calendar was pressed. Otherwise it records RewardLoss as the rule says and,
// when the rule is met, RewardText from this same entry and shows the reward window modally over owner.
// Answers whether the window was shown.
bool CheckReward(platform::Database& db, const QString& personId, const RewardRule& rule, const RewardEntry& entry,
                 const ShownCalendar& shown, bool navButtonPressed, RewardState& state, QWidget* owner = nullptr);

// While one lives, the program's reward test is passed over as after a navigation button: the
// program is closing, and a weight it stores on the way out earns no window to wait on.
class RewardsWithheld {
public:
    RewardsWithheld();
    ~RewardsWithheld();
    RewardsWithheld(const RewardsWithheld&) = delete;
    RewardsWithheld& operator=(const RewardsWithheld&) = delete;
    static bool active();
};

// The program's procedures: on MainDB, the current profile, the option set, NavButtonPressed,
// RewardsWithheld and rewardState(). LoadRewards leaves its errors to the caller.
bool LoadRewards(QString* error = nullptr);
bool CheckReward(const RewardEntry& entry, const ShownCalendar& shown, QWidget* owner = nullptr);

// Puts the calendar's start-up procedures into the pending hooks: LoadRewards, the date picker
// (frmCalendar) for ShowCalendar, and the nutrient model's loaders (journal::installJournalHooks).
// The program's start-up calls it once.
void installCalendarHooks();

} // namespace calendar
