// The magnified body-mass-index window, shown as a user meets it.

#include "ChartsFixture.h"

#include "calendar/frmMain1.h"
#include "charts/BmiChart.h"
#include "charts/ctlBMI.h"
#include "charts/frmGraphsZoomBMI.h"
#include "core/DesktopHelpers.h"
#include "core/Options.h"
#include "platform/HelpWindow.h"
#include "support/Responder.h"
#include "units/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace charts;

namespace {

constexpr int ZoomPersonId = 3;


QColor windowColor(const QWidget* widget) { return widget->palette().color(QPalette::Window); }

class ZoomBMIWindowTest : public ChartsTest {
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        exec(QStringLiteral("INSERT INTO people (PersonID, PersonName, Goal, HeightFeet, HeightInches) "
                            "VALUES (?, 'Robin', 150, 5, 10)"),
             {ZoomPersonId});
        exec(QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (?, ?, ?), (?, ?, ?)"),
             {ZoomPersonId, QDate(2024, 1, 7), 182.0, ZoomPersonId, QDate(2024, 3, 3), 171.0});
        core::MainState& state = core::mainState();
        state.CurrentPersonID = QString::number(ZoomPersonId);
        state.FirstWeightDate = QDate(2024, 1, 7);
        state.LastWeightDate = QDate(2024, 3, 3);
        state.BackColor = 0xFFE0C0;
        core::options().UomID = 1;
        panel.Form_Load(core::MainDB(), {state.CurrentPersonID, 0xFFE0C0, "Lbs"});
    }

    void TearDown() override
    {
        delete frmGraphsZoomBMI::loaded();
        delete mainWindow;
    }

    frmGraphsZoomBMI* open()
    {
        frmGraphsZoomBMI* window = frmGraphsZoomBMI::Magnify();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        return window;
    }

    void resizeTo(frmGraphsZoomBMI* window, double widthTwips, double heightTwips)
    {
        window->resize(units::twipsToPx(widthTwips, heightTwips));
        QCoreApplication::processEvents();
    }

    // The colour of the person's 5'10" row at a weight, in the magnified chart.
    static QColor markerAt(const frmGraphsZoomBMI* window, int pounds)
    {
        const BmiLayout layout = bmiLayout(true);
        const double left = layout.LabelWidth + (pounds - 110) / 5 * layout.ColumnWidth;
        const double top = (70 - 58 + 1) * layout.RowHeight;
        return window->ctlBMI1->surfaceImage().pixelColor(px(left) + 2, px(top) + 2);
    }

    calendar::frmMain1 panel;
    QWidget* mainWindow = nullptr;
};

} // namespace

TEST_F(ZoomBMIWindowTest, ItOpensWithTheProfilesColourTheLegendAndTheChart)
{
    frmGraphsZoomBMI* window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Your Body Mass Index (BMI) Chart"));
    EXPECT_EQ(window->lblGraphTitleBMI->text(), QStringLiteral("4. Your Body Mass Index (BMI) Chart"));
    EXPECT_EQ(windowColor(window->lblTitle), units::toQColor(0xFFE0C0));
    const std::array<units::OleColor, 6> colors = bmiLegendColors(core::GetNumColors());
    const QStringList texts = {"Low Health Risk", "Moderate Health Risk", "High Health Risk",
                               "Your Current BMI", "Your Goal BMI", "Your Starting BMI"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(windowColor(window->shpBMI[i]), units::toQColor(colors[i])) << i;
        EXPECT_EQ(window->lblBMI[i]->text(), texts.at(i));
    }
    EXPECT_EQ(window->lblBMIWeight->text(), QStringLiteral("Weight"));
    EXPECT_EQ(window->lblBMIHeight[3]->text(), QStringLiteral("g"));
    EXPECT_EQ(window->MinHeight, 6930);
    EXPECT_EQ(window->MinWidth, 7530);
    EXPECT_DOUBLE_EQ(window->scrollExtent(), 16200);
    EXPECT_FALSE(window->parentWidget());
    // The chart is drawn magnified, with the person's current weight marked.
    const BmiColors chartColors = bmiColors(core::GetNumColors());
    EXPECT_EQ(markerAt(window, 170), units::toQColor(chartColors.CurrentWeight));
    EXPECT_EQ(markerAt(window, 180), units::toQColor(chartColors.StartingWeight));
}

TEST_F(ZoomBMIWindowTest, InKilogramsThePaneScrollsFurther)
{
    core::options().UomID = 2;
    exec(QStringLiteral("UPDATE people SET HeightFeet = 1, HeightInches = 75, Goal = 70"));
    panel.Form_Load(core::MainDB(), {QString::number(ZoomPersonId), 0xFFE0C0, "Kg"});
    frmGraphsZoomBMI* window = open();
    EXPECT_DOUBLE_EQ(window->scrollExtent(), 18000);
    window->SSScroll2->horizontalScrollBar()->setValue(200);
    EXPECT_EQ(window->SSScroll2->horizontalScrollBar()->value(), 200);
}

TEST_F(ZoomBMIWindowTest, ItTakesTheMainWindowsWidthButNeverLessThanItsMinimum)
{
    mainWindow = new QWidget;
    mainWindow->setObjectName(QStringLiteral("frmMDI"));
    mainWindow->resize(units::twipsToPx(6000, 6000));
    frmGraphsZoomBMI* window = open();
    EXPECT_DOUBLE_EQ(window->windowWidth(), 7530);
    delete window;

    mainWindow->resize(units::twipsToPx(11295, 6000));
    window = open();
    EXPECT_DOUBLE_EQ(window->windowWidth(), 11295);
    // Everything moved with the width: 7530 / 11295 = 1 / 1.5.
    EXPECT_DOUBLE_EQ(window->twipsGeometry(window->lblTitle).width(), 11295);
    EXPECT_DOUBLE_EQ(window->twipsGeometry(window->cmdClose).left(), 6645 * 1.5);
    EXPECT_EQ(window->RecordedWidth, 11295);
}

TEST_F(ZoomBMIWindowTest, WideningMovesTheControlsAndStretchesOnlyTheStripAndThePane)
{
    frmGraphsZoomBMI* window = open();
    resizeTo(window, 15060, 6930);
    EXPECT_EQ(window->RecordedWidth, 15060);
    EXPECT_EQ(window->twipsGeometry(window->lblGraphTitleBMI), QRectF(210, 225, 3270, 285));
    EXPECT_EQ(window->twipsGeometry(window->cmdClose), QRectF(13290, 120, 780, 315));
    EXPECT_EQ(window->twipsGeometry(window->shpBMI[3]), QRectF(10200, 240, 180, 150));
    EXPECT_EQ(window->twipsGeometry(window->lblBMI[0]), QRectF(7320, 60, 1125, 210));
    EXPECT_EQ(window->twipsGeometry(window->lblTitle), QRectF(0, 0, 15060, 615));
    EXPECT_EQ(window->twipsGeometry(window->SSScroll2), QRectF(0, 600, 15060, 5940));
    EXPECT_EQ(window->twipsGeometry(window->ctlBMI1), QRectF(540, 240, 20000, 6000));
    EXPECT_EQ(window->twipsGeometry(window->lblBMIWeight), QRectF(9450, 0, 2670, 240));
    EXPECT_EQ(window->cmdClose->geometry(), units::twipsToPx(13290, 120, 780, 315));
    EXPECT_EQ(window->SSScroll2->geometry(), units::twipsToPx(0, 600, 15060, 5940));
}

TEST_F(ZoomBMIWindowTest, ItCannotBeMadeLowerOrNarrowerThanItsMinimum)
{
    frmGraphsZoomBMI* window = open();
    resizeTo(window, 7530, 5000);
    EXPECT_DOUBLE_EQ(window->windowHeight(), 6930);
    resizeTo(window, 6000, 6930);
    EXPECT_DOUBLE_EQ(window->windowWidth(), 7530);
    // The pane keeps its height through every resize.
    resizeTo(window, 9000, 9000);
    EXPECT_DOUBLE_EQ(window->twipsGeometry(window->SSScroll2).height(), 5940);
}

TEST_F(ZoomBMIWindowTest, AResizeScrollsBackToTheStartAndRedraws)
{
    frmGraphsZoomBMI* window = open();
    window->SSScroll2->horizontalScrollBar()->setValue(300);
    panel.txtGoal->setText(QStringLiteral("200"));
    resizeTo(window, 9000, 6930);
    EXPECT_EQ(window->SSScroll2->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(markerAt(window, 200), units::toQColor(bmiColors(core::GetNumColors()).GoalWeight));
}

TEST_F(ZoomBMIWindowTest, RestoringAMinimisedWindowRedrawsTheChart)
{
    frmGraphsZoomBMI* window = open();
    window->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isMinimized());
    panel.txtGoal->setText(QStringLiteral("200"));
    resizeTo(window, 9000, 6930); // nothing happens to a minimised window
    EXPECT_NE(markerAt(window, 200), units::toQColor(bmiColors(core::GetNumColors()).GoalWeight));
    window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(markerAt(window, 200), units::toQColor(bmiColors(core::GetNumColors()).GoalWeight));
}

TEST_F(ZoomBMIWindowTest, MagnifyAgainShowsTheSameWindowAndCloseUnloadsIt)
{
    frmGraphsZoomBMI* window = open();
    EXPECT_EQ(frmGraphsZoomBMI::Magnify(), window);
    QTest::mouseClick(window->cmdClose, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmGraphsZoomBMI::loaded(), nullptr);
}

TEST_F(ZoomBMIWindowTest, WithTheProgrammeOnTheWindowTakesHelpContext22)
{
    core::mainState().Lumara = true;
    frmGraphsZoomBMI* window = open();
    EXPECT_EQ(window->property("HelpContextID").toInt(), 22);
    EXPECT_EQ(window->cmdClose->property("HelpContextID").toInt(), 22);
    EXPECT_EQ(window->ctlBMI1->property("HelpContextID").toInt(), 22);
    QTest::keyClick(window, Qt::Key_F1);
    ASSERT_NE(platform::HelpWindow::instance(), nullptr);
    platform::HelpWindow::discard();
}

// The window draws on every activation and resize, and answering the box activates it again: the
// same failure is told once, and again only after a drawing that succeeded.
TEST_F(ZoomBMIWindowTest, AChartThatCannotBeDrawnIsReportedOnceAtActivation)
{
    frmGraphsZoomBMI* window = open();
    exec(QStringLiteral("UPDATE people SET HeightFeet = NULL"));
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Error Calculating BMI Data"), platform::Answer::Ok);
    const auto activate = [window] {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window, &activation);
    };
    activate();
    activate();
    resizeTo(window, window->windowWidth() + 300, window->windowHeight());
    activate();
    EXPECT_EQ(responder.records().size(), 1);
    EXPECT_EQ(loggedErrors(), QStringList({"ctlBMI, DrawBMI, Invalid use of Null"}));

    exec(QStringLiteral("UPDATE people SET HeightFeet = 5"));
    activate();
    exec(QStringLiteral("UPDATE people SET HeightFeet = NULL"));
    responder.expectBox(QStringLiteral("Error Calculating BMI Data"), platform::Answer::Ok);
    activate();
    activate();
    EXPECT_EQ(responder.records().size(), 2);
}
