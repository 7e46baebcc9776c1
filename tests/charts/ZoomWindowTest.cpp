#include "ChartWindowsFixture.h"

#include "charts/ChartMenu.h"
#include "calendar/DayFigures.h"
#include "charts/frmGraphsZoom.h"
#include "units/DateText.h"
#include "platform/DataGrid.h"
#include "platform/DropDown.h"
#include "platform/PrintCapture.h"
#include "support/Responder.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using charts::frmGraphsZoom;
using charts::NRGraph;

namespace {

class ZoomWindowTest : public ChartWindowsTest {
protected:
    frmGraphsZoom* magnify(int chart)
    {
        QTest::mouseClick(window->cmdZoom[chart], Qt::LeftButton);
        processEvents();
        return frmGraphsZoom::loaded(chart);
    }
};

TEST_F(ZoomWindowTest, ChartOneTakesOverTheRangeAndDrawsAtTheMainWindowsSize)
{
    openCharts("-1");
    setRange(window->cboBegDates[1], "6/7/2026", window->cboEndDates[1], "6/21/2026");
    frmGraphsZoom* zoom = magnify(1);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->objectName(), "frmGraphsZoom1");
    EXPECT_EQ(zoom->windowTitle(), "Weight Loss by Week");
    EXPECT_EQ(zoom->lblGraphTitle->text(), "1. Weight Lost by Week");
    EXPECT_EQ(zoom->cboBegDateN->objectName(), "cboBegDate1");
    EXPECT_EQ(zoom->cboBegDateN->text(), "6/7/2026");
    EXPECT_EQ(zoom->cboEndDateN->text(), "6/21/2026");
    EXPECT_EQ(zoom->size(), window->size());
    NRGraph* chart = zoom->gphGraph(1);
    ASSERT_EQ(columns(chart), 4);
    EXPECT_EQ(label(chart, 1), "6/7/2026");
    EXPECT_EQ(zoom->twipsGeometry(chart).width(), int(units::pixelsToTwips(zoom->width())) - 45);
    EXPECT_EQ(zoom->twipsGeometry(zoom->pnlTargetN).x(),
              zoom->twipsGeometry(chart).right() + 1 - 1050 - 480);
    // Magnify again brings the same window forward.
    EXPECT_EQ(magnify(1), zoom);
}

// The week list is the connection's own: the week lists of both windows show the weeks just
// drawn, never the rows the data file's table of the same name holds, and drawing chart 1 leaves
// the data file as it was.
TEST_F(ZoomWindowTest, TheWeekListsShowTheWeeksJustDrawnAndTheDataFileIsNotWritten)
{
    exec("INSERT INTO main.temp_graph1 (ThisWeek) VALUES ('2001-01-07'), ('2001-01-14'), ('2001-01-21')");
    platform::Database other;
    ASSERT_TRUE(other.open(db.path(), platform::OpenMode::ReadOnlyFile).ok());
    const QVariant fileVersion = other.scalar("PRAGMA data_version");
    ASSERT_TRUE(fileVersion.isValid());

    openCharts("-1");
    for (platform::DataCombo* list : {window->cboBegDates[1], window->cboEndDates[1]})
        EXPECT_EQ(list->rowCount(), 14) << list->objectName().toStdString();
    EXPECT_EQ(window->cboBegDates[1]->text(), "5/31/2026");
    EXPECT_EQ(window->cboEndDates[1]->text(), "8/30/2026");
    QTest::mouseClick(window->cmdRedraw[1], Qt::LeftButton);
    frmGraphsZoom* zoom = magnify(1);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->cboBegDateN->rowCount(), 14);
    EXPECT_EQ(zoom->cboBegDateN->list().displayText(QDate(2026, 5, 31)), "5/31/2026");
    EXPECT_FALSE(zoom->cboBegDateN->list().displayText(QDate(2001, 1, 7)));

    EXPECT_EQ(other.scalar("PRAGMA data_version"), fileVersion) << "the data file was written";
    EXPECT_EQ(other.scalar("SELECT Count(*) FROM temp_graph1").toInt(), 3);
}

// A week list read before chart 1 was ever drawn on this connection is empty too.
TEST_F(ZoomWindowTest, AWeekListReadBeforeAnyDrawingShowsNoWeeksOfTheDataFile)
{
    exec("INSERT INTO main.temp_graph1 (ThisWeek) VALUES ('2001-01-07'), ('2001-01-14'), ('2001-01-21')");
    addPerson(7);
    tests::Responder responder;
    responder.expectBox("Graphing Unavailable", platform::Answer::No);
    openCharts("7");
    frmGraphsZoom* zoom = frmGraphsZoom::Magnify(1);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->cboBegDateN->rowCount(), 0);
    EXPECT_TRUE(zoom->cboBegDateN->text().isEmpty());
}

TEST_F(ZoomWindowTest, RedrawRefusesEqualDatesAndTextThatIsNoDate)
{
    openCharts("-1");
    frmGraphsZoom* zoom = magnify(2);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(columns(zoom->gphGraph(2)), 71);
    tests::Responder responder;
    responder.expectBox("Invalid date range", platform::Answer::Ok)
        .expectBox("Invalid date range", platform::Answer::Ok)
        .expectBox("Invalid date range", platform::Answer::Ok);
    setRange(zoom->cboBegDateN, "7/1/2026", zoom->cboEndDateN, "7/1/2026");
    QTest::mouseClick(zoom->cmdRedraw, Qt::LeftButton);
    setRange(zoom->cboBegDateN, "soon", zoom->cboEndDateN, "7/1/2026");
    QTest::mouseClick(zoom->cmdRedraw, Qt::LeftButton);
    setRange(zoom->cboBegDateN, "", zoom->cboEndDateN, "7/1/2026");
    QTest::mouseClick(zoom->cmdRedraw, Qt::LeftButton);
    EXPECT_EQ(columns(zoom->gphGraph(2)), 71);
    EXPECT_EQ(responder.records()[2].text,
              "You have chosen an invalid date range.  The beginning date must be less than the ending date.");

    // Weigh-ins on 2 and 4 July.
    setRange(zoom->cboBegDateN, "7/1/2026", zoom->cboEndDateN, "7/5/2026");
    QTest::mouseClick(zoom->cmdRedraw, Qt::LeftButton);
    EXPECT_EQ(columns(zoom->gphGraph(2)), 2);
    EXPECT_EQ(columns(window->gphGraph(2)), 71) << "the charts window keeps its chart";
}

TEST_F(ZoomWindowTest, ChartFourTakesTheMeasurementAndPrintsItsName)
{
    openCharts("-1");
    QTest::mouseClick(window->optBodyTypes[1], Qt::LeftButton);
    frmGraphsZoom* zoom = magnify(4);
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->optBodyTypes[1]->isChecked());
    EXPECT_DOUBLE_EQ(value(zoom->gphGraph(4), 0), 43);
    EXPECT_EQ(zoom->cmdRedraw->toolTip(), "Click here to redraw the chart after making date changes");

    QTest::mouseClick(zoom->optBodyTypes[6], Qt::LeftButton);
    EXPECT_DOUBLE_EQ(value(zoom->gphGraph(4), 0), 16);
    platform::PrintCapture capture(folders.dataDir());
    tests::Responder responder;
    responder.expectBox("Print Chart", platform::Answer::Ok);
    QTest::mouseClick(zoom->cmdPrint, Qt::LeftButton);
    ASSERT_EQ(capture.documents().size(), 1);
    EXPECT_TRUE(capture.documents()[0].texts().contains("Your Calf Measurements  6/1/2026 - 8/31/2026"));
}

TEST_F(ZoomWindowTest, ANutrientChosenOnChartThreeGoesBackToTheChartsWindow)
{
    openCharts("-2");
    frmGraphsZoom* zoom = magnify(3);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->lblGraphTitle3[1]->text(), "Net Calories by Day");
    EXPECT_EQ(columns(zoom->gphGraph(3)), 91);

    zoom->cboNutrientID->setDroppedDown(true);
    platform::DropDown& list = zoom->cboNutrientID->list();
    list.setBookmark(list.list().addItemBookmark(list.rowOfValue(101)));
    list.pickCurrent();
    EXPECT_EQ(core::options().NutrientID, 101);
    EXPECT_EQ(zoom->lblGraphTitle3[1]->text(), "Calories Burned by Day");
    EXPECT_EQ(window->lblGraphTitle3[1]->text(), "Net Calories by Day") << "until the window closes";

    QTest::mouseClick(zoom->cmdClose, Qt::LeftButton);
    EXPECT_EQ(frmGraphsZoom::loaded(3), nullptr);
    EXPECT_EQ(window->cboNutrientID->value().toInt(), 101);
    EXPECT_EQ(window->lblGraphTitle3[1]->text(), "Calories Burned by Day");
    EXPECT_EQ(columns(window->gphGraph(3)), 71);
}

TEST_F(ZoomWindowTest, ClosingChartThreeOverAnotherWorkingWindowLeavesTheChartsWindowAlone)
{
    openCharts("-2");
    frmGraphsZoom* zoom = magnify(3);
    ASSERT_NE(zoom, nullptr);
    core::options().NutrientID = 1;
    core::mainState().CurrentFormName = QStringLiteral("frmData");
    zoom->close();
    EXPECT_EQ(window->cboNutrientID->value().toInt(), 102);
}

TEST_F(ZoomWindowTest, ARightClickOffersTheMenuWithoutMagnify)
{
    openCharts("-1");
    QList<bool> magnifies;
    core::pendingHooks().PopupChartMenu = [&](QWidget*, const QPoint&, bool magnify) { magnifies << magnify; };
    frmGraphsZoom* zoom = magnify(2);
    ASSERT_NE(zoom, nullptr);
    QTest::mouseClick(zoom->gphGraph(2), Qt::RightButton);
    EXPECT_EQ(magnifies, QList<bool>{false});
    EXPECT_EQ(charts::chartState().ActiveChartForm, zoom);
    // The menu's Redraw presses the window's own button.
    tests::Responder responder;
    responder.expectBox("Invalid date range", platform::Answer::Ok);
    setRange(zoom->cboBegDateN, "8/1/2026", zoom->cboEndDateN, "7/1/2026");
    charts::mnuPM2Redraw_Click();
}

TEST_F(ZoomWindowTest, ANewWindowWithoutWeightsDrawsNothing)
{
    addPerson(7);
    addMeal(7, QDate(2026, 3, 2), 1800);
    addMeal(7, QDate(2026, 3, 3), 1900);
    tests::Responder responder;
    responder.expectBox("Graphing Unavailable", platform::Answer::No);
    openCharts("7");
    frmGraphsZoom* zoom = frmGraphsZoom::Magnify(2);
    ASSERT_NE(zoom, nullptr);
    EXPECT_FALSE(zoom->gphGraph(2)->model().Data.isAllocated());
    EXPECT_TRUE(zoom->cboBegDateN->text().isEmpty());
}

TEST_F(ZoomWindowTest, TheWindowGrowsItsChartButNotBelowItsDesign)
{
    openCharts("-1");
    frmGraphsZoom* zoom = magnify(2);
    ASSERT_NE(zoom, nullptr);
    zoom->resize(units::twipsToPx(10500, 6000));
    processEvents();
    const int width = int(units::pixelsToTwips(zoom->width()));
    const int height = int(units::pixelsToTwips(zoom->height()));
    EXPECT_EQ(zoom->twipsGeometry(zoom->gphGraph(2)), QRect(0, 420, width - 45, height - 420 - 30));
    EXPECT_EQ(zoom->twipsGeometry(zoom->lblTitle).width(), width);
    EXPECT_EQ(zoom->twipsGeometry(zoom->cmdClose), QRect(6645, 60, 780, 315));
    EXPECT_EQ(zoom->minimumSize(), units::twipsToPx(7575, 3600));
}

} // namespace

namespace {

// A quantity picked from a nutrient list as a click on its row does.
void chooseQuantity(platform::DataCombo& quantities, int nutrientId)
{
    quantities.setDroppedDown(true);
    platform::DropDown& list = quantities.list();
    ASSERT_GE(list.rowOfValue(nutrientId), 0);
    list.setBookmark(list.list().addItemBookmark(list.rowOfValue(nutrientId)));
    list.pickCurrent();
}

// Chart 3's two date lists show days in the program's date form, never in the stored one (or,
// where allowed, nothing).
void expectDateForm(charts::ChartWindow& chartWindow, const char* where, bool emptyAllowed = false)
{
    for (platform::DataCombo* box : {chartWindow.cboBegDate(3), chartWindow.cboEndDate(3)}) {
        const QString text = box->text();
        if (emptyAllowed && text.isEmpty())
            continue;
        EXPECT_FALSE(text.isEmpty()) << where;
        EXPECT_EQ(units::shortDate(units::parseDate(text)), text) << where << ": " << text.toStdString();
    }
}

constexpr int ConsumedCalories = 1;

} // namespace

// On a profile of exercises only, chart 3's date lists keep the program's date form when the
// quantity chosen has no days (calories consumed), whichever list it is chosen from: the charts
// window's, or the magnified chart's, which hands it back to the charts window when it closes.
TEST_F(ZoomWindowTest, ChartThreesDateListsKeepTheDateFormForAQuantityWithoutDays)
{
    exec("DELETE FROM meals WHERE PersonID = -2");
    openCharts("-2");
    expectDateForm(*window, "net calories");
    chooseQuantity(*window->cboNutrientID, ConsumedCalories);
    EXPECT_EQ(core::options().NutrientID, ConsumedCalories);
    EXPECT_EQ(window->cboBegDates[3]->rowCount(), 0) << "no day has calories consumed";
    expectDateForm(*window, "calories consumed");
}

// The magnified chart shows no range for a quantity without days; the charts window, which it hands
// the quantity back to, keeps its range in the date form.
TEST_F(ZoomWindowTest, TheMagnifiedChartThreesDateListsKeepTheDateFormForAQuantityWithoutDays)
{
    exec("DELETE FROM meals WHERE PersonID = -2");
    openCharts("-2");
    frmGraphsZoom* zoom = magnify(3);
    ASSERT_NE(zoom, nullptr);
    chooseQuantity(*zoom->cboNutrientID, ConsumedCalories);
    EXPECT_EQ(zoom->cboBegDate(3)->rowCount(), 0);
    expectDateForm(*zoom, "calories consumed", true);
    QTest::mouseClick(zoom->cmdClose, Qt::LeftButton);
    EXPECT_EQ(window->cboNutrientID->value().toInt(), ConsumedCalories);
    expectDateForm(*window, "handed back to the charts window");
}
