#include "calendar/Rewards.h"

#include "calendar/MonthGrid.h"
#include "calendar/ProfileParam.h"
#include "calendar/frmCalendar.h"
#include "calendar/frmReward.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/Registry.h"
#include "journal/NutrientLoaders.h"
#include "platform/Database.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "units/NumberText.h"

#include <QDir>

namespace calendar {
namespace {

bool fail(QString* error, const QString& description)
{
    if (error)
        *error = description;
    return false;
}

// A number as the reward texts write it: no grouping, no trailing zeros.

bool inPounds(const RewardRule& rule) { return rule.UomID == 1; }

QString lossUnit(const RewardRule& rule, double loss)
{
    if (!inPounds(rule))
        return QStringLiteral(" kg");
    return loss > 1 ? QStringLiteral(" pounds") : QStringLiteral(" pound");
}

// Only a real loss earns a loss reward, whatever the threshold: a reward of zero or below would
// otherwise congratulate a gain with "You lost -14.4 pounds".
bool earnsReward(const RewardRule& rule, double loss) { return loss > 0 && loss >= rule.RewardWeight; }

// A shown number back in the stored sign convention.
std::optional<double> storedSign(const QString& shown, int lossFactor)
{
    const auto number = units::parseNumber(shown);
    if (!number)
        return std::nullopt;
    return *number * lossFactor;
}

RewardDecision personalReward(const RewardRule& rule, const RewardEntry& entry, std::optional<double> lowest)
{
    RewardDecision decision;
    const auto weight = units::parseNumber(entry.weightText);
    // Only the crossing counts: the week before must have stayed above the reward weight.
    if (!weight || *weight > rule.RewardWeight || !lowest || *lowest <= rule.RewardWeight)
        return decision;
    decision.met = true;
    decision.title = QStringLiteral("Personal Reward Weight Reached!");
    decision.rewardText = QStringLiteral("You have made it to ") + entry.weightText
        + (inPounds(rule) ? QStringLiteral(" pounds!") : QStringLiteral(" kg!"));
    return decision;
}

RewardDecision dailyReward(const RewardRule& rule, const RewardEntry& entry, const ShownCalendar& shown)
{
    RewardDecision decision;
    const auto loss = storedSign(shown.loss(entry.cell), rule.LossFactor);
    if (!loss)
        return decision;
    decision.rewardLoss = *loss;
    if (!earnsReward(rule, *loss))
        return decision;
    decision.met = true;
    decision.title = QStringLiteral("Daily Reward");
    decision.rewardText = QStringLiteral("You have lost ") + units::formatGeneral(*loss) + lossUnit(rule, *loss)
        + QStringLiteral(" since you last weighed-in!");
    return decision;
}

RewardDecision weeklyReward(const RewardRule& rule, const RewardEntry& entry, const ShownCalendar& shown)
{
    RewardDecision decision;
    const auto week = weeklyRewardRow(entry.cell, shown);
    if (!week)
        return decision;
    const auto loss = storedSign(shown.weekTotal(week->row), rule.LossFactor);
    if (!loss)
        return decision;
    decision.rewardLoss = *loss;
    if (!earnsReward(rule, *loss))
        return decision;
    decision.met = true;
    decision.title = QStringLiteral("Weekly Reward");
    decision.rewardText = QStringLiteral("You lost ") + units::formatGeneral(*loss) + lossUnit(rule, *loss)
        + (week->thisWeek ? QStringLiteral(" this week!") : QStringLiteral(" last week!"));
    return decision;
}

bool endsWeekRow(int cell) { return cell % 7 == 0; }

int& withheldCount()
{
    static int count = 0;
    return count;
}

void setDefaults(RewardState& state)
{
    state.RewardType = DefaultRewardType;
    state.RewardWeight = DefaultRewardWeight;
    state.RewardMessage = QString::fromUtf8(DefaultRewardMessage);
    state.RewardSound = defaultRewardSound();
}

// The four settings from a rewards row; a row with an empty setting is refused.
bool readRow(const QVariantList& row, RewardState& state, QString* error)
{
    static const char* names[] = {"RewardType", "RewardWeight", "RewardMessage", "RewardSound"};
    for (int i = 0; i < 4; ++i) {
        if (row.at(i).isNull())
            return fail(error, QStringLiteral("Invalid use of Null (%1)").arg(QLatin1String(names[i])));
    }
    state.RewardType = row.at(0).toInt();
    state.RewardWeight = row.at(1).toDouble();
    state.RewardMessage = row.at(2).toString();
    state.RewardSound = row.at(3).toString();
    return true;
}

} // namespace

QString defaultRewardSound()
{
    QString folder = core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                            QString::fromLatin1(platform::keys::TrialDataDir));
    if (folder.isEmpty())
        folder = platform::Paths::shippedDir();
    return QDir(folder).filePath(QString::fromLatin1(RewardSoundName));
}

bool LoadRewards(platform::Database& db, const QString& personId, RewardState& state, QString* error)
{
    const auto found = db.query(QStringLiteral("SELECT RewardType, RewardWeight, RewardMessage, RewardSound "
                                               "FROM rewards WHERE PersonID = ?"),
                                {profileParam(personId)});
    if (!found)
        return fail(error, db.lastError().text());
    if (!found->rows.isEmpty())
        return readRow(found->rows.first(), state, error);
    setDefaults(state);
    if (!db.execute(QStringLiteral("INSERT INTO rewards (PersonID, RewardType, RewardWeight, RewardMessage, "
                                   "RewardSound) VALUES (?, ?, ?, ?, ?)"),
                    {profileParam(personId), state.RewardType, state.RewardWeight, state.RewardMessage,
                     state.RewardSound}))
        return fail(error, db.lastError().text());
    return true;
}

std::optional<WeekRow> weeklyRewardRow(int cell, const ShownCalendar& shown)
{
    if (endsWeekRow(cell))
        return WeekRow{weekRowOf(cell), true};
    for (int earlier = cell - 1; earlier >= 1; --earlier) {
        if (!shown.weight(earlier).isEmpty())
            return std::nullopt; // an earlier weigh-in of this week already had its chance
        if (endsWeekRow(earlier))
            return WeekRow{weekRowOf(earlier), false};
    }
    return std::nullopt;
}

RewardDecision decideReward(const RewardRule& rule, const RewardEntry& entry, const ShownCalendar& shown,
                            std::optional<double> lowestRecentWeight)
{
    if (entry.cell < 1 || entry.cell > 42)
        return {};
    switch (rule.RewardType) {
    case PersonalReward: return personalReward(rule, entry, lowestRecentWeight);
    case DailyReward: return dailyReward(rule, entry, shown);
    case WeeklyReward: return weeklyReward(rule, entry, shown);
    default: return {};
    }
}

std::optional<double> lowestWeightOfWeekBefore(platform::Database& db, const QString& personId, const QDate& date)
{
    const QVariant lowest = db.scalar(QStringLiteral("SELECT Min(ThisWeight) FROM weight_loss "
                                                     "WHERE PersonID = ? AND ThisDate BETWEEN ? AND ?"),
                                      {profileParam(personId), date.addDays(-7), date.addDays(-1)});
    bool ok = false;
    const double weight = lowest.toDouble(&ok);
    if (lowest.isNull() || !ok)
        return std::nullopt;
    return weight;
}

bool CheckReward(platform::Database& db, const QString& personId, const RewardRule& rule, const RewardEntry& entry,
                 const ShownCalendar& shown, bool navButtonPressed, RewardState& state, QWidget* owner)
{
    if (entry.weightText.isEmpty() || navButtonPressed)
        return false;
    std::optional<double> lowest;
    if (rule.RewardType == PersonalReward)
        lowest = lowestWeightOfWeekBefore(db, personId, entry.date);
    const RewardDecision decision = decideReward(rule, entry, shown, lowest);
    if (decision.rewardLoss)
        state.RewardLoss = *decision.rewardLoss;
    if (decision.rewardText)
        state.RewardText = *decision.rewardText;
    if (!decision.met)
        return false;
    frmReward window(rewardWindowInput(db, personId, rule.UomID, state), owner);
    window.setWindowTitle(decision.title);
    platform::Modal::showModal(window, owner);
    return true;
}

RewardsWithheld::RewardsWithheld() { ++withheldCount(); }
RewardsWithheld::~RewardsWithheld() { --withheldCount(); }
bool RewardsWithheld::active() { return withheldCount() > 0; }

bool LoadRewards(QString* error)
{
    return LoadRewards(core::MainDB(), core::mainState().CurrentPersonID, rewardState(), error);
}

bool CheckReward(const RewardEntry& entry, const ShownCalendar& shown, QWidget* owner)
{
    const core::Options& options = core::options();
    RewardState& state = rewardState();
    const RewardRule rule{state.RewardType, state.RewardWeight, options.UomID, options.LossFactor};
    const bool passedOver = core::mainState().NavButtonPressed || RewardsWithheld::active();
    return CheckReward(core::MainDB(), core::mainState().CurrentPersonID, rule, entry, shown, passedOver, state,
                       owner);
}

void installCalendarHooks()
{
    journal::installJournalHooks();
    core::pendingHooks().LoadRewards = [] { LoadRewards(); };
    core::pendingHooks().NewDatePicker = [](QWidget* owner) -> QDialog* { return new frmCalendar(owner); };
}

} // namespace calendar
