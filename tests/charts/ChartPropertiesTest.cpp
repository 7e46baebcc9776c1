#include "ChartWindowsFixture.h"

#include "charts/ChartMenu.h"
#include "charts/RedrawChart.h"
#include "charts/frmGraphProperties.h"
#include "charts/frmGraphsZoom.h"
#include "colorbox/OpalColorBox.h"
#include "core/OptionSet.h"
#include "platform/DataGrid.h"
#include "platform/DropDown.h"
#include "support/Responder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using charts::frmGraphProperties;
using charts::NRGraph;

namespace {

class ChartPropertiesTest : public ChartWindowsTest {
protected:
    void SetUp() override
    {
        ChartWindowsTest::SetUp();
        core::pendingHooks().PopupChartMenu = [](QWidget*, const QPoint&, bool) {};
    }

    // Right-clicks a chart, then picks the menu's Properties; the window is worked by drive.
    void editProperties(NRGraph* chart, const std::function<void(frmGraphProperties&)>& drive)
    {
        QTest::mouseClick(chart, Qt::RightButton);
        tests::Responder responder;
        responder.expectWindow<frmGraphProperties>(drive);
        charts::mnuPM2Properties_Click(window.get());
    }

    static void chooseLineWidth(frmGraphProperties& properties, int width)
    {
        platform::DataCombo* widths = properties.cboLineWidth1;
        widths->setDroppedDown(true);
        platform::DropDown& list = widths->list();
        list.setBookmark(list.list().addItemBookmark(list.rowOfValue(width)));
        list.pickCurrent();
    }

    // The option set as stored, read back.
    static core::Options storedOptions()
    {
        const core::Options current = core::options();
        core::resetOptions();
        core::LoadControlValues(false);
        const core::Options stored = core::options();
        core::options() = current;
        return stored;
    }
};

TEST_F(ChartPropertiesTest, OkStoresTheSettingsRedrawsTheChartAndSavesThem)
{
    openCharts("-1");
    editProperties(window->gphGraph(1), [](frmGraphProperties& properties) {
        EXPECT_EQ(properties.windowTitle(), "Chart Properties");
        EXPECT_EQ(properties.chart(), 1);
        EXPECT_EQ(properties.size(), units::twipsToPx(6720, 1980));
        EXPECT_TRUE(properties.Label3->isHidden());
        EXPECT_TRUE(properties.optBodyType[0]->isHidden());
        EXPECT_TRUE(properties.chkShowGridlines1->isChecked());
        EXPECT_FALSE(properties.chkShowDataLabels1->isChecked());
        EXPECT_TRUE(properties.chkPlotPoints1->isChecked());
        EXPECT_EQ(properties.cboLineWidth1->text(), "Very Fine (default)");
        EXPECT_EQ(properties.cboLineColor1->Palette(), qint32(ap8x8));
        EXPECT_EQ(properties.cboLineColor1->SelectedColor(), 0xFF0000);
        EXPECT_EQ(properties.cboPointColor1->SelectedColor(), 0);

        QTest::mouseClick(properties.chkShowGridlines1, Qt::LeftButton);
        QTest::mouseClick(properties.chkShowDataLabels1, Qt::LeftButton);
        chooseLineWidth(properties, 3);
        EXPECT_EQ(properties.cboLineWidth1->text(), "Medium-Fine");
        properties.cboLineColor1->setSelectedColor(0x0000FF);
        QTest::mouseClick(properties.cmdOK, Qt::LeftButton);
    });
    const core::Options& options = core::options();
    EXPECT_FALSE(options.ShowGridlines[1]);
    EXPECT_TRUE(options.ShowDataLabels[1]);
    EXPECT_EQ(options.LineWidth[1], 3);
    EXPECT_EQ(options.LineColor[1], 0x0000FF);
    EXPECT_TRUE(options.ShowGridlines[2]) << "other charts keep theirs";
    // The chart was drawn again for the dates the window shows.
    NRGraph* chart = window->gphGraph(1);
    EXPECT_FALSE(chart->GridLines());
    EXPECT_TRUE(chart->DataLabels());
    EXPECT_EQ(chart->DrawWidth(), 3);
    EXPECT_EQ(chart->model().Series[0].LineColor, 0x0000FFu);
    const core::Options stored = storedOptions();
    EXPECT_EQ(stored.LineWidth[1], 3);
    EXPECT_FALSE(stored.ShowGridlines[1]);
}

TEST_F(ChartPropertiesTest, TheMeasurementChartAlsoChoosesItsFirstMeasurement)
{
    openCharts("-1");
    editProperties(window->gphGraph(4), [](frmGraphProperties& properties) {
        EXPECT_EQ(properties.size(), units::twipsToPx(7410, 3075));
        EXPECT_FALSE(properties.Label3->isHidden());
        EXPECT_FALSE(properties.optBodyType[7]->isHidden());
        EXPECT_TRUE(properties.optBodyType[0]->isChecked());
        EXPECT_EQ(properties.optBodyType[7]->text(), "Body Fat %");
        EXPECT_EQ(properties.cmdOK->geometry(), units::twipsToPx(2640, 2460, 975, 375));
        QTest::mouseClick(properties.optBodyType[7], Qt::LeftButton);
        QTest::mouseClick(properties.cmdOK, Qt::LeftButton);
    });
    // "Body Fat %" is stored as 4 in the option set.
    EXPECT_EQ(core::options().BodyMeasDefault, 4);
    EXPECT_EQ(storedOptions().BodyMeasDefault, 4);
    // The redraw keeps the measurement the window shows until chart 4 is reset.
    EXPECT_TRUE(window->optBodyTypes[0]->isChecked());
    charts::RedrawChart(window->gphGraph(4), window.get(), 1);
    EXPECT_TRUE(window->optBodyTypes[7]->isChecked());

    // Opened for another chart afterwards, the window has its design size again.
    editProperties(window->gphGraph(2), [](frmGraphProperties& properties) {
        EXPECT_EQ(properties.size(), units::twipsToPx(6720, 1980));
        EXPECT_TRUE(properties.optBodyType[7]->isHidden());
        QTest::mouseClick(properties.cmdCancel, Qt::LeftButton);
    });
}

TEST_F(ChartPropertiesTest, CancelChangesNothing)
{
    openCharts("-1");
    editProperties(window->gphGraph(3), [](frmGraphProperties& properties) {
        QTest::mouseClick(properties.chkPlotPoints1, Qt::LeftButton);
        chooseLineWidth(properties, 8);
        QTest::mouseClick(properties.cmdCancel, Qt::LeftButton);
    });
    EXPECT_TRUE(core::options().PlotPoints[3]);
    EXPECT_EQ(core::options().LineWidth[3], 1);
    EXPECT_TRUE(window->gphGraph(3)->PlotPoints());
}

TEST_F(ChartPropertiesTest, SettingsFromAMagnifiedWindowReachTheChartsWindowToo)
{
    openCharts("-1");
    QTest::mouseClick(window->cmdZoom[2], Qt::LeftButton);
    charts::frmGraphsZoom* zoom = charts::frmGraphsZoom::loaded(2);
    ASSERT_NE(zoom, nullptr);
    QTest::mouseClick(zoom->gphGraph(2), Qt::RightButton);
    tests::Responder responder;
    responder.expectWindow<frmGraphProperties>([](frmGraphProperties& properties) {
        chooseLineWidth(properties, 5);
        QTest::mouseClick(properties.cmdOK, Qt::LeftButton);
    });
    charts::mnuPM2Properties_Click(window.get());
    EXPECT_EQ(zoom->gphGraph(2)->DrawWidth(), 5);
    EXPECT_EQ(window->gphGraph(2)->DrawWidth(), 5);

    // With another working window current only the magnified chart is redrawn.
    core::mainState().CurrentFormName = QStringLiteral("frmData");
    responder.expectWindow<frmGraphProperties>([](frmGraphProperties& properties) {
        chooseLineWidth(properties, 2);
        QTest::mouseClick(properties.cmdOK, Qt::LeftButton);
    });
    charts::mnuPM2Properties_Click(window.get());
    EXPECT_EQ(zoom->gphGraph(2)->DrawWidth(), 2);
    EXPECT_EQ(window->gphGraph(2)->DrawWidth(), 5);
}

} // namespace
