// What the calendar shows when it loads and when it changes month.
#include "CalendarWindowFixture.h"

#include "calendar/DayFigures.h"
#include "journal/NutrientModel.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"

#include <QCheckBox>
#include <QComboBox>

TEST_F(CalendarWindowTest, LoadShowsTodayAsTheActiveDay)
{
    openCalendar();
    EXPECT_EQ(window->txtMonth->text(), "March, 2026");
    EXPECT_EQ(window->txtCurrentDate->date(), march(10));
    EXPECT_EQ(window->txtCurrentDate->text(), "3/10/2026");
    EXPECT_EQ(window->txtCurrentIndex->text(), QString::number(cellOf(march(10))));
    EXPECT_EQ(core::mainState().ActiveDate, march(10));
    EXPECT_FALSE(core::mainState().NavButtonPressed);
    // The activation put the focus into the active cell, which is highlighted.
    EXPECT_EQ(QApplication::focusWidget(), box(march(10)));
    const int cell = cellOf(march(10));
    EXPECT_EQ(back(window->lblGrid[cell]), units::toQColor(ProfileColor));
    EXPECT_TRUE(window->txtDateGrid[cell]->font().bold());
    EXPECT_FALSE(window->txtDateGrid[cell + 1]->font().bold());
    EXPECT_EQ(back(window->lblDay[1]), units::toQColor(ProfileColor));
}

TEST_F(CalendarWindowTest, WithoutOpenTodayTheDayAfterTheLastWeightIsActive)
{
    core::options().OpenToday = false;
    addWeight(QDate(2026, 2, 18), 181, 0);
    addWeight(QDate(2026, 2, 20), 180, 1);
    core::mainState().LastWeightDate = QDate(2026, 2, 20);
    openCalendar();
    EXPECT_EQ(window->txtMonth->text(), "February, 2026");
    EXPECT_EQ(window->txtCurrentDate->date(), QDate(2026, 2, 21));
}

// The same with the last weight in this month: the month is filled before the day is looked for.
TEST_F(CalendarWindowTest, WithoutOpenTodayTheDayAfterThisMonthsLastWeightIsActive)
{
    core::options().OpenToday = false;
    addWeight(march(3), 181, 0);
    addWeight(march(5), 180, 1);
    core::mainState().LastWeightDate = march(5);
    openCalendar();
    EXPECT_EQ(window->txtMonth->text(), "March, 2026");
    EXPECT_EQ(window->txtCurrentDate->date(), march(6));
    EXPECT_EQ(box(march(5))->text(), "180");
}

TEST_F(CalendarWindowTest, ActiveDateFromAnotherWindowIsKept)
{
    addWeight(QDate(2025, 11, 3), 181, 0);
    core::mainState().LastWeightDate = QDate(2025, 11, 3);
    core::mainState().ActiveDate = QDate(2025, 11, 14);
    openCalendar();
    EXPECT_EQ(window->txtMonth->text(), "November, 2025");
    EXPECT_EQ(window->txtCurrentDate->date(), QDate(2025, 11, 14));
}

TEST_F(CalendarWindowTest, WeightsOfTheShownDaysAreLoadedWithTheirLosses)
{
    core::options().ShowLoss = true;
    addWeight(QDate(2026, 4, 2), 175, 1.5); // a day of the next month, shown in grey
    addWeight(march(3), 180, 0);
    addWeight(march(5), 178.75, 1.25);
    addWeight(QDate(2026, 4, 20), 170, 5); // beyond the grid
    openCalendar();
    EXPECT_EQ(box(march(3))->text(), "180");
    EXPECT_EQ(box(march(5))->text(), "178.75");
    EXPECT_EQ(loss(march(3))->text(), "0.0");
    EXPECT_EQ(loss(march(5))->text(), "1.3");
    EXPECT_EQ(box(QDate(2026, 4, 2))->text(), "175");
    EXPECT_FALSE(box(QDate(2026, 4, 2))->isEnabled());
    EXPECT_EQ(loss(QDate(2026, 4, 2))->text(), "1.5");
    EXPECT_TRUE(box(march(4))->text().isEmpty());
    EXPECT_FALSE(loss(march(3))->isHidden());
}

TEST_F(CalendarWindowTest, NegativeFactorShowsStoredLossesNegated)
{
    core::options().LossFactor = -1;
    addWeight(march(5), 178.5, 1.5);
    openCalendar();
    EXPECT_EQ(loss(march(5))->text(), "-1.5");
}

TEST_F(CalendarWindowTest, WeeklyAndMonthlyTotalsWithColours)
{
    core::options().ShowLoss = true;
    addWeight(march(1), 181, 0);
    addWeight(march(3), 180, 1);
    addWeight(march(9), 181.5, -1.5);
    addWeight(march(31), 180, 1.5);
    addWeight(QDate(2026, 4, 2), 178, 2); // row 5, a day of April
    openCalendar();
    EXPECT_EQ(window->txtTotal[1]->text(), "1.0");
    EXPECT_EQ(textColor(window->txtTotal[1]), units::toQColor(0x8000));
    EXPECT_EQ(window->txtTotal[2]->text(), "-1.5");
    EXPECT_EQ(textColor(window->txtTotal[2]), units::toQColor(0xFF));
    EXPECT_EQ(window->txtTotal[3]->text(), "0.0");
    EXPECT_EQ(textColor(window->txtTotal[3]), units::toQColor(0));
    EXPECT_EQ(window->txtTotal[5]->text(), "3.5"); // April's day counts in its row
    EXPECT_EQ(window->txtTotalMonth->text(), "1.0");  // but not in March
    EXPECT_EQ(textColor(loss(march(9))), units::toQColor(0xFF));
    EXPECT_EQ(textColor(loss(march(3))), units::toQColor(0x8000));
    EXPECT_EQ(textColor(loss(march(1))), units::toQColor(0));
}

TEST_F(CalendarWindowTest, ColourCodingOffLeavesEverythingBlack)
{
    core::options().ShowLoss = true;
    core::options().ColorCoding = false;
    addWeight(march(3), 180, 1);
    addWeight(march(9), 181.5, -1.5);
    openCalendar();
    EXPECT_EQ(textColor(window->txtTotal[1]), units::toQColor(0));
    EXPECT_EQ(textColor(window->txtTotal[2]), units::toQColor(0));
    EXPECT_EQ(textColor(window->txtTotalMonth), units::toQColor(0));
    EXPECT_EQ(textColor(loss(march(3))), units::toQColor(0));
    EXPECT_EQ(textColor(loss(march(9))), units::toQColor(0));
}

TEST_F(CalendarWindowTest, ShortFebruaryHidesTheSixthRow)
{
    openCalendar();
    window->GotoCalendarDate(15, 2, 2015);
    EXPECT_EQ(window->txtMonth->text(), "February, 2015");
    for (int cell = 29; cell <= 35; ++cell) {
        EXPECT_FALSE(window->txtData[cell]->isEnabled()) << cell;
        EXPECT_EQ(back(window->lblGrid[cell]), units::toQColor(units::systemColorValue(units::SystemColor::ButtonFace)));
    }
    for (int cell = 36; cell <= 42; ++cell)
        EXPECT_TRUE(window->lblGrid[cell]->isHidden()) << cell;
    EXPECT_TRUE(window->txtTotal[6]->isHidden());
    EXPECT_TRUE(window->lblTotal[6]->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), box(QDate(2015, 2, 15)));
    EXPECT_EQ(window->txtCurrentDate->date(), QDate(2015, 2, 15));
}

TEST_F(CalendarWindowTest, LongMonthFromSaturdayKeepsTheSixthRow)
{
    openCalendar();
    window->GotoCalendarDate(1, 1, 2022);
    EXPECT_EQ(window->txtDateGrid[36]->text(), "30");
    EXPECT_FALSE(window->lblGrid[36]->isHidden());
    EXPECT_TRUE(window->txtData[36]->isEnabled());
    EXPECT_TRUE(window->txtData[37]->isEnabled());
    EXPECT_FALSE(window->txtData[38]->isEnabled());
    EXPECT_FALSE(window->txtTotal[6]->isHidden());
    EXPECT_FALSE(window->txtData[6]->isEnabled()); // 31 December
    EXPECT_EQ(window->txtCurrentDate->date(), QDate(2022, 1, 1));
}

TEST_F(CalendarWindowTest, LossCheckBoxShowsLossesAndIsStored)
{
    addWeight(march(3), 180, 1);
    openCalendar();
    window->resize(units::twipsToPx(9600, 5520));
    ASSERT_FALSE(window->chkShowLoss->isHidden());
    EXPECT_TRUE(loss(march(3))->isHidden());
    QTest::mouseClick(window->chkShowLoss, Qt::LeftButton);
    EXPECT_TRUE(core::options().ShowLoss);
    EXPECT_FALSE(loss(march(3))->isHidden());
    EXPECT_EQ(textColor(loss(march(3))), units::toQColor(0x8000));
    const QString key = QString::fromLatin1(platform::keys::ProgramKey);
    EXPECT_EQ(platform::Settings::read(key, QStringLiteral("ShowLoss")), "-1");
    QTest::mouseClick(window->chkShowLoss, Qt::LeftButton);
    EXPECT_TRUE(loss(march(3))->isHidden());
    EXPECT_EQ(platform::Settings::read(key, QStringLiteral("ShowLoss")), "0");
}

TEST_F(CalendarWindowTest, LossCheckBoxNeedsAWideWindow)
{
    openCalendar();
    EXPECT_TRUE(window->chkShowLoss->isHidden()); // the design's 8085 twips
    window->resize(units::twipsToPx(9450, 5520));
    EXPECT_FALSE(window->chkShowLoss->isHidden());
}

TEST_F(CalendarWindowTest, DayFiguresComeFromTheJournal)
{
    core::options().ShowCalories = true;
    core::options().NetCaloriesBMR = false;
    ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO meals (PersonID, RecordID, ThisDate, Calories, IsPlanned) "
                                            "VALUES (1, 1, ?, 1850, 0)"),
                             {march(4)}));
    openCalendar();
    EXPECT_EQ(window->txtCalories[cellOf(march(4))]->text(), "1850 Cal");
    EXPECT_FALSE(window->txtCalories[cellOf(march(4))]->isHidden());
    EXPECT_EQ(window->txtCalories[cellOf(march(5))]->text(), "");
    // Showing the month reads the journal and writes nothing to the data file.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM main.temp_alldates WHERE PersonID = 1")).toInt(), 0);
    // The figure list ends with the two calorie figures; net calories is chosen.
    ASSERT_GE(window->cboNutrientID->count(), 2);
    EXPECT_EQ(window->cboNutrientID->itemText(window->cboNutrientID->count() - 2), "Calories Burned (kcal)");
    EXPECT_EQ(window->cboNutrientID->currentText(), "Net Calories (kcal)");
}

// The window shown again keeps its figure list only while the nutrients totalled are the same:
// a list of another length, and one of the same length naming another nutrient, are both new.
TEST_F(CalendarWindowTest, ReloadListsTheFiguresTotalledNow)
{
    journal::NutrientModel& model = journal::nutrientModel();
    const journal::NutrientModel before = model;
    openCalendar();
    auto listed = [this] {
        QStringList texts;
        for (int k = 0; k < window->cboNutrientID->count(); ++k)
            texts << QString::number(window->cboNutrientID->itemData(k).toInt()) + QLatin1Char(' ')
                    + window->cboNutrientID->itemText(k);
        return texts;
    };
    auto expected = [&model] {
        QStringList texts;
        for (const calendar::NutrientComboEntry& entry : calendar::nutrientComboEntries(model))
            texts << QString::number(entry.NutrientID) + QLatin1Char(' ') + entry.NutDescription;
        return texts;
    };
    const QStringList first = listed();
    ASSERT_EQ(first, expected());
    struct Case {
        int nutrientId;
        const char* shown;
    };
    for (const Case& c : {Case{1, "Calories (kcal)"}, Case{3, "Protein (g)"}}) {
        SCOPED_TRACE(c.shown);
        model.SelectedNutrients[1] = {c.nutrientId, QStringLiteral("Short"), true, QString::fromLatin1(c.shown)};
        window->Reload();
        EXPECT_EQ(listed(), expected());
        EXPECT_NE(listed(), first);
    }
    model = before;
    window->Reload();
    EXPECT_EQ(listed(), first);
    EXPECT_EQ(window->cboNutrientID->currentText(), "Net Calories (kcal)");
}
