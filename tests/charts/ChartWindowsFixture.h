#pragma once

#include "ChartsWindowFixture.h"

#include "charts/NRGraph.h"
#include "charts/frmGraphs.h"
#include "platform/DataCombo.h"
#include "units/Twips.h"

// The charts window of a profile shown as the main window's working window, in a view area of
// the design size, activated and drawn.
class ChartWindowsTest : public ChartsDataTest {
protected:
    void TearDown() override
    {
        window.reset();
        ChartsDataTest::TearDown();
    }

    void openCharts(const QString& personId)
    {
        switchToProfile(personId);
        core::MainState& state = core::mainState();
        state.CurrentFormName = QStringLiteral("frmGraphs");
        state.ViewAreaWidth = DesignViewWidth;
        state.ViewAreaHeight = DesignViewHeight;
        state.LastViewWidth = DesignViewWidth;
        state.LastViewHeight = DesignViewHeight;
        window = std::make_unique<charts::frmGraphs>();
        window->resize(units::twipsToPx(DesignViewWidth, DesignViewHeight));
        window->show();
        processEvents();
    }

    static int columns(const charts::NRGraph* chart) { return chart->model().Data.columnCount(); }
    static QString label(const charts::NRGraph* chart, int column)
    {
        return chart->model().Data.at(0, column).toString();
    }
    static double value(const charts::NRGraph* chart, int column)
    {
        return chart->model().Data.at(1, column).toDouble();
    }
    static void setRange(platform::DataCombo* begin, const QString& first, platform::DataCombo* end,
                         const QString& last)
    {
        begin->setText(first);
        end->setText(last);
    }

    static constexpr int DesignViewWidth = 8345;
    static constexpr int DesignViewHeight = 6045;
    std::unique_ptr<charts::frmGraphs> window;
};
