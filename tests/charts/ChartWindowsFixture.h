#pragma once

#include "ChartsWindowFixture.h"

#include "charts/NRGraph.h"
#include "charts/frmGraphs.h"
#include "platform/DataCombo.h"
#include "units/Colors.h"
#include "units/Twips.h"

#include <QImage>

#include <algorithm>
#include <utility>

// The charts window of a profile shown as the main window's working window, in a view area of
// the design size, activated and drawn.
// The profile the chart tables draw.
inline constexpr int Person = 7;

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
    // How the drawing of a chart is judged: pixels of a colour on its surface, and the leftmost
    // and rightmost column holding that colour (-1 and -1 for none).
    static int pixelsOf(const QImage& image, const QColor& colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
        return count;
    }
    static std::pair<int, int> columnsOf(const QImage& image, const QColor& colour)
    {
        std::pair<int, int> extent{-1, -1};
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != colour)
                    continue;
                extent.first = extent.first < 0 ? x : std::min(extent.first, x);
                extent.second = std::max(extent.second, x);
            }
        }
        return extent;
    }
    // Pixels of the series line of chart n (its option LineColor).
    static int seriesPixels(const charts::NRGraph* chart, int n)
    {
        return pixelsOf(chart->surfaceImage(), units::toQColor(units::OleColor(core::options().LineColor[n])));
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
