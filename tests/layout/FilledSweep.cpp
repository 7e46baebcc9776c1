/*
 * Runs one long walk through the program's windows for each pair of a filled profile and a place
 * (a locale with a main window size). The pair's two indices pick from Fillings and Places; SetUp
 * turns them into a clock day, data file rows, settings and a locale, all before the test body
 * starts the program. The body then goes from the main window through the working windows to the
 * dialogs, handing each to the fit checks of the base fixture. The locale is shared by the whole
 * process, so TearDown puts it back.
 */
#include "LayoutSweep.h"

#include "ProfileGenerator.h"

#include "charts/ChartState.h"
#include "charts/frmGraphs.h"
#include "core/MainDb.h"
#include "core/PendingHooks.h"
#include "journal/JournalWindow.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/SettingsKeys.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/frmMDI.h"
#include "units/NumberText.h"

#include <QLocale>
#include <QRadioButton>
#include <QTest>

using namespace layouttest;

namespace {

// A profile as a user fills it, current on its day: statements on the shipped data file, or a
// generated twenty-year journal.
struct Filling {
    // First half of the test's name. GoogleTest takes only letters, digits and underscores there,
    // and the full names must differ.
    const char* name;
    QDate day;
    // Stored as the current person before the start, so it must be the person the rows are written
    // for: 3 in filledDay, 4 in writeTwentyYears.
    qint64 personId;
    // Called in SetUp, so the texts are built only for the test that runs.
    std::function<QStringList()> statements;
    bool kilograms = false;
    bool twentyYears = false;
};

// Texts as long as a user may type them: 60-character names and long serving descriptions.
const QString LongFood = QStringLiteral("Roasted Salted Mixed Nuts with Dried Cranberries and Dark Cho");
const QString LongRecipe = QStringLiteral("Grandmother's Slow-Cooked Vegetable and Barley Soup with Herb");
const QString LongExercise = QStringLiteral("Cross-Country Skiing, Uphill, Vigorous Effort with a Backpack");
const QString LongLink = QStringLiteral("Weight Management Research Notes and Recipes from the Clinic");
const QString LongServing = QStringLiteral("1 oz, about 23 nuts and a few dried berries (28 g)");

// Makes an SQL string literal by doubling the quotes inside: Grandmother's becomes
// 'Grandmother''s'. The text is copied first because replace changes the string it is called on.
QString quoted(const QString& text) { return QLatin1Char('\'') + QString(text).replace('\'', "''") + QLatin1Char('\''); }

// The long names (or the large values) on the sweep's day: foods, a recipe, an exercise, a link,
// a day's meals, exercises, water and measurements.
QStringList filledDay(const QString& day, double servings, int calories)
{
    const QString food = quoted(LongFood);
    // The rows hang together by ID: recipe 900010 holds two servings of food 900001, its serving
    // row 900011 names the recipe in Amount, and the day's meals use 900001 and 900011. Each arg
    // call fills the lowest placeholder left, so the order of the calls must follow the numbers; a
    // number used twice, such as %3, is filled in both places. The exercise gets half the calories
    // in whole numbers: 408 gives 204, 12345 gives 6172.
    return {
        QStringLiteral("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Carbs, Fat, Protein, "
                       "RecordTypeID) VALUES (900001, %1, 1, %2, %3, 6, 14, 6, 2), "
                       "(900010, %4, 24, '4', NULL, NULL, NULL, NULL, 0), "
                       "(900011, %5, 24, '900010', %3, 40, 5, 9, 3), "
                       "(900002, '1 oz, about 23 nuts (28 g)', 1, '1 oz, about 23 nuts (28 g)', 163, 6, 14, 6, 2)")
            .arg(food, quoted(LongServing))
            .arg(calories)
            .arg(quoted(LongRecipe), quoted(LongRecipe + QStringLiteral(" (1 Serv)"))),
        "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (900010, 900001, 2)",
        QStringLiteral("INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
                       "VALUES (900001, %1, 60, 612, 2)")
            .arg(quoted(LongExercise)),
        QStringLiteral("INSERT INTO links (LinkID, Description, Address, Rank) VALUES (900001, %1, "
                       "'https://www.example.org/weight-management/research-notes-and-recipes', 0)")
            .arg(quoted(LongLink)),
        QStringLiteral("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, Carbs, "
                       "Fat, Protein, Notes) VALUES "
                       "(3, 1, '%1', 1, 900001, %2, %3, 613.5, 1414.25, 606.75, %4), "
                       "(3, 2, '%1', 7, 900011, %2, %3, 4040.5, 505.25, 909.75, NULL), "
                       "(3, 3, date('%1', '-1 day'), 3, 900002, %2, %3, 6, 14, 6, NULL)")
            .arg(day)
            .arg(servings)
            .arg(calories)
            .arg(quoted(LongFood + QStringLiteral(" with a note as long as the food's own name"))),
        QStringLiteral("INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Amount, Pace, "
                       "Calories) VALUES (3, 1, '%1', 900001, 1440, '26.2 miles', '4.5 mph', %2)")
            .arg(day)
            .arg(calories / 2),
        QStringLiteral("INSERT INTO other_daily_data (PersonID, RecordID, ThisDate, WaterConsumed) VALUES "
                       "(3, 1, '%1', 12)")
            .arg(day),
        QStringLiteral("INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist, Hips, Biceps, Forearm, "
                       "Thigh, Calf, BodyFat) VALUES (3, 1, date('%1', '-14 day'), 140.5, 136.25, 142, 112.5, 110, "
                       "124.5, 115, 34.5), (3, 2, '%1', 139.75, 135.5, 141.25, 112.25, 109.75, 124, 114.75, 33.75)")
            .arg(day),
        QStringLiteral("UPDATE rewards SET RewardType = 1, RewardWeight = 1, RewardMessage = %1 WHERE PersonID = 3")
            .arg(quoted(QStringLiteral("Great job! You're one step closer to your goal, keep going and "
                                       "treat yourself to something you enjoy."))),
    };
}

// Stands above Fillings, which copies it: objects at this level are built in the order they are
// written.
const QDate SweepDay(2024, 12, 16);

// A test finds its filling by its position here. A new entry adds one test for each of the four
// places without a change further down.
const QList<Filling> Fillings = {
    {"sample", QDate(2026, 6, 15), -2, [] { return QStringList(); }},
    {"long_names", SweepDay, 3, [] { return filledDay(SweepDay.toString(Qt::ISODate), 2.5, 408); }},
    {"large_values_kg", SweepDay, 3,
     [] {
         // The multiplication comes before the new row in the list, so 1777.5 is meant to stay as
         // written; the other way round it would become 17775.
         return filledDay(SweepDay.toString(Qt::ISODate), 125.25, 12345)
                << "UPDATE weight_loss SET ThisWeight = ThisWeight * 10 WHERE PersonID = 3"
                << "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES "
                   "(3, '2024-12-16', 1777.5, 7.5)";
     },
     true},
    {"twenty_years", QDate(2025, 12, 31), 4, [] { return QStringList(); }, false, true},
};

struct Place {
    const char* name;
    QLocale locale;
    QSize size; // empty: the main window's default
};

// en_US, and a locale whose short dates are longer ("2024. 12. 16.") and month names too.
const QList<Place> Places = {
    {"en_US_default", QLocale(QLocale::English, QLocale::UnitedStates), {}},
    {"en_US_1000x700", QLocale(QLocale::English, QLocale::UnitedStates), {1000, 700}},
    {"hu_HU_default", QLocale(QLocale::Hungarian, QLocale::Hungary), {}},
    {"hu_HU_1000x700", QLocale(QLocale::Hungarian, QLocale::Hungary), {1000, 700}},
};

// The first number of the parameter is an index into Fillings, the second an index into Places.
class FilledSweep : public LayoutSweep, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    const Filling& filling() const { return Fillings[std::get<0>(GetParam())]; }
    const Place& place() const { return Places[std::get<1>(GetParam())]; }

    // Everything here is in place before the test body calls startProgram. GoogleTest skips the
    // body when an ASSERT fails during SetUp, also one inside writeTwentyYears, but still runs
    // TearDown.
    void SetUp() override
    {
        LayoutSweep::SetUp();
        charts::resetChartState();
        // A fixed day and time keep the dates shown the same on every run; the test checks the day
        // once the program is up.
        clock->set(QDateTime(filling().day, QTime(9, 30)));
        changeDataFile(filling().statements());
        if (filling().twentyYears)
            writeTwentyYears();
        store(platform::keys::PersonID, QString::number(filling().personId));
        if (filling().kilograms)
            store(platform::keys::UomID, QStringLiteral("2"));
        // Every point's value written beside it, the first and last at the plot's edges.
        for (int chart = 1; chart <= 4; ++chart)
            store(qPrintable(platform::keys::chartOption(platform::keys::ShowDataLabels, chart)), QStringLiteral("-1"));
        units::setLocale(place().locale);
    }
    void TearDown() override
    {
        // Without this the tests that follow in the same process would format in this one's
        // locale, Hungarian for half of the places.
        units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        LayoutSweep::TearDown();
    }

    static void writeTwentyYears()
    {
        bench::ProfileSpec spec;
        // Must equal the personId of the twenty_years filling, or the program would open on a
        // person without this journal.
        spec.personId = 4;
        spec.ownFoods = 40;
        spec.recipes = 10;
        spec.measurementDays = 14;
        platform::Database db;
        ASSERT_TRUE(db.open(core::mainDbFile()).ok());
        QString error;
        ASSERT_TRUE(bench::writeProfile(db, spec, &error).has_value()) << qPrintable(error);
        db.close();
    }

    // Checks the whole main window, not just the window returned. A failed ASSERT leaves only this
    // helper, so the walk goes on to the next window.
    void judgeWorkingWindow(const QString& name)
    {
        SCOPED_TRACE(name.toStdString());
        ASSERT_NE(showWorkingWindow(name), nullptr);
        expectFits(mdi);
    }

    // Judges the journal twice, first as it opens and then with all dates. The second trace adds
    // to the first, so a failure in the second pass shows both "journal" and "all dates".
    void judgeJournalViews()
    {
        SCOPED_TRACE("journal");
        auto* journal = dynamic_cast<journal::JournalWindow*>(showWorkingWindow(shell::JournalName));
        ASSERT_NE(journal, nullptr);
        expectFits(mdi);
        SCOPED_TRACE("all dates");
        journal->optViewAll->click();
        expectFits(mdi);
        // Back to the single day, since later steps of the same test open the journal again.
        journal->optViewSingle->click();
        settle();
    }
};

} // namespace

// Every window the user reaches with a profile in use, judged as the sweep judges the empty ones
// and, on top, every shown cell, drop-down list and long box text.
TEST_P(FilledSweep, EveryWindow)
{
    ASSERT_NE(startProgram(), nullptr);
    // The profile's own day, whatever the machine's: the month it opens on holds its figures.
    ASSERT_EQ(platform::Clock::today(), filling().day);
    if (!place().size.isEmpty()) {
        // Resized before the first check, so that the main window and the working windows are
        // judged at this size from the start.
        mdi->setGeometry(QRect(QPoint(0, 0), place().size));
        settle();
    }
    expectFits(mdi);
    judgeJournalViews();
    judgeWorkingWindow(shell::PlannerName);
    judgeWorkingWindow(shell::ChartsName);
    judgeWorkingWindow(shell::LinksName);
    {
        // The braces end the trace with its step; without them the later failures would carry this
        // label too.
        SCOPED_TRACE("chart properties");
        auto* charts = qobject_cast<charts::frmGraphs*>(showWorkingWindow(shell::ChartsName));
        ASSERT_NE(charts, nullptr);
        expectChartPropertiesFit(*charts);
    }
    {
        SCOPED_TRACE("food picker");
        QWidget* journal = showWorkingWindow(shell::JournalName);
        ASSERT_NE(journal, nullptr);
        expectFoodPickerFits(journal);
    }
    {
        SCOPED_TRACE("quick journal");
        ASSERT_NE(showWorkingWindow(shell::CalendarName), nullptr);
        // on the day that holds the long names and the large values
        expectQuickJournalFits(filling().day);
    }
    auto& hooks = core::pendingHooks();
    // The options hook takes a page besides the owner, so a lambda fixes it at -1; the other hooks
    // take the owner alone and are passed as they are.
    expectEachFits({
        {"options", [&hooks](QWidget* owner) { return hooks.NewOptionsWindow(owner, -1); }},
        {"foods", hooks.NewFoodsWindow},
        {"recipes", hooks.NewRecipesWindow},
        {"exercises", hooks.NewExercisesWindow},
        {"links setup", hooks.NewLinksSetupWindow},
    });
}

// Range leaves out its end, so each list gives the indices 0 to 3, and Combine makes 16 tests of
// them.
INSTANTIATE_TEST_SUITE_P(Profiles, FilledSweep,
                         ::testing::Combine(::testing::Range(0, int(Fillings.size())),
                                            ::testing::Range(0, int(Places.size()))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // Filling 1 with place 2 reads long_names_hu_HU_default.
                             return std::string(Fillings[std::get<0>(info.param)].name) + "_"
                                    + Places[std::get<1>(info.param)].name;
                         });
