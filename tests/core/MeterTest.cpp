#include <gtest/gtest.h>

#include "core/Meter.h"
#include "core/frmMeter.h"
#include "support/TempFolders.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTest>

namespace {

// The progress window as the user meets it: the one top-level window of that name.
core::frmMeter* findMeter()
{
    core::frmMeter* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "frmMeter") {
            EXPECT_EQ(found, nullptr) << "two progress windows";
            found = qobject_cast<core::frmMeter*>(widget);
        }
    }
    return found;
}

// Centred when it was built, before the window system added its frame: off by the frame at most.
bool centredOnScreen(const QWidget& window)
{
    const QPoint offset = window.frameGeometry().center() - QGuiApplication::primaryScreen()->geometry().center();
    const QSize frame = window.frameGeometry().size() - window.size();
    return std::abs(offset.x()) <= qMax(1, frame.width()) && std::abs(offset.y()) <= qMax(1, frame.height());
}

bool onTop(const QWidget& window) { return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// Counts the paints a window receives.
class MeterPaintCounter : public QObject {
public:
    explicit MeterPaintCounter(QWidget& window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

class MeterTest : public ::testing::Test {
protected:
    void TearDown() override { core::CloseMeter(); }

    testsupport::TempFolders folders;
};

} // namespace

TEST_F(MeterTest, ShowMeterShowsCaptionTextAndAnEmptyBarWithoutBlocking)
{
    EXPECT_EQ(findMeter(), nullptr);
    core::ShowMeter("Importing Data", "Backing up Critical Files", 22);

    core::frmMeter* meter = findMeter();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter, core::meterWindow());
    EXPECT_TRUE(meter->isVisible());
    EXPECT_FALSE(meter->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(meter->windowTitle(), "Importing Data");
    EXPECT_EQ(meter->findChild<QLabel*>("lblText")->text(), "Backing up Critical Files");
    EXPECT_EQ(meter->findChild<QLineEdit*>("txtMaxValue")->text(), "22");
    EXPECT_EQ(meter->floodPercent(), 0.0);
    EXPECT_EQ(meter->findChild<QProgressBar*>("pnlMeter")->value(), 0);
    EXPECT_EQ(meter->size(), QSize(304, 103)); // 4560 x 1545 twips
    EXPECT_TRUE(centredOnScreen(*meter)) << meter->frameGeometry().x() << "," << meter->frameGeometry().y();
    EXPECT_TRUE(onTop(*meter));
}

TEST_F(MeterTest, UpdateMeterFillsTheBarAndKeepsTheLineForAnEmptyText)
{
    core::ShowMeter("Importing Data", "Backing up Critical Files", 22);
    core::frmMeter* meter = findMeter();
    ASSERT_NE(meter, nullptr);

    EXPECT_TRUE(core::UpdateMeter("", 1));
    EXPECT_DOUBLE_EQ(meter->floodPercent(), 1.0 / 22.0 * 100.0);
    EXPECT_EQ(meter->lblText->text(), "Backing up Critical Files");
    EXPECT_EQ(meter->pnlMeter->value(), 45); // tenths of a percent
    EXPECT_EQ(meter->pnlMeter->text(), "4.5%");

    EXPECT_TRUE(core::UpdateMeter("Adding New Foods", 11));
    EXPECT_DOUBLE_EQ(meter->floodPercent(), 50.0);
    EXPECT_EQ(meter->lblText->text(), "Adding New Foods");

    EXPECT_TRUE(core::UpdateMeter("", 22));
    EXPECT_DOUBLE_EQ(meter->floodPercent(), 100.0);
    EXPECT_EQ(meter->pnlMeter->value(), meter->pnlMeter->maximum());
}

TEST_F(MeterTest, ZeroMaximumIsTheCallersError)
{
    core::ShowMeter("Modifying Food Data...Please Wait", "Adding New Foods", 0);
    EXPECT_FALSE(core::UpdateMeter("Still working", 1));
    EXPECT_EQ(core::meterWindow()->floodPercent(), 0.0);
    EXPECT_EQ(core::meterWindow()->lblText->text(), "Still working");
}

TEST_F(MeterTest, SecondShowReusesTheOpenWindow)
{
    core::ShowMeter("First", "one", 10);
    QPointer<core::frmMeter> first = findMeter();
    core::UpdateMeter("", 5);
    first->move(0, 0);
    core::ShowMeter("Second", "two", 4);

    EXPECT_EQ(findMeter(), first.data());
    EXPECT_EQ(first->windowTitle(), "Second");
    EXPECT_EQ(first->lblText->text(), "two");
    EXPECT_EQ(first->txtMaxValue->text(), "4");
    EXPECT_EQ(first->floodPercent(), 0.0);
    EXPECT_EQ(first->pos(), QPoint(0, 0)) << "centred only when it is built";
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(onTop(*first));
}

TEST_F(MeterTest, CloseMeterUnloadsAndTheNextShowBuildsAnew)
{
    core::ShowMeter("Importing Data", "Backing up Critical Files", 22);
    QPointer<core::frmMeter> first = findMeter();
    core::CloseMeter();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(findMeter(), nullptr);
    EXPECT_EQ(core::meterWindow(), nullptr);

    core::CloseMeter(); // nothing open: nothing happens

    core::ShowMeter("Again", "Please Wait...", 3);
    ASSERT_NE(findMeter(), nullptr);
    EXPECT_TRUE(centredOnScreen(*findMeter()));
}

TEST_F(MeterTest, TheUserCannotCloseItWhileTheWorkRuns)
{
    core::ShowMeter("Importing Data", "Backing up Critical Files", 22);
    core::frmMeter* meter = findMeter();
    ASSERT_NE(meter, nullptr);
    QTest::keyClick(meter, Qt::Key_Escape);
    EXPECT_TRUE(meter->isVisible());
    EXPECT_FALSE(meter->windowFlags() & Qt::WindowCloseButtonHint);
}

// An import updates the bar for every row it copies; painting each time cost more than the copy.
TEST_F(MeterTest, ManyQuickUpdatesPaintOncePerFrameAndTheFullBar)
{
    core::ShowMeter("Importing Data...Please Wait", "Converting", 5000);
    core::frmMeter* meter = findMeter();
    ASSERT_NE(meter, nullptr);
    MeterPaintCounter paints(*meter);

    QElapsedTimer clock;
    clock.start();
    for (int row = 1; row < 5000; ++row)
        ASSERT_TRUE(core::UpdateMeter("", row));
    EXPECT_GE(paints.count, 1) << "the first update shows";
    // A few paints a frame at most, where each update painted before.
    EXPECT_LT(paints.count, 5000 / 10) << "over " << clock.elapsed() << " ms";

    int before = paints.count;
    core::UpdateMeter("", 5000);
    EXPECT_GT(paints.count, before) << "the full bar always shows";
    EXPECT_EQ(meter->pnlMeter->value(), meter->pnlMeter->maximum());
    before = paints.count;
    core::UpdateMeter("Adding New Foods", 5000);
    EXPECT_GT(paints.count, before) << "a new line always shows";
}
