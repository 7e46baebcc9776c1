/*
 * Drives the real charts window on a copy of the sample data and checks what it shows, asks and
 * prints. A test first arranges rows, options, hooks and expected message boxes, because
 * openCharts creates, shows and activates the window in one go and the first drawing happens
 * inside it. After that it clicks, types into the date lists or calls the chart functions, and
 * reads the result from the chart models, labels and global chart state. Profiles -1 and -2 are
 * the samples; person 7 is added by tests that need a sparse history.
 */
#include "ChartWindowsFixture.h"

#include "charts/ChartMenu.h"
#include "charts/ChartsHooks.h"
#include "charts/NRGraph.h"
#include "charts/RedrawChart.h"
#include "charts/frmGraphs.h"
#include "charts/frmGraphsZoomBMI.h"
#include "core/Meter.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DropDown.h"
#include "platform/Modal.h"
#include "platform/PrintCapture.h"
#include "profiles/frmSetup.h"
#include "support/DataFileTest.h"
#include "support/Responder.h"
#include "support/ScopedLocale.h"
#include "support/TextFit.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Twips.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <iostream>

using charts::frmGraphs;
using charts::NRGraph;

namespace {

class ChartsWindowTest : public ChartWindowsTest {};

TEST_F(ChartsWindowTest, ASampleProfileShowsEveryChartOverItsWholeHistory)
{
    // Every number below comes from the journal of sample profile -1, so a change to the shipped
    // data file changes them too.
    openCharts("-1");
    ASSERT_TRUE(charts::chartState().GraphsDrawn);
    EXPECT_EQ(window->windowTitle(), "View Your Progress Graphically...");

    // Chart 1: fourteen weeks after the start column, the week list written for the week lists.
    NRGraph* weekly = window->gphGraph(1);
    EXPECT_EQ(columns(weekly), 15);
    EXPECT_EQ(label(weekly, 0), "");
    EXPECT_EQ(label(weekly, 1), "5/31/2026");
    // Column 0 is the start column, so column 2 is the second week. The loss is a difference of
    // weights and carries binary rounding, hence the tolerance.
    EXPECT_NEAR(value(weekly, 2), 2.6, 1e-9);
    EXPECT_EQ(db.scalar("SELECT Count(*) FROM temp_graph1").toInt(), 14);
    EXPECT_EQ(window->cboBegDates[1]->text(), "5/31/2026");
    EXPECT_EQ(window->cboEndDates[1]->text(), "8/30/2026");
    EXPECT_EQ(window->cboBegDates[1]->rowCount(), 14);

    // Chart 2: 71 weigh-ins against the goal of 195 from the summary panel.
    NRGraph* daily = window->gphGraph(2);
    EXPECT_EQ(columns(daily), 71);
    // Row 0 holds the labels, row 1 the weights and row 2 the goal, repeated along the chart as a
    // second line.
    EXPECT_EQ(daily->model().Data.rowCount(), 3);
    EXPECT_DOUBLE_EQ(daily->model().Data.at(2, 0).toDouble(), 195);
    EXPECT_EQ(window->pnlTarget(2)->text(), "[Goal = 195]");
    EXPECT_FALSE(window->pnlTarget(2)->isHidden());
    EXPECT_EQ(window->cboBegDates[2]->text(), "6/1/2026");
    EXPECT_EQ(window->cboEndDates[2]->text(), "8/31/2026");
    // The first drawing leaves a margin of 5 around the data and the goal: the highest weight
    // 233.3 gives 238.3, and the goal 195, which lies below the weights, gives 190.
    EXPECT_DOUBLE_EQ(daily->HighScale(), 233.3 + 5);
    EXPECT_DOUBLE_EQ(daily->LowScale(), 195 - 5);

    // Chart 3: net calories, every day of the journal that has meals or exercise (two of the 92
    // days have neither); no target for net calories.
    EXPECT_EQ(window->lblGraphTitle3[1]->text(), "Net Calories by Day");
    // June to August has 30 + 31 + 31 = 92 days, and two without entries leave 90 columns.
    EXPECT_EQ(columns(window->gphGraph(3)), 90);
    EXPECT_TRUE(window->pnlTarget(3)->isHidden());
    EXPECT_EQ(window->cboNutrientID->text(), "Net Calories (kcal)");

    // Chart 4: the chest, the option's default.
    EXPECT_TRUE(window->optBodyTypes[0]->isChecked());
    EXPECT_EQ(columns(window->gphGraph(4)), 8);
    EXPECT_DOUBLE_EQ(value(window->gphGraph(4), 0), 46.5);

    for (int chart = 1; chart <= 4; ++chart) {
        EXPECT_TRUE(window->pnlNoData[chart]->isHidden()) << chart;
        EXPECT_TRUE(window->cmdRedraw[chart]->isEnabled()) << chart;
        EXPECT_EQ(window->gphGraph(chart)->ChartNumber(), QString::number(chart));
        EXPECT_EQ(window->gphGraph(chart)->BackColor(), 0xC0C0C0u);
        EXPECT_TRUE(window->gphGraph(chart)->GridLines());
        EXPECT_FALSE(window->gphGraph(chart)->DataLabels());
    }
    // Errors inside the window may end up in the log and nowhere else, so an empty log is checked
    // as well as the visible result.
    EXPECT_TRUE(errorLogLines().isEmpty()) << errorLogLines().join('\n').toStdString();
}

TEST_F(ChartsWindowTest, ASecondActivationReadsNothing)
{
    openCharts("-2");
    // The rows go after the first drawing. Were the second activation to query again, chart 4
    // would lose its 8 columns and show its notice.
    exec("DELETE FROM measurements WHERE PersonID = -2");
    window->Form_Activate();
    EXPECT_EQ(columns(window->gphGraph(4)), 8);
    EXPECT_TRUE(window->pnlNoData[4]->isHidden());
}

// Drawing every chart shows its progress once it has run past the meter delay, to the end, and
// closes it; a quick drawing shows none (a delay of 0 stands for a long-kept profile).
TEST_F(ChartsWindowTest, DrawingTheChartsShowsItsProgressOnlyOnceItTakesLonger)
{
    struct Case {
        qint64 delayMs;
        int shown;
    };
    for (const Case& c : {Case{core::DefaultMeterDelayMs, 0}, Case{0, 1}}) {
        // Cleared so that the second pass begins, like the first, with charts that count as not
        // yet drawn.
        charts::chartState().GraphsDrawn = false;
        core::setMeterDelay(c.delayMs);
        // The watch must exist before the window opens, since the meter appears and closes within
        // openCharts.
        testsupport::MeterWatch watch;
        openCharts("-1");
        // The delay is a global setting, so it goes back to its default before the checks, where a
        // failed assertion could leave the test.
        core::setMeterDelay(core::DefaultMeterDelayMs);
        EXPECT_TRUE(charts::chartState().GraphsDrawn) << c.delayMs;
        EXPECT_EQ(watch.shown, c.shown) << c.delayMs;
        EXPECT_EQ(core::meterWindow(), nullptr);
        if (c.shown) {
            ASSERT_FALSE(watch.percents.isEmpty());
            EXPECT_DOUBLE_EQ(watch.percents.last(), 100.0);
        }
        // The old window goes before openCharts builds the next one; assigning the new pointer
        // alone would have both alive for a moment.
        window.reset();
    }
}

TEST_F(ChartsWindowTest, WithoutAnyWeightTheWindowOffersTheCalendar)
{
    addPerson(7);
    QStringList shown;
    // The hook stands in for opening the calendar and records the form's name. It holds a
    // reference to a local list, which is why TearDown has to drop the hooks.
    core::pendingHooks().ShowForm = [&](const QString& name) { shown << name; };
    tests::Responder responder;
    // The answer is queued first because the box comes up during activation, inside openCharts,
    // and would otherwise find no reply.
    responder.expectBox("Graphing Unavailable", platform::Answer::Yes);
    openCharts("7");
    EXPECT_EQ(shown, QStringList{"frmData"});
    ASSERT_EQ(responder.records().size(), 1);
    EXPECT_EQ(responder.records()[0].text, "To use this feature, you need to have at least one weight recorded in the "
                                            "Data Calendar.  Would you like to do this now?");
    EXPECT_EQ(responder.records()[0].icon, platform::Icon::Question);
    EXPECT_EQ(responder.records()[0].buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(responder.records()[0].hasHelp);
    // The flag stays false, as no chart was drawn while the user was sent to enter a weight.
    EXPECT_FALSE(charts::chartState().GraphsDrawn);
}

TEST_F(ChartsWindowTest, NoLeavesTheWindowInertForGood)
{
    addPerson(7);
    tests::Responder responder;
    responder.expectBox("Graphing Unavailable", platform::Answer::No);
    openCharts("7");
    // One control of each kind stands for the rest: the scrolling pane, a chart's button and the
    // nutrient list.
    EXPECT_FALSE(window->SSScroll1->isEnabled());
    EXPECT_FALSE(window->cmdRedraw[1]->isEnabled());
    EXPECT_FALSE(window->cboNutrientID->isEnabled());
    // A later activation asks nothing.
    window->Form_Activate();
    // The count is still the one box from opening, so the second activation did not ask again.
    EXPECT_EQ(responder.records().size(), 1);
}

TEST_F(ChartsWindowTest, OneWeighinDateIsNotEnoughForTheWeightCharts)
{
    addPerson(7);
    // One weigh-in passes the check for any weight at all, so no box appears, but a line needs two
    // points. The two days of meals are just enough for chart 3.
    addWeight(7, QDate(2026, 3, 2), 180);
    addMeal(7, QDate(2026, 3, 2), 1800);
    addMeal(7, QDate(2026, 3, 3), 1900);
    openCharts("7");
    const QString text = "- Not Enough Data Yet to View this Chart -\r\n\r\nYou need at least two weight loss entries "
                         "in the Calendar before this chart can be viewed.  For a demonstration of the charts, please "
                         "load one of the sample profiles from the &Profiles menu.";
    for (int chart : {1, 2}) {
        EXPECT_FALSE(window->pnlNoData[chart]->isHidden()) << chart;
        EXPECT_EQ(window->pnlNoData[chart]->text(), text);
        EXPECT_FALSE(window->cmdRedraw[chart]->isEnabled());
        EXPECT_FALSE(window->cmdPrint[chart]->isEnabled());
        EXPECT_FALSE(window->cmdZoom[chart]->isEnabled());
    }
    // Chart 3 has two days of meals; chart 4 has no measurements.
    EXPECT_TRUE(window->pnlNoData[3]->isHidden());
    EXPECT_TRUE(window->cmdRedraw[3]->isEnabled());
    EXPECT_EQ(columns(window->gphGraph(3)), 2);
    EXPECT_FALSE(window->pnlNoData[4]->isHidden());
    EXPECT_TRUE(window->pnlNoData[4]->text().contains("You need at least two Body Measurements entries"));
    // The drawing counts as done even though three of the four charts show a notice in place of a
    // line.
    EXPECT_TRUE(charts::chartState().GraphsDrawn);
}

TEST_F(ChartsWindowTest, EveryNoticeShowsAllItsLines)
{
    addPerson(7);
    // A single weigh-in and nothing else leaves each of the four charts short of data, so all four
    // notices can be measured in one window.
    addWeight(7, QDate(2026, 3, 2), 180);
    openCharts("7");
    for (int chart = 1; chart <= 4; ++chart) {
        ASSERT_FALSE(window->pnlNoData[chart]->isHidden()) << chart;
        EXPECT_TRUE(tests::wrappedLabelShowsWhole(*window->pnlNoData[chart])) << chart;
    }
}

// Each notice is read as it shows: the "&" that underlines the P of "Profiles" is no word, for a
// profile of one weigh-in (the four notices of a profile of the user's) and for a sample profile
// without meals or measurements (its own two).
TEST_F(ChartsWindowTest, EveryNoticeIsReadAsItShows)
{
    struct Case {
        const char* profile;
        QList<int> charts;
    };
    addPerson(7);
    addWeight(7, QDate(2026, 3, 2), 180);
    // Chart 3 counts days with meals or with exercise, so both tables must be emptied before its
    // notice appears.
    exec("DELETE FROM meals WHERE PersonID = -2");
    exec("DELETE FROM activities WHERE PersonID = -2");
    exec("DELETE FROM measurements WHERE PersonID = -2");
    // Profile 7 gets the notices for a user's own profile on four charts. The sample keeps its
    // weigh-ins, so just charts 3 and 4 have notices to read there.
    for (const Case& c : {Case{"7", {1, 2, 3, 4}}, Case{"-2", {3, 4}}}) {
        openCharts(c.profile);
        for (int chart : c.charts) {
            SCOPED_TRACE(std::string("profile ") + c.profile + ", chart " + std::to_string(chart));
            QLabel* notice = window->pnlNoData[chart];
            ASSERT_FALSE(notice->isHidden());
            ASSERT_TRUE(notice->text().contains(QLatin1String("the &Profiles menu."))) << "the P is underlined";
            // The accessible interface is what a screen reader asks, so its name is compared and
            // not the label's text, which still contains the "&".
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(notice);
            ASSERT_NE(reader, nullptr);
            const QString heard = reader->text(QAccessible::Name);
            EXPECT_TRUE(heard.endsWith(QLatin1String("from the Profiles menu."))) << heard.toStdString();
            EXPECT_FALSE(heard.contains(u'&')) << heard.toStdString();
            // Apart from the marker the spoken text must equal the written one, so nothing else
            // may be dropped or reworded.
            EXPECT_EQ(heard, QString(notice->text()).remove(u'&'));
        }
        window.reset();
        processEvents();
    }
}

// The widest short date of the year in the current locale, its month written out in some.
QString widestShortDate(const QFontMetrics& metrics)
{
    // An empty text measures 0, so January's date is taken first and later months replace it when
    // wider. Day 28 exists in every month and has two digits; which month is widest depends on the
    // font and the locale.
    QString widest;
    for (int month = 1; month <= 12; ++month) {
        const QString text = units::shortDate(QDate(2026, month, 28));
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

TEST_F(ChartsWindowTest, DateBoxesShowTheWidestDateBetweenTheirNeighbours)
{
    // The program's locale and the C locale, whose dates read "28 May 2026".
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        // The locale is set before the window opens, so the lists are filled and the boxes laid
        // out under it.
        units::setLocale(locale);
        openCharts("-1");
        for (int chart = 1; chart <= 4; ++chart) {
            for (platform::DataCombo* box : {window->cboBegDates[chart], window->cboEndDates[chart]}) {
                // The combo's inner edit is measured, as the frame and the drop button take part
                // of the combo's own width.
                auto* edit = box->findChild<QLineEdit*>(QStringLiteral("text"));
                ASSERT_NE(edit, nullptr);
                const QString date = widestShortDate(edit->fontMetrics());
                EXPECT_TRUE(tests::lineEditShowsWhole(*edit, date)) << chart << " " << date.toStdString();
            }
            // Widened in place: the caption "to" keeps its room between them, the buttons theirs.
            const QRect to = window->lblTo[chart]->geometry();
            // A date box may overlap the caption's label but not its letters, so the limits are
            // half the text's width to each side of the label's centre.
            const int toText = window->lblTo[chart]->fontMetrics().horizontalAdvance(QStringLiteral("to"));
            EXPECT_LE(window->cboBegDates[chart]->geometry().right(), to.center().x() - toText / 2) << chart;
            EXPECT_GE(window->cboEndDates[chart]->geometry().left(), to.center().x() + toText / 2) << chart;
            EXPECT_LT(window->cboEndDates[chart]->geometry().right(), window->cmdRedraw[chart]->geometry().left())
                << chart;
        }
        window.reset();
    }
    // The other tests type and expect dates such as "6/1/2026", which need this locale.
    units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST_F(ChartsWindowTest, WithTheProgrammeOnChartOneIsTheProgrammesEvenWithOneWeighin)
{
    addPerson(7);
    addWeight(7, QDate(2026, 3, 2), 180);
    core::mainState().Lumara = true;
    QStringList calls;
    // The programme's drawing is replaced by two recorders. A bool is written as a number, so
    // "query 0" is the normal window and "query 1" the magnified one.
    core::pendingHooks().QueryLumaraChart = [&](bool magnified) { calls << QString("query %1").arg(magnified); };
    core::pendingHooks().DoGraphLumara = [&](bool magnified) { calls << QString("draw %1").arg(magnified); };
    openCharts("7");
    // The query has to come before the drawing, and each runs once.
    EXPECT_EQ(calls, (QStringList{"query 0", "draw 0"}));
    // The same single weigh-in blocks chart 2 but not chart 1, which takes its data from the
    // programme while the flag is on.
    EXPECT_TRUE(window->pnlNoData[1]->isHidden());
    EXPECT_FALSE(window->pnlNoData[2]->isHidden());
    EXPECT_EQ(window->property("HelpContextID").toInt(), 22);
    EXPECT_EQ(window->cmdPrint[3]->property("HelpContextID").toInt(), 22);

    // The magnified chart 1 asks for the programme's query, then redraws over the lists: empty
    // here (the stand-in query lists no day), so nothing is drawn and nothing asked.
    charts::frmGraphsZoom::Magnify(1);
    processEvents();
    // The first two entries date from opening the window, so they are skipped; no "draw 1" may
    // follow the query.
    EXPECT_EQ(calls.mid(2), QStringList{"query 1"});
    // The flag sits in the shared main state and would send chart 1 of later tests to the hooks.
    core::mainState().Lumara = false;
}

TEST_F(ChartsWindowTest, ASampleProfileWithoutMealsOrMeasurementsSaysSo)
{
    // Exercise alone would still give chart 3 its net calories, so the activities go as well as
    // the meals.
    exec("DELETE FROM meals WHERE PersonID = -2");
    exec("DELETE FROM activities WHERE PersonID = -2");
    exec("DELETE FROM measurements WHERE PersonID = -2");
    openCharts("-2");
    EXPECT_EQ(window->pnlNoData[3]->text(), "This sample profile does not track nutritional values.  For a "
                                            "demonstration of this chart, please choose another sample profile from "
                                            "the &Profiles menu.");
    EXPECT_EQ(window->pnlNoData[4]->text(), "This sample profile does not track body measurements.  For a "
                                            "demonstration of this chart, please choose another sample profile from "
                                            "the &Profiles menu.");
    EXPECT_FALSE(window->cmdZoom[3]->isEnabled());
    EXPECT_TRUE(window->pnlNoData[1]->isHidden());
}

TEST_F(ChartsWindowTest, RedrawRefusesARangeThatDoesNotBeginBeforeItEnds)
{
    openCharts("-1");
    tests::Responder responder;
    // Two boxes are queued, one for each refused click: first equal dates, then a beginning nine
    // days after the end.
    responder.expectBox("Invalid date range", platform::Answer::Ok).expectBox("Invalid date range", platform::Answer::Ok);
    setRange(window->cboBegDates[2], "7/1/2026", window->cboEndDates[2], "7/1/2026");
    QTest::mouseClick(window->cmdRedraw[2], Qt::LeftButton);
    setRange(window->cboBegDates[2], "7/10/2026", window->cboEndDates[2], "7/1/2026");
    QTest::mouseClick(window->cmdRedraw[2], Qt::LeftButton);
    // Both refusals come before any drawing, so the full 71 columns remain.
    EXPECT_EQ(columns(window->gphGraph(2)), 71) << "the chart stays as it was";
    ASSERT_EQ(responder.records().size(), 2);
    EXPECT_EQ(responder.records()[0].text,
              "You have chosen an invalid date range.  The beginning date must be less than the ending date.");
    EXPECT_EQ(responder.records()[0].icon, platform::Icon::Critical);
}

TEST_F(ChartsWindowTest, RedrawDrawsTheRangeChosen)
{
    openCharts("-1");
    // Chart 2 from 1 to 10 June: the weigh-ins of those days, the scale exactly theirs.
    window->cboBegDates[2]->setValue(QDate(2026, 6, 1));
    window->cboEndDates[2]->setText("6/10/2026");
    QTest::mouseClick(window->cmdRedraw[2], Qt::LeftButton);
    NRGraph* daily = window->gphGraph(2);
    // Eight of the ten days have a weigh-in, so column 7 is the last and carries the end date
    // itself, showing that the range includes its end.
    EXPECT_EQ(columns(daily), 8);
    EXPECT_EQ(label(daily, 7), "6/10/2026");
    // A chosen range drops the margins and the goal from the scale: 238.3 to 190 on the first
    // drawing becomes 233.3 to 230.1.
    EXPECT_DOUBLE_EQ(daily->HighScale(), 233.3);
    EXPECT_DOUBLE_EQ(daily->LowScale(), 230.1);

    // Chart 1 from the week of 7 June to the week of 21 June: its end is 27 June.
    setRange(window->cboBegDates[1], "6/7/2026", window->cboEndDates[1], "6/21/2026");
    QTest::mouseClick(window->cmdRedraw[1], Qt::LeftButton);
    NRGraph* weekly = window->gphGraph(1);
    ASSERT_EQ(columns(weekly), 4);
    EXPECT_EQ(label(weekly, 3), "6/21/2026");
    EXPECT_NEAR(value(weekly, 3), 1.7, 1e-9);
    // The table feeds the week lists, so the user can still choose from all 14 weeks after
    // narrowing the chart.
    EXPECT_EQ(db.scalar("SELECT Count(*) FROM temp_graph1").toInt(), 14) << "the week list is not rewritten";
}

TEST_F(ChartsWindowTest, AnEmptyListMakesRedrawDoNothing)
{
    openCharts("-1");
    tests::Responder responder;
    // An empty box is treated as nothing chosen and not as an invalid range, so no message is
    // expected and the 90 columns stay.
    window->cboEndDates[3]->setText("");
    QTest::mouseClick(window->cmdRedraw[3], Qt::LeftButton);
    EXPECT_TRUE(responder.records().isEmpty());
    EXPECT_EQ(columns(window->gphGraph(3)), 90);
}

TEST_F(ChartsWindowTest, PrintAsksThenPrintsTheChartUnderItsTitleAndRange)
{
    openCharts("-1");
    // The capture has to be in place before the clicks, so that pages are collected for
    // inspection.
    platform::PrintCapture capture(folders.dataDir());
    tests::Responder responder;
    // Answers are used in order: Cancel on the first click must leave no document, and OK on the
    // second must give exactly one.
    responder.expectBox("Print Chart", platform::Answer::Cancel).expectBox("Print Chart", platform::Answer::Ok);
    QTest::mouseClick(window->cmdPrint[1], Qt::LeftButton);
    EXPECT_TRUE(capture.documents().isEmpty());
    QTest::mouseClick(window->cmdPrint[1], Qt::LeftButton);
    ASSERT_EQ(capture.documents().size(), 1);
    EXPECT_TRUE(capture.documents()[0].landscape);
    // The printed heading is the chart's title, two blanks and the range shown in the lists.
    EXPECT_TRUE(capture.documents()[0].texts().contains("Weight Lost by Week  5/31/2026 - 8/30/2026"))
        << capture.documents()[0].texts().join('|').toStdString();
    EXPECT_EQ(responder.records()[0].text, "Print the currently displayed chart to your default printer?");
    EXPECT_EQ(responder.records()[0].buttons, platform::Buttons::OkCancel);
}

TEST_F(ChartsWindowTest, PrintingMeasurementsNamesTheMeasurement)
{
    openCharts("-1");
    platform::PrintCapture capture(folders.dataDir());
    tests::Responder responder;
    responder.expectBox("Print Chart", platform::Answer::Ok);
    // The click redraws chart 4 for the hips, and the heading must then follow the chosen button
    // and not the stored default, the chest.
    QTest::mouseClick(window->optBodyTypes[2], Qt::LeftButton);
    QTest::mouseClick(window->cmdPrint[4], Qt::LeftButton);
    ASSERT_EQ(capture.documents().size(), 1);
    EXPECT_TRUE(capture.documents()[0].texts().contains("Your Hips/Buttocks Measurements  6/1/2026 - 8/31/2026"));
}

TEST_F(ChartsWindowTest, ChoosingAMeasurementDrawsItOverTheListedRange)
{
    openCharts("-1");
    // Setting the text draws nothing by itself; the click on the measurement picks up the new
    // beginning without Redraw being pressed.
    window->cboBegDates[4]->setText("6/14/2026");
    QTest::mouseClick(window->optBodyTypes[7], Qt::LeftButton);
    NRGraph* measures = window->gphGraph(4);
    // One of the eight measurements lies before 14 June. The line therefore starts at 29.1 and not
    // at 29.5, the first body fat value of the full history.
    ASSERT_EQ(columns(measures), 7);
    EXPECT_DOUBLE_EQ(value(measures, 0), 29.1);
    EXPECT_DOUBLE_EQ(measures->HighScale(), 29.1 + 2);
    EXPECT_DOUBLE_EQ(measures->LowScale(), 26.8);
}

TEST_F(ChartsWindowTest, BodyFatChosenInTheOptionsOpensTheMeasurementChartOnBodyFat)
{
    // The options window stores "Body Fat %" as 4.
    core::options().BodyMeasDefault = 4;
    openCharts("-1");
    EXPECT_TRUE(window->optBodyTypes[7]->isChecked());
    EXPECT_DOUBLE_EQ(value(window->gphGraph(4), 0), 29.5);
    core::options().BodyMeasDefault = 5; // Bicep
    // Mode 1 on chart 4 takes up the changed option, moves the selected button and draws, all
    // without reopening the window.
    charts::RedrawChart(window->gphGraph(4), window.get(), 1);
    EXPECT_TRUE(window->optBodyTypes[3]->isChecked());
    EXPECT_DOUBLE_EQ(value(window->gphGraph(4), 0), 14.5);
}

TEST_F(ChartsWindowTest, BodyFatChosenInTheOptionsWindowShowsOnTheMeasurementChart)
{
    openCharts("-1");
    // With the hooks installed, accepting the options must reach the charts window, which is
    // already open behind them.
    charts::installChartsHooks();
    profiles::frmSetup setup;
    tests::Responder responder;
    // showModal does not return until the window closes, so the steps to perform inside it are
    // handed over beforehand. The same quantity is button 3 there and button 7 on the charts
    // window.
    responder.expectWindow<profiles::frmSetup>([](profiles::frmSetup& options) {
        ASSERT_EQ(options.optBodyType[3]->text(), "Body Fat %");
        options.optBodyType[3]->setChecked(true);
        QTest::mouseClick(options.cmdOK, Qt::LeftButton);
    });
    platform::Modal::showModal(setup);
    EXPECT_EQ(core::options().BodyMeasDefault, 4);
    EXPECT_TRUE(charts::chartState().GraphsDrawn);
    EXPECT_TRUE(window->optBodyTypes[7]->isChecked());
    EXPECT_DOUBLE_EQ(value(window->gphGraph(4), 0), 29.5);
}

TEST_F(ChartsWindowTest, ANewNutrientRedrawsChartThreeOverTheRangeKept)
{
    openCharts("-1");
    // The dates are entered without pressing Redraw, so the new nutrient has to respect what the
    // lists show and not the range last drawn.
    setRange(window->cboBegDates[3], "6/2/2026", window->cboEndDates[3], "6/5/2026");
    window->cboNutrientID->setDroppedDown(true);
    platform::DropDown& list = window->cboNutrientID->list();
    ASSERT_TRUE(list.isDroppedDown());
    // The nutrients whose totals are on, then calories burned and net calories.
    const int rows = list.rowCount();
    ASSERT_GE(rows, 3);
    const auto calories = list.valueForText("Calories Consumed (kcal)");
    ASSERT_TRUE(calories.has_value());
    EXPECT_EQ(list.valueForText("Calories Burned (kcal)")->toInt(), 101);
    // Picking takes two steps, as for a user: make the row with this value current, then choose
    // the current row, which stores the nutrient and redraws.
    list.setBookmark(list.list().addItemBookmark(list.rowOfValue(*calories)));
    list.pickCurrent();
    EXPECT_EQ(core::options().NutrientID, 1);
    EXPECT_EQ(window->lblGraphTitle3[1]->text(), "Total Calories Consumed by Day");
    EXPECT_EQ(window->cboBegDates[3]->text(), "6/2/2026");
    EXPECT_EQ(window->cboEndDates[3]->text(), "6/5/2026");
    NRGraph* chart3 = window->gphGraph(3);
    // 2 to 5 June, both ends included, gives four columns.
    EXPECT_EQ(columns(chart3), 4);
    EXPECT_EQ(label(chart3, 0), "6/2/2026");
    // The count covers the days the whole history has for this nutrient and not the four drawn.
    EXPECT_EQ(charts::chartState().NutrientCount, 86);
}

// A new nutrient chosen from chart 3's list by the keys leaves the focus in the list, on the
// charts window and magnified: the chart takes no keys, and a reader would hear it unnamed.
TEST_F(ChartsWindowTest, ANewNutrientLeavesTheFocusInItsList)
{
    openCharts("-1");
    charts::frmGraphsZoom* zoom = charts::frmGraphsZoom::Magnify(3);
    ASSERT_NE(zoom, nullptr);
    // The same steps run on both windows, because each has its own nutrient list.
    const struct {
        const char* window;
        QWidget* shown;
        platform::DataCombo* list;
    } places[]{{"charts window", window.get(), window->cboNutrientID}, {"magnified", zoom, zoom->cboNutrientID}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.window);
        place.shown->activateWindow();
        // Focus takes effect in an active window, so the test waits for activation before it sets
        // the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(place.shown));
        place.list->setFocus(Qt::TabFocusReason);
        place.list->setDroppedDown(true);
        platform::DropDown& rows = place.list->list();
        const auto calories = rows.valueForText(QStringLiteral("Calories Consumed (kcal)"));
        ASSERT_TRUE(calories.has_value());
        rows.setBookmark(rows.list().addItemBookmark(rows.rowOfValue(*calories)));
        rows.pickCurrent();
        processEvents();
        ASSERT_EQ(core::options().NutrientID, 1);
        QWidget* focus = place.shown->window()->focusWidget(); // where its keys go once the list has closed
        // The focus may rest on a child of the combo, such as its edit field, and that counts as
        // being in the list.
        EXPECT_TRUE(focus == place.list || place.list->isAncestorOf(focus))
            << (focus ? focus->objectName().toStdString() : "no focus");
        // Back to net calories, so that the pick in the magnified window is again a change from
        // 102 to 1 and triggers a redraw.
        core::options().NutrientID = 102;
    }
}

// The charts take no keys: none is a Tab stop, and a click on one leaves the focus where it was.
// A pane whose charts only its scroll bar brings into sight is moved by the bar's keys: the bar is
// the pane's Tab stop and is read as what it scrolls; the pane itself is no stop.
TEST_F(ChartsWindowTest, ThePanesOfChartsMoveByTheKeysOfTheirScrollBars)
{
    openCharts("-1");
    charts::frmGraphsZoomBMI* bmi = charts::frmGraphsZoomBMI::Magnify();
    ASSERT_NE(bmi, nullptr);
    for (int chart = 1; chart <= 4; ++chart)
        EXPECT_EQ(window->gphGraph(chart)->focusPolicy(), Qt::NoFocus) << chart;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // A button gets the focus first, so that a chart taking it on the click would be noticed.
    window->cmdRedraw[1]->setFocus();
    QTest::mouseClick(window->gphGraph(1), Qt::LeftButton);
    EXPECT_TRUE(window->cmdRedraw[1]->hasFocus()) << "a click on a chart";

    // Each row pairs a pane with the bar for its direction: the chart list scrolls vertically, the
    // two BMI panes horizontally.
    const struct {
        const char* pane;
        QWidget* shown;
        QScrollArea* area;
        QScrollBar* bar;
        const char* name;
    } panes[]{{"the charts", window.get(), window->SSScroll1, window->SSScroll1->verticalScrollBar(), "Charts"},
              {"the BMI chart", window.get(), window->SSScroll2, window->SSScroll2->horizontalScrollBar(),
               "Body Mass Index Chart"},
              {"the magnified BMI chart", bmi, bmi->SSScroll2, bmi->SSScroll2->horizontalScrollBar(),
               "Body Mass Index Chart"}};
    for (const auto& pane : panes) {
        SCOPED_TRACE(pane.pane);
        EXPECT_EQ(pane.area->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(pane.bar->focusPolicy() & Qt::TabFocus);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(pane.bar)->text(QAccessible::Name), pane.name);
        pane.shown->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pane.shown));
        pane.bar->setFocus(Qt::TabFocusReason);
        // With a maximum of 0 the End and Home checks below would pass without anything moving.
        ASSERT_GT(pane.bar->maximum(), 0) << "the pane scrolls";
        QTest::keyClick(pane.bar, Qt::Key_End);
        EXPECT_EQ(pane.bar->value(), pane.bar->maximum());
        QTest::keyClick(pane.bar, Qt::Key_Home);
        EXPECT_EQ(pane.bar->value(), 0);
    }
    // TearDown deletes the magnified windows of charts 1 to 4 and not this one, so it is closed
    // here.
    bmi->close();
}

TEST_F(ChartsWindowTest, ARightClickOpensTheChartMenuOnlyForAChartWithData)
{
    addPerson(7);
    // One weigh-in leaves chart 1 without data, while two measurements are enough for chart 4, so
    // a single window holds both cases.
    addWeight(7, QDate(2026, 3, 2), 180);
    addMeasurement(7, QDate(2026, 3, 2), 40);
    addMeasurement(7, QDate(2026, 3, 9), 39);
    QList<bool> magnify;
    core::pendingHooks().PopupChartMenu = [&](QWidget* over, const QPoint&, bool showMagnify) {
        EXPECT_EQ(over, window.get());
        magnify << showMagnify;
    };
    openCharts("7");
    // Neither a right click on a chart without data nor a left click on one with data may open the
    // menu.
    QTest::mouseClick(window->gphGraph(1), Qt::RightButton);
    QTest::mouseClick(window->gphGraph(4), Qt::LeftButton);
    EXPECT_TRUE(magnify.isEmpty());
    QTest::mouseClick(window->gphGraph(4), Qt::RightButton);
    EXPECT_EQ(magnify, QList<bool>{true});
    // The menu's commands receive no chart, so the click has to store the chart and its window for
    // them.
    EXPECT_EQ(charts::chartState().ActiveChart, window->gphGraph(4));
    EXPECT_EQ(charts::chartState().ActiveChartForm, window.get());
}

TEST_F(ChartsWindowTest, TheMenuItemsPressTheButtonsOfTheChartRemembered)
{
    openCharts("-1");
    // The menu itself is left out; the right click still has to remember chart 2, which the three
    // commands then act on.
    core::pendingHooks().PopupChartMenu = [](QWidget*, const QPoint&, bool) {};
    QTest::mouseClick(window->gphGraph(2), Qt::RightButton);
    tests::Responder responder;
    responder.expectBox("Invalid date range", platform::Answer::Ok).expectBox("Print Chart", platform::Answer::Cancel);
    // The reversed range makes Redraw raise its box, which proves that the command reached chart
    // 2's button. Print follows, so the boxes are queued in that order.
    setRange(window->cboBegDates[2], "7/1/2026", window->cboEndDates[2], "6/1/2026");
    charts::mnuPM2Redraw_Click();
    charts::mnuPM2Print_Click();
    charts::mnuPM2Magnify_Click();
    charts::frmGraphsZoom* zoom = charts::frmGraphsZoom::loaded(2);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->objectName(), "frmGraphsZoom2");
}

TEST_F(ChartsWindowTest, RedrawChartByModeAndName)
{
    openCharts("-1");
    QLabel other;
    // The chart is recognised by its object name. A name beyond the four charts is nothing to draw
    // and reports success, not failure.
    other.setObjectName("gphGraph5");
    EXPECT_TRUE(charts::RedrawChart(&other, window.get(), 0));
    // Mode 1 on chart 3 prepares the query, title and lists for the quantity, drawing nothing.
    core::options().NutrientID = 101;
    charts::RedrawChart(window->gphGraph(3), window.get(), 1);
    EXPECT_EQ(window->lblGraphTitle3[1]->text(), "Calories Burned by Day");
    // After mode 1 the window is half changed: the title and the 65 listed days belong to calories
    // burned, while the chart still holds the 90 columns of net calories until mode 2 draws.
    EXPECT_EQ(columns(window->gphGraph(3)), 90);
    EXPECT_EQ(window->cboBegDates[3]->rowCount(), 65);
    charts::RedrawChart(window->gphGraph(3), window.get(), 2);
    EXPECT_EQ(columns(window->gphGraph(3)), 65);
    EXPECT_EQ(window->cboBegDates[3]->text(), "6/1/2026");
    // A quantity the program does not know.
    core::options().NutrientID = 77;
    // Failure is reported through the result, with no box, unlike the unknown chart name above.
    EXPECT_FALSE(charts::RedrawChart(window->gphGraph(3), window.get(), 1));
    // Other modes draw the range the lists show, asking nothing (the test main fails on a box);
    // lists that name no range draw the last drawing's range again.
    const std::pair<QString, QString> july{"7/1/2026", "7/31/2026"};
    setRange(window->cboBegDates[4], july.first, window->cboEndDates[4], july.second);
    charts::RedrawChart(window->gphGraph(4), window.get(), 0);
    // The drawn range is kept apart from the lists, which is what lets the next call, with its
    // lists reversed, fall back to July.
    EXPECT_EQ(window->drawnRangeTexts(4), july);
    const int julyColumns = columns(window->gphGraph(4));
    setRange(window->cboBegDates[4], "8/31/2026", window->cboEndDates[4], "6/1/2026");
    charts::RedrawChart(window->gphGraph(4), window.get(), 0);
    EXPECT_EQ(window->drawnRangeTexts(4), july);
    EXPECT_EQ(columns(window->gphGraph(4)), julyColumns);
}

TEST_F(ChartsWindowTest, TheChartsWidenWithTheViewAreaAndTheHeadersStay)
{
    openCharts("-1");
    const QRect chart = window->twipsGeometry(window->gphGraph(1));
    const QRect redraw = window->twipsGeometry(window->cmdRedraw[1]);
    EXPECT_EQ(chart, QRect(180, 525, 7530, 3150));
    // The panel's right edge stays 480 twips inside the chart's: 180 + 7530 - 1050 - 480 puts its
    // left edge at 6180.
    EXPECT_EQ(window->twipsGeometry(window->pnlTarget(1)), QRect(180 + 7530 - 1050 - 480, 525 + 165, 1050, 195));

    core::MainState& state = core::mainState();
    // The view area's size is set in the shared state before the resize, since the layout compares
    // it with LastViewWidth to find the factor.
    state.ViewAreaWidth = DesignViewWidth * 3 / 2;
    state.ViewAreaHeight = DesignViewHeight * 2;
    window->resize(units::twipsToPx(state.ViewAreaWidth, state.ViewAreaHeight));
    processEvents();
    const QRect wide = window->twipsGeometry(window->gphGraph(1));
    // The width follows the factor, 7530 * 1.5 = 11295, while the height stays although the area's
    // height doubles; the pane scrolls instead.
    EXPECT_EQ(wide.width(), 11295);
    EXPECT_EQ(wide.height(), 3150);
    EXPECT_EQ(wide.topLeft(), chart.topLeft());
    EXPECT_EQ(window->twipsGeometry(window->lblTitle[2]).width(), 11295);
    EXPECT_EQ(window->twipsGeometry(window->cmdRedraw[1]), redraw);
    EXPECT_EQ(window->twipsGeometry(window->pnlTarget(3)).x(), 180 + 11295 - 1380 - 480);
    EXPECT_EQ(state.LastViewWidth, DesignViewWidth * 3 / 2);
    // The pane fills the view area less 60 twips; its content ends 150 below the last chart.
    EXPECT_NEAR(window->SSScroll1->width(), units::twipsToPx(state.ViewAreaWidth - 60), 1);
    EXPECT_NEAR(window->SSScroll1->widget()->height(), units::twipsToPx(frmGraphs::ContentHeight), 1);

    // A resize to the size of the last layout rescales nothing.
    window->resize(window->size());
    EXPECT_EQ(window->twipsGeometry(window->gphGraph(1)).width(), 11295);
}

TEST_F(ChartsWindowTest, TheBmiPaneScrollsByTheUnitSystem)
{
    openCharts("-1");
    EXPECT_EQ(window->bmiScrollWidth(), 11100);
    core::options().UomID = 2;
    // The unit system is read on loading, so the changed option shows in the width after Form_Load
    // runs again.
    window->Form_Load();
    EXPECT_EQ(window->bmiScrollWidth(), 12300);
}

TEST_F(ChartsWindowTest, APressDropsTheDateListsOfTheFirstThreeCharts)
{
    openCharts("-1");
    auto press = [](platform::DataCombo* list) {
        // The press goes to the inner edit field, not the arrow. The list is closed again before
        // returning, so that one case cannot affect the next.
        QTest::mousePress(list->findChild<QLineEdit*>("text"), Qt::LeftButton);
        const bool dropped = list->droppedDown();
        list->setDroppedDown(false);
        return dropped;
    };
    EXPECT_TRUE(press(window->cboBegDates[1]));
    EXPECT_TRUE(press(window->cboEndDates[3]));
    EXPECT_TRUE(press(window->cboNutrientID));
    EXPECT_FALSE(press(window->cboBegDates[4]));
}

TEST_F(ChartsWindowTest, ClosingTheOptionsWindowDrawsEveryChartAgain)
{
    openCharts("-1");
    core::options().LineWidth[2] = 4;
    core::options().NutrientID = 1;
    // The options window's close announces the change; the window follows it.
    core::announceDataChange(core::DataChange::Options);
    EXPECT_TRUE(charts::chartState().GraphsDrawn);
    EXPECT_EQ(window->gphGraph(2)->DrawWidth(), 4);
    EXPECT_EQ(window->lblGraphTitle3[1]->text(), "Total Calories Consumed by Day");
    EXPECT_EQ(window->cboNutrientID->text(), "Calories Consumed (kcal)");
    // Calories consumed exist on 86 days against 90 for net calories, so the count shows that the
    // data was read again and not just the title.
    EXPECT_EQ(columns(window->gphGraph(3)), 86);
}

TEST_F(ChartsWindowTest, UnloadingClearsGraphsDrawn)
{
    openCharts("-1");
    ASSERT_TRUE(charts::chartState().GraphsDrawn);
    window->close();
    EXPECT_FALSE(charts::chartState().GraphsDrawn);
    // The fixture still owns the window object after the close, so loaded() must report whether
    // the window is loaded and not whether the object exists.
    EXPECT_EQ(frmGraphs::loaded(), nullptr);
}

} // namespace

// The goal panel fits its caption whole, brackets included, in either locale's decimal sign, and
// stays at the chart's upper right corner.
class GoalPanel : public ChartsWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GoalPanel, ShowsItsWholeCaptionInTheLocale)
{
    const QLocale locale{QLatin1String(GetParam())};
    const testsupport::ScopedLocale inLocale{locale};
    // A goal with a fraction makes the decimal sign appear. It must be stored before the window
    // opens, because switchToProfile reads the goal into the summary panel.
    exec("UPDATE people SET Goal = 187.5 WHERE PersonID = -1");
    openCharts("-1");
    QLabel* goal = window->pnlTarget(2);
    EXPECT_EQ(goal->text(), QStringLiteral("[Goal = 187") + locale.decimalPoint() + QStringLiteral("5]"));
    // The space inside the label is compared with what the text needs, since a clipped label would
    // still return its full text.
    const QRect room = tests::labelTextRoom(*goal);
    EXPECT_LE(tests::labelTextNeeded(*goal, room).width(), room.width()) << "the brackets fall inside";
    const QRect chart = window->twipsGeometry(window->gphGraph(2));
    const QRect panel = window->twipsGeometry(goal);
    EXPECT_EQ(panel.x() + panel.width(), chart.x() + chart.width() - 480) << "at the chart's corner";
    // The printed row records the caption and the number read back from it: mid(8) skips "[Goal =
    // " and chopped(1) drops the bracket, so "187,5" gives 187.5 under de_DE. A text that cannot
    // be read prints -1.
    std::cout << "LOCALE-TABLE | Charts: goal panel | 187.5 | " << GetParam() << " | " << goal->text().toStdString()
              << " | " << units::parseNumber(goal->text().mid(8).chopped(1)).value_or(-1) << "\n";
}

// One locale writes the fraction with a point and the other with a comma, so the caption is
// checked with both signs.
INSTANTIATE_TEST_SUITE_P(Locales, GoalPanel, ::testing::Values("en_US", "de_DE"));
