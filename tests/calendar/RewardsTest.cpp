#include "CalendarFixture.h"

#include "calendar/Rewards.h"
#include "calendar/frmMain1.h"
#include "calendar/frmReward.h"
#include "core/PendingHooks.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "support/Responder.h"
#include "units/NumberText.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace calendar;

namespace {

const QString message = QStringLiteral("Great job!  You're one step closer to that ideal weight!");

// The calendar after a commit: weights typed into the given cells, losses and week totals shown.
ShownCalendar shownWith(std::initializer_list<std::pair<int, const char*>> weights,
                        std::initializer_list<std::pair<int, const char*>> losses = {},
                        std::initializer_list<std::pair<int, const char*>> weekTotals = {})
{
    ShownCalendar shown;
    for (const auto& [cell, text] : weights)
        shown.weights[std::size_t(cell - 1)] = text;
    for (const auto& [cell, text] : losses)
        shown.losses[std::size_t(cell - 1)] = text;
    for (const auto& [row, text] : weekTotals)
        shown.weekTotals[std::size_t(row - 1)] = text;
    return shown;
}

RewardRule rule(int type, double weight, int uom = 1, int lossFactor = 1) { return {type, weight, uom, lossFactor}; }

class LoadRewardsTest : public CalendarTest {};

} // namespace

TEST_F(LoadRewardsTest, AProfileWithoutARowGetsTheWeeklyDefault)
{
    addPerson(3, "Pat");
    RewardState state;
    QString error;
    ASSERT_TRUE(LoadRewards(db, "3", state, &error)) << error.toStdString();
    const QString sound = folders.shippedDir() + "/WellDone.wav";
    EXPECT_EQ(state.RewardType, 3);
    EXPECT_EQ(state.RewardWeight, 2);
    EXPECT_EQ(state.RewardMessage, message);
    EXPECT_EQ(state.RewardSound, sound);

    const auto row = db.query("SELECT RewardType, RewardWeight, RewardMessage, RewardSound FROM rewards "
                              "WHERE PersonID = 3");
    ASSERT_TRUE(row && row->rows.size() == 1);
    EXPECT_EQ(row->rows[0], (QVariantList{3, 2.0, message, sound}));
}

TEST_F(LoadRewardsTest, TheDefaultSoundComesFromTrialDataDirWhenSet)
{
    const QString key = platform::keys::ProgramKey;
    ASSERT_TRUE(platform::Settings::write(key, platform::keys::TrialDataDir, "/opt/trial"));
    EXPECT_EQ(defaultRewardSound(), "/opt/trial/WellDone.wav");
    ASSERT_TRUE(platform::Settings::write(key, platform::keys::TrialDataDir, ""));
    EXPECT_EQ(defaultRewardSound(), folders.shippedDir() + "/WellDone.wav");
}

TEST_F(LoadRewardsTest, AStoredRowIsReadAsItIs)
{
    addPerson(4, "Sam");
    exec("INSERT INTO rewards VALUES (4, 1, 150.5, 'Well done', '/home/sam/cheer.wav')");
    RewardState state;
    ASSERT_TRUE(LoadRewards(db, "4", state));
    EXPECT_EQ(state.RewardType, 1);
    EXPECT_EQ(state.RewardWeight, 150.5);
    EXPECT_EQ(state.RewardMessage, "Well done");
    EXPECT_EQ(state.RewardSound, "/home/sam/cheer.wav");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM rewards").toInt(), 1);
}

TEST_F(LoadRewardsTest, FailuresGoToTheCaller)
{
    RewardState state;
    QString error;
    // No people row: the default row cannot be stored.
    EXPECT_FALSE(LoadRewards(db, "9", state, &error));
    EXPECT_FALSE(error.isEmpty());
    addPerson(5, "Lee");
    exec("INSERT INTO rewards (PersonID, RewardType) VALUES (5, 2)");
    EXPECT_FALSE(LoadRewards(db, "5", state, &error));
    EXPECT_TRUE(error.contains("RewardWeight")) << error.toStdString();
}

TEST(RewardRules, DailyRewardComparesTheShownLoss)
{
    const struct {
        const char* what;
        RewardRule rule;
        const char* loss;
        bool met;
        double rewardLoss;
        const char* text;
    } cases[] = {
        {"exactly the threshold", rule(2, 2), "2.0", true, 2, "You have lost 2 pounds since you last weighed-in!"},
        {"just under", rule(2, 2), "1.9", false, 1.9, nullptr},
        {"one pound", rule(2, 1), "1.0", true, 1, "You have lost 1 pound since you last weighed-in!"},
        {"above one pound", rule(2, 1), "1.5", true, 1.5, "You have lost 1.5 pounds since you last weighed-in!"},
        {"kilograms", rule(2, 0.5, 2), "0.8", true, 0.8, "You have lost 0.8 kg since you last weighed-in!"},
        {"kilograms above one", rule(2, 0.5, 2), "2.5", true, 2.5, "You have lost 2.5 kg since you last weighed-in!"},
        {"sign shown negative", rule(2, 2, 1, -1), "-2.5", true, 2.5,
         "You have lost 2.5 pounds since you last weighed-in!"},
        {"a gain shown positive", rule(2, 2, 1, -1), "3.0", false, -3, nullptr},
        {"a first weigh-in", rule(2, 2), "0", false, 0, nullptr},
    };
    for (const auto& c : cases) {
        const RewardEntry entry{12, "180", QDate(2004, 3, 10)};
        const RewardDecision d = decideReward(c.rule, entry, shownWith({{12, "180"}}, {{12, c.loss}}), std::nullopt);
        EXPECT_EQ(d.met, c.met) << c.what;
        ASSERT_TRUE(d.rewardLoss.has_value()) << c.what;
        EXPECT_DOUBLE_EQ(*d.rewardLoss, c.rewardLoss) << c.what;
        EXPECT_EQ(d.rewardText.has_value(), c.text != nullptr) << c.what;
        if (c.text) {
            EXPECT_EQ(*d.rewardText, c.text) << c.what;
            EXPECT_EQ(d.title, "Daily Reward") << c.what;
        }
    }
}

TEST(RewardRules, WeeklyRewardFindsItsWeekRow)
{
    const struct {
        const char* what;
        int cell;
        ShownCalendar shown;
        std::optional<int> row;
        bool thisWeek;
    } cases[] = {
        {"Saturday of row 2", 14, shownWith({{14, "180"}, {10, "181"}}), 2, true},
        {"Saturday of row 6", 42, shownWith({{42, "180"}}), 6, true},
        {"first weigh-in of a week", 11, shownWith({{11, "180"}}), 1, false},
        {"Sunday after an empty Saturday", 8, shownWith({{8, "180"}, {5, "182"}}), 1, false},
        {"after an earlier weigh-in this week", 11, shownWith({{11, "180"}, {9, "181"}}), std::nullopt, false},
        {"after a weigh-in on Saturday", 9, shownWith({{9, "180"}, {7, "181"}}), std::nullopt, false},
        {"first row before any Saturday", 4, shownWith({{4, "180"}}), std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto week = weeklyRewardRow(c.cell, c.shown);
        EXPECT_EQ(week.has_value(), c.row.has_value()) << c.what;
        if (week && c.row) {
            EXPECT_EQ(week->row, *c.row) << c.what;
            EXPECT_EQ(week->thisWeek, c.thisWeek) << c.what;
        }
    }
}

TEST(RewardRules, WeeklyRewardJudgesTheRowsTotal)
{
    const RewardEntry saturday{14, "180", QDate(2004, 3, 13)};
    const ShownCalendar shown = shownWith({{14, "180"}}, {}, {{1, "0.5"}, {2, "2.5"}});

    RewardDecision d = decideReward(rule(3, 2), saturday, shown, std::nullopt);
    EXPECT_TRUE(d.met);
    EXPECT_EQ(d.title, "Weekly Reward");
    EXPECT_EQ(d.rewardText.value_or(""), "You lost 2.5 pounds this week!");

    // Under the threshold the loss is recorded, and no text is written for a reward not earned.
    d = decideReward(rule(3, 3), saturday, shown, std::nullopt);
    EXPECT_FALSE(d.met);
    EXPECT_FALSE(d.rewardText.has_value());
    EXPECT_EQ(d.rewardLoss.value_or(0), 2.5);

    const RewardEntry monday{9, "180", QDate(2004, 3, 8)};
    d = decideReward(rule(3, 0.5, 2), monday, shownWith({{9, "80"}}, {}, {{1, "0.50"}}), std::nullopt);
    EXPECT_TRUE(d.met);
    EXPECT_EQ(d.rewardText.value_or(""), "You lost 0.5 kg last week!");

    // A shown gain never earns it; with the sign option a shown negative week is a loss.
    d = decideReward(rule(3, 2), saturday, shownWith({{14, "180"}}, {}, {{2, "-2.5"}}), std::nullopt);
    EXPECT_FALSE(d.met);
    EXPECT_FALSE(d.rewardText.has_value());
    d = decideReward(rule(3, 2, 1, -1), saturday, shownWith({{14, "180"}}, {}, {{2, "-2.5"}}), std::nullopt);
    EXPECT_TRUE(d.met);

    // No week row: nothing is recorded.
    d = decideReward(rule(3, 2), RewardEntry{4, "180", {}}, shownWith({{4, "180"}}), std::nullopt);
    EXPECT_FALSE(d.met);
    EXPECT_FALSE(d.rewardLoss.has_value());
    EXPECT_FALSE(d.rewardText.has_value());
}

TEST(RewardRules, PersonalWeightOnlyOnCrossing)
{
    const struct {
        const char* what;
        RewardRule rule;
        const char* weight;
        std::optional<double> lowest;
        bool met;
        const char* text;
    } cases[] = {
        {"crossing", rule(1, 150), "149.5", 151.0, true, "You have made it to 149.5 pounds!"},
        {"reaching exactly", rule(1, 150), "150", 150.5, true, "You have made it to 150 pounds!"},
        {"kilograms", rule(1, 70, 2), "69.8", 70.4, true, "You have made it to 69.8 kg!"},
        {"already there last week", rule(1, 150), "149", 150.0, false, nullptr},
        {"no weight last week", rule(1, 150), "149", std::nullopt, false, nullptr},
        {"still above", rule(1, 150), "150.5", 152.0, false, nullptr},
        {"not a number", rule(1, 150), "abc", 152.0, false, nullptr},
    };
    for (const auto& c : cases) {
        const RewardDecision d =
            decideReward(c.rule, RewardEntry{20, c.weight, QDate(2004, 3, 18)}, shownWith({{20, c.weight}}), c.lowest);
        EXPECT_EQ(d.met, c.met) << c.what;
        EXPECT_FALSE(d.rewardLoss.has_value()) << c.what;
        if (c.met) {
            EXPECT_EQ(d.title, "Personal Reward Weight Reached!") << c.what;
            EXPECT_EQ(d.rewardText.value_or(""), c.text) << c.what;
        }
    }
}

// Every kind of reward after a loss, a gain and no change, under thresholds down to zero and below
// (the options page takes any number): a text is written only for a reward earned, and it states
// exactly the loss the day or week shows.
TEST(RewardRules, NoTextClaimsALossTheDataDoNotShow)
{
    struct Change {
        const char* what;
        double loss;        // stored sign: above zero a loss
        const char* weight; // the weight typed, for the personal rule
        double lowest;      // the lowest weight of the week before, for the personal rule
    };
    const Change changes[] = {
        {"a loss", 2.5, "149", 151.5},
        {"a gain", -14.4, "165.4", 151},
        {"no change", 0, "151", 151},
    };
    const struct {
        const char* what;
        int type;
        const char* text; // the earned text for a 2.5 pound loss
    } kinds[] = {
        {"daily", DailyReward, "You have lost 2.5 pounds since you last weighed-in!"},
        {"weekly", WeeklyReward, "You lost 2.5 pounds last week!"},
        {"personal", PersonalReward, "You have made it to 149 pounds!"},
    };
    for (const auto& kind : kinds) {
        for (const Change& change : changes) {
            for (double threshold : {2.0, 0.0, -20.0}) {
                const std::string what = std::string(kind.what) + ", " + change.what + ", threshold "
                    + std::to_string(threshold);
                for (int lossFactor : {1, -1}) {
                    // Monday 8 March 2004: the week row before ends on Saturday the 6th (cell 7).
                    const QString shownLoss = units::formatGeneral(change.loss * lossFactor);
                    const ShownCalendar shown =
                        shownWith({{9, change.weight}}, {{9, qPrintable(shownLoss)}}, {{1, qPrintable(shownLoss)}});
                    const double personalWeight = kind.type == PersonalReward ? 150 : threshold;
                    const RewardDecision d =
                        decideReward(rule(kind.type, personalWeight, 1, lossFactor),
                                     RewardEntry{9, change.weight, QDate(2004, 3, 8)}, shown, change.lowest);
                    const bool earned = change.loss > 0 && (kind.type == PersonalReward || change.loss >= threshold);
                    EXPECT_EQ(d.met, earned) << what << ", sign " << lossFactor;
                    EXPECT_EQ(d.rewardText.value_or(""), earned ? kind.text : "") << what << ", sign " << lossFactor;
                    if (kind.type != PersonalReward) {
                        EXPECT_DOUBLE_EQ(d.rewardLoss.value_or(99), change.loss) << what << ", sign " << lossFactor;
                    }
                }
            }
        }
    }
}

TEST(RewardRules, NoRewardKindNeverFires)
{
    const ShownCalendar shown = shownWith({{14, "180"}}, {{14, "5.0"}}, {{2, "5.0"}});
    for (int type : {0, 4, -1}) {
        const RewardDecision d = decideReward(rule(type, 0), RewardEntry{14, "180", {}}, shown, 500.0);
        EXPECT_FALSE(d.met) << type;
        EXPECT_FALSE(d.rewardText.has_value()) << type;
    }
}

namespace {

class CheckRewardTest : public CalendarTest {
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        addPerson(1, "Robin", 140);
    }

    // Commits a weight for the test: stores it, then runs the reward test on it.
    bool commit(const QDate& day, const char* weight, const RewardRule& r, bool navButtonPressed = false)
    {
        addWeight(1, day, QString(weight).toDouble());
        const RewardEntry entry{20, weight, day};
        return CheckReward(db, "1", r, entry, shownWith({{20, weight}}, {{20, "0.0"}}), navButtonPressed, state);
    }

    RewardState state;
};

} // namespace

TEST_F(CheckRewardTest, PersonalWeightFiresOnceWhenCrossed)
{
    tests::Responder responder;
    responder.expectWindow<frmReward>([](frmReward& w) {
        EXPECT_EQ(w.windowTitle(), "Personal Reward Weight Reached!");
        EXPECT_EQ(w.lblPersonName->text(), "Robin");
        EXPECT_EQ(w.lblRewardLost->text(), "You have made it to 149.5 pounds!");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    state.RewardMessage = "Yes!";
    addWeight(1, QDate(2004, 3, 10), 152);
    addWeight(1, QDate(2004, 3, 14), 151);
    EXPECT_TRUE(commit(QDate(2004, 3, 17), "149.5", rule(1, 150)));
    EXPECT_EQ(state.RewardText, "You have made it to 149.5 pounds!");
    // The next day's weight under the line does not fire again.
    EXPECT_FALSE(commit(QDate(2004, 3, 18), "149", rule(1, 150)));
    // Nor does a first weigh-in after more than seven days without one.
    EXPECT_FALSE(commit(QDate(2004, 4, 20), "148", rule(1, 147)));
    EXPECT_EQ(responder.records().size(), 1);
}

TEST_F(CheckRewardTest, NavigationButtonsAndClearedWeightsNeverReward)
{
    tests::Responder responder; // any window would fail the test
    addWeight(1, QDate(2004, 3, 10), 152);
    state.RewardText = "before";
    EXPECT_FALSE(commit(QDate(2004, 3, 12), "149", rule(1, 150), true));
    const RewardEntry cleared{20, "", QDate(2004, 3, 13)};
    EXPECT_FALSE(CheckReward(db, "1", rule(2, 0), cleared, shownWith({}, {{20, "5.0"}}), false, state));
    EXPECT_EQ(state.RewardText, "before");
    EXPECT_TRUE(responder.records().isEmpty());
}

// The options page's test shows RewardText as it stands: a week of gain must not leave a text there
// that congratulates on it.
TEST_F(CheckRewardTest, AWeekOfGainLeavesTheLastEarnedTextAlone)
{
    tests::Responder responder;
    state.RewardText = "You lost 3 pounds last week!";
    const RewardEntry monday{9, "212.4", QDate(2004, 3, 8)};
    const ShownCalendar gain = shownWith({{9, "212.4"}}, {{9, "-14.4"}}, {{1, "-14.4"}});
    EXPECT_FALSE(CheckReward(db, "1", rule(3, 0), monday, gain, false, state));
    EXPECT_DOUBLE_EQ(state.RewardLoss, -14.4);
    EXPECT_EQ(state.RewardText, "You lost 3 pounds last week!");
    EXPECT_TRUE(responder.records().isEmpty());
}

TEST_F(CheckRewardTest, AnUnmetTestKeepsTheWindowClosedButRecordsTheLoss)
{
    tests::Responder responder;
    state.RewardText = "before";
    const RewardEntry entry{20, "180", QDate(2004, 3, 18)};
    EXPECT_FALSE(CheckReward(db, "1", rule(2, 2), entry, shownWith({{20, "180"}}, {{20, "1.9"}}), false, state));
    EXPECT_DOUBLE_EQ(state.RewardLoss, 1.9);
    EXPECT_EQ(state.RewardText, "before");
    EXPECT_TRUE(responder.records().isEmpty());
}

// ---- the program's procedures

namespace {

class ProgramRewardsTest : public CalendarTest {
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        addPerson(7, "Dana", 60);
        core::mainState().CurrentPersonID = "7";
        core::options().UomID = 2;
        core::options().LossFactor = -1;
    }
};

} // namespace

TEST_F(ProgramRewardsTest, TheStartUpHookLoadsTheCurrentProfilesRewards)
{
    core::resetPendingHooks();
    installCalendarHooks();
    const QStringList pending = core::pendingHookNames();
    for (const char* name : {"LoadRewards", "LoadNutrientList", "FillSelectedNutrientsArray", "LoadNutritionTargets"})
        EXPECT_FALSE(pending.contains(name)) << name;
    core::pendingHooks().LoadRewards();
    core::resetPendingHooks();
    EXPECT_EQ(rewardState().RewardType, 3);
    EXPECT_EQ(rewardState().RewardWeight, 2);
    EXPECT_EQ(db.scalar("SELECT RewardMessage FROM rewards WHERE PersonID = 7").toString(), message);
}

TEST_F(ProgramRewardsTest, TheWeeklyDefaultInKilogramsWithTheSignTurned)
{
    ASSERT_TRUE(LoadRewards());
    const RewardEntry saturday{21, "80.4", QDate(2004, 3, 20)};
    const ShownCalendar shown = shownWith({{21, "80.4"}}, {{21, "-1.0"}}, {{3, "-2.50"}});

    core::mainState().NavButtonPressed = true;
    {
        tests::Responder responder; // no window
        EXPECT_FALSE(CheckReward(saturday, shown));
    }
    core::mainState().NavButtonPressed = false;
    tests::Responder responder;
    responder.expectWindow<frmReward>(
        [](frmReward& w) {
            EXPECT_EQ(w.windowTitle(), "Weekly Reward");
            EXPECT_EQ(w.lblPersonName->text(), "Dana");
            EXPECT_EQ(w.lblRewardMessage->text(), message);
            EXPECT_EQ(w.lblRewardLost->text(), "You lost 2.5 kg this week!");
        },
        tests::Responder::Finish::Accept);
    EXPECT_TRUE(CheckReward(saturday, shown));
    EXPECT_EQ(rewardState().RewardLoss, 2.5);
    EXPECT_EQ(rewardState().RewardText, "You lost 2.5 kg this week!");
}

// A weight stored while the program closes meets the rule but shows no window to wait on; the
// reward test works again once the close is over (a backup's restart goes on running).
TEST_F(ProgramRewardsTest, NoRewardWhileTheProgramCloses)
{
    ASSERT_TRUE(LoadRewards());
    const RewardEntry saturday{21, "80.4", QDate(2004, 3, 20)};
    const ShownCalendar shown = shownWith({{21, "80.4"}}, {{21, "-1.0"}}, {{3, "-2.50"}});
    {
        const RewardsWithheld closing;
        tests::Responder responder; // any window would fail the test
        EXPECT_FALSE(CheckReward(saturday, shown));
    }
    tests::Responder responder;
    responder.expectWindow<frmReward>([](frmReward&) {}, tests::Responder::Finish::Accept);
    EXPECT_TRUE(CheckReward(saturday, shown));
}

TEST_F(ProgramRewardsTest, TheWindowReadsTheProgramsState)
{
    rewardState().RewardMessage = "Onward";
    rewardState().RewardText = "You have lost 1 kg since you last weighed-in!";
    frmMain1 panel;
    panel.txtLbsLeft->setText("12.4");
    frmReward window;
    EXPECT_EQ(window.lblPersonName->text(), "Dana");
    EXPECT_EQ(window.lblRewardMessage->text(), "Onward");
    EXPECT_EQ(window.lblRewardLost->text(), "You have lost 1 kg since you last weighed-in!");
    EXPECT_EQ(window.lblLbsLeft->text(), "12.4 kg to go!");
}
