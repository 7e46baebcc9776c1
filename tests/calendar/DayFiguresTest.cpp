#include "CalendarFixture.h"

#include "calendar/DayFigures.h"
#include "journal/NutrientLoaders.h"
#include "platform/Clock.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

using namespace calendar;

namespace {

// March 2004 as the calendar shows it: cell 1 is Sunday 29 February, cell 42 Saturday 10 April.
const QDate firstCell(2004, 2, 29);

int cellOf(const QDate& day) { return int(firstCell.daysTo(day)) + 1; }

class DayFiguresTest : public CalendarTest {
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        ASSERT_TRUE(journal::LoadNutrientList(db, model));
        addPerson(1, "Robin");
        addPerson(2, "Kim");
    }

    void addMeal(int person, const QDate& day, const QVariantMap& values, bool planned = false)
    {
        QStringList columns{"PersonID", "RecordID", "ThisDate", "IsPlanned"};
        QVariantList params{person, ++recordId, day, planned};
        for (auto it = values.begin(); it != values.end(); ++it) {
            columns << it.key();
            params << it.value();
        }
        exec(QString("INSERT INTO meals (%1) VALUES (%2)")
                 .arg(columns.join(", "), QStringList(columns.size(), QStringLiteral("?")).join(", ")),
             platform::SqlParams(params));
    }

    void addActivity(int person, const QDate& day, int calories, bool planned = false)
    {
        exec("INSERT INTO activities (PersonID, RecordID, ThisDate, Calories, IsPlanned) VALUES (?, ?, ?, ?, ?)",
             {person, ++recordId, day, calories, planned});
    }

    // A month with gaps: meals on the 3rd and the 10th, exercise on the 3rd and the 5th, planner
    // rows and another profile's rows that never count, and a day outside the cells.
    void writeMonth()
    {
        addMeal(1, QDate(2004, 3, 3), {{"Calories", 500}, {"Fat", 10.5}, {"CalFromFat", 100}, {"Custom1", 1.5}});
        addMeal(1, QDate(2004, 3, 3), {{"Calories", 700.4}, {"Fat", 20.25}, {"CalFromFat", 200}});
        addMeal(1, QDate(2004, 3, 10), {{"Calories", 650.5}, {"Fat", 3}, {"CalFromFat", 27}});
        addMeal(1, QDate(2004, 3, 3), {{"Calories", 9000}, {"Fat", 900}, {"Custom1", 90}}, true);
        addMeal(2, QDate(2004, 3, 3), {{"Calories", 8000}, {"Fat", 800}});
        addMeal(1, QDate(2004, 4, 15), {{"Calories", 7000}, {"Fat", 700}});
        addActivity(1, QDate(2004, 3, 3), 300);
        addActivity(1, QDate(2004, 3, 5), 200);
        addActivity(1, QDate(2004, 3, 5), 150, true);
    }

    DayFigures run(int nutrientId, bool bmr = false, const BmrOnDay& bmrOnDay = {})
    {
        return FillCalendarTotals(db, {"1", firstCell, nutrientId, bmr}, model, bmrOnDay);
    }

    // The cells that show something, by day of the month.
    static QMap<int, QString> shown(const DayFigures& figures)
    {
        QMap<int, QString> days;
        for (int cell = 1; cell <= CalendarCells; ++cell) {
            if (!figures.cells[std::size_t(cell - 1)].isEmpty())
                days.insert(firstCell.addDays(cell - 1).day(), figures.cells[std::size_t(cell - 1)]);
        }
        return days;
    }

    journal::NutrientModel model;
    int recordId = 0;
};

} // namespace

TEST_F(DayFiguresTest, EachFigureForAMonthWithGaps)
{
    writeMonth();
    const struct {
        int nutrientId;
        QMap<int, QString> expected;
    } cases[] = {
        {3, {{3, "30.75 g"}, {10, "3.00 g"}}},
        {1, {{3, "1200 kcal"}, {10, "651 kcal"}}},
        {101, {{3, "300 kcal"}, {5, "200 kcal"}}},
        {23, {{3, "25 %"}, {10, "4 %"}}},
        {28, {{3, "1.50"}, {10, "0.00"}}}, // a custom value has no unit; a day without it counts 0
        // a day with meals only shows the whole calories its cells show, never a raw sum
        {102, {{3, "900 Cal"}, {5, "-200 Cal"}, {10, "651 Cal"}}},
    };
    for (const auto& c : cases) {
        const DayFigures figures = run(c.nutrientId);
        EXPECT_TRUE(figures.ok()) << c.nutrientId << ": " << figures.error.toStdString();
        EXPECT_EQ(shown(figures), c.expected) << c.nutrientId;
    }
}

TEST_F(DayFiguresTest, NetCaloriesSubtractTheRateOfEachDay)
{
    writeMonth();
    QList<QDate> asked;
    // No weight before the 4th: no rate for those days.
    const BmrOnDay bmr = [&](const QDate& day) {
        asked << day;
        return core::BmrResult{day < QDate(2004, 3, 4) ? 0.0 : 1500.5, {}, {}};
    };
    const DayFigures figures = run(102, true, bmr);
    // 651 less the rate 1500.5 taken whole (halves to even): 1500.
    EXPECT_EQ(shown(figures), (QMap<int, QString>{{3, "900 Cal"}, {5, "-1700 Cal"}, {10, "-849 Cal"}}));
    // Every shown day was asked, also those that show nothing.
    EXPECT_EQ(asked.size(), 42);
    EXPECT_EQ(asked.last(), QDate(2004, 4, 10));
}

TEST_F(DayFiguresTest, NetCaloriesBeyondSixteenBits)
{
    addMeal(1, QDate(2004, 3, 20), {{"Calories", 40000}});
    addActivity(1, QDate(2004, 3, 20), 1);
    EXPECT_EQ(run(102).cells[std::size_t(cellOf(QDate(2004, 3, 20)) - 1)], "39999 Cal");
}

TEST_F(DayFiguresTest, SharesOfCalories)
{
    addMeal(1, QDate(2004, 3, 8), {{"Calories", 2000}, {"CalFromFat", 600}, {"CalFromProtein", 500},
                                   {"CalFromCarb", 900}});
    addMeal(1, QDate(2004, 3, 9), {{"Calories", 0}, {"CalFromFat", 0}});
    addMeal(1, QDate(2004, 3, 11), {{"Fat", 2}}); // no calories at all
    EXPECT_EQ(shown(run(23)), (QMap<int, QString>{{8, "30 %"}, {9, "0 %"}, {11, "0 %"}}));
    EXPECT_EQ(shown(run(25)), (QMap<int, QString>{{8, "25 %"}, {9, "0 %"}, {11, "0 %"}}));
    EXPECT_EQ(shown(run(27)), (QMap<int, QString>{{8, "45 %"}, {9, "0 %"}, {11, "0 %"}}));
}

TEST_F(DayFiguresTest, EveryCellIsWrittenEachRun)
{
    writeMonth();
    ASSERT_FALSE(shown(run(3)).isEmpty());
    // April 2004 shows its own day and nothing of March.
    const DayFigures april = FillCalendarTotals(db, {"1", QDate(2004, 3, 28), 3, false}, model, {});
    EXPECT_TRUE(april.ok());
    QStringList expected(CalendarCells, QString());
    expected[int(QDate(2004, 3, 28).daysTo(QDate(2004, 4, 15)))] = "700.00 g";
    EXPECT_EQ(QStringList(april.cells.begin(), april.cells.end()), expected);
    const DayFigures net = FillCalendarTotals(db, {"1", QDate(2004, 5, 2), 102, true}, model,
                                              [](const QDate&) { return core::BmrResult{1400, {}, {}}; });
    for (const QString& cell : net.cells)
        EXPECT_EQ(cell, "");
}

TEST_F(DayFiguresTest, AnUnknownFigureOrAFailedQueryLeavesEveryCellEmpty)
{
    writeMonth();
    for (int id : {0, 36, 100, 103, -1}) {
        const DayFigures figures = run(id);
        EXPECT_FALSE(figures.ok()) << id;
        for (const QString& cell : figures.cells)
            EXPECT_EQ(cell, "") << id;
    }
    // The model's field names never reach SQL: the figure's column comes from the catalogue.
    model.NutrientInfo[3].NutFieldName = "Fat) FROM meals; --";
    EXPECT_EQ(shown(run(3)), (QMap<int, QString>{{3, "30.75 g"}, {10, "3.00 g"}}));
    exec("DROP TABLE activities");
    const DayFigures figures = run(101);
    EXPECT_FALSE(figures.ok());
    EXPECT_EQ(shown(figures), (QMap<int, QString>{}));
}

TEST_F(DayFiguresTest, FillAllDatesEmptiesAndFills)
{
    ASSERT_TRUE(FillAllDates(db, "1", QDate(2004, 1, 30), QDate(2004, 2, 2), true));
    const auto rows = db.query("SELECT ThisIndex, ThisDate, PersonID FROM temp_alldates ORDER BY ThisIndex");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rows.size(), 4);
    EXPECT_EQ(rows->rows[0], (QVariantList{1, QDate(2004, 1, 30), 1}));
    EXPECT_EQ(rows->rows[3], (QVariantList{4, QDate(2004, 2, 2), 1}));
    ASSERT_TRUE(FillAllDates(db, "1", QDate(2004, 1, 30), QDate(2004, 2, 2), false));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM temp_alldates").toInt(), 0);
}

// A chart's span: every day once, in order, across leap days; past the 16-bit counter the days
// that fit stay and the overflow is reported.
TEST_F(DayFiguresTest, FillAllDatesWritesLongSpansDayByDay)
{
    struct Case {
        QDate from;
        QDate to;
        bool filled;
        int rows;
    };
    const Case cases[] = {
        {QDate(2004, 2, 28), QDate(2004, 3, 1), true, 3},
        {QDate(1999, 12, 31), QDate(2019, 12, 31), true, 7306},
        {QDate(1950, 1, 1), QDate(2049, 12, 31), false, 32767},
        {QDate(2004, 3, 2), QDate(2004, 3, 1), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
        QString error;
        EXPECT_EQ(FillAllDates(db, "1", c.from, c.to, true, &error), c.filled);
        EXPECT_EQ(error.isEmpty(), c.filled) << error.toStdString();
        const auto rows = db.query("SELECT ThisIndex, ThisDate FROM temp_alldates ORDER BY ThisIndex");
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->rows.size(), c.rows);
        for (int i = 0; i < c.rows; ++i) {
            if (rows->rows[i] != (QVariantList{i + 1, c.from.addDays(i)})) {
                ADD_FAILURE() << "row " << i << ": " << rows->rows[i].value(1).toString().toStdString();
                break;
            }
        }
    }
}

TEST(NutrientCombo, ListsTheTotalledSelectionsThenTheCalorieFigures)
{
    journal::NutrientModel model;
    model.SelectedNutrients[1] = {1, "Cal", true, "Calories (kcal)"};
    model.SelectedNutrients[2] = {3, "Fat", false, "Total Fat (g)"};
    model.SelectedNutrients[3] = {0, "", true, "None"};
    model.SelectedNutrients[4] = {28, "Steps", true, "Custom 1"};
    model.SelectedNutrients[5] = {16, "Sat", true, "Saturated Fat (g)"};
    QStringList texts;
    for (const NutrientComboEntry& entry : nutrientComboEntries(model))
        texts << entry.text();
    EXPECT_EQ(texts, (QStringList{"1\tCalories Consumed (kcal)", "28\tCustom 1 (Steps)", "16\tSaturated Fat (g)",
                                  "101\tCalories Burned (kcal)", "102\tNet Calories (kcal)"}));
}

TEST_F(DayFiguresTest, TheProgramsProcedureFollowsTheOptions)
{
    writeMonth();
    journal::nutrientModel() = model;
    core::mainState().CurrentPersonID = "1";
    core::options().NutrientID = 3;
    EXPECT_EQ(shown(FillCalendarTotals(firstCell)), (QMap<int, QString>{{3, "30.75 g"}, {10, "3.00 g"}}));

    // The profile's own rate, from its body and its weight on or before each day.
    core::options().NutrientID = 102;
    core::options().NetCaloriesBMR = true;
    core::options().UomID = 2;
    exec("UPDATE people SET GenderID = 1, BirthDate = ?, HeightFeet = 1, HeightInches = 80 WHERE PersonID = 1",
         {QDate(1974, 6, 1)});
    addWeight(1, QDate(2004, 3, 4), 80);
    const double rate = core::bmrFor(80, platform::Clock::today().year() - 1974, 180, 1, 2);
    const auto cal = [&](double eatenLessBurned) {
        return units::formatNumber(eatenLessBurned - double(units::roundToLong(rate)), "General Number") + " Cal";
    };
    EXPECT_EQ(shown(FillCalendarTotals(firstCell)),
              (QMap<int, QString>{{3, "900 Cal"}, {5, cal(-200)}, {10, cal(651)}}));

    // A profile whose rate cannot be worked out shows no net calories at all.
    exec("UPDATE people SET BirthDate = NULL WHERE PersonID = 1");
    const DayFigures figures = FillCalendarTotals(firstCell);
    EXPECT_FALSE(figures.ok());
    EXPECT_EQ(shown(figures), (QMap<int, QString>{}));
}
