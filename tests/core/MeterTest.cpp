#include <gtest/gtest.h>

#include "core/Meter.h"
#include "core/PendingHooks.h"
#include "core/frmMeter.h"
#include "support/TempFolders.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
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

class MeterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::pendingHooks().CenterForm = [this](QWidget* w) { centred << w->objectName(); };
        core::pendingHooks().MakeTopMost = [this](QWidget* w) { topmost << w->objectName(); };
    }
    void TearDown() override
    {
        core::CloseMeter();
        core::resetPendingHooks();
    }

    testsupport::TempFolders folders;
    QStringList centred;
    QStringList topmost;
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
    EXPECT_EQ(centred, QStringList{"frmMeter"});
    EXPECT_EQ(topmost, QStringList{"frmMeter"});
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
    core::ShowMeter("Second", "two", 4);

    EXPECT_EQ(findMeter(), first.data());
    EXPECT_EQ(first->windowTitle(), "Second");
    EXPECT_EQ(first->lblText->text(), "two");
    EXPECT_EQ(first->txtMaxValue->text(), "4");
    EXPECT_EQ(first->floodPercent(), 0.0);
    EXPECT_EQ(centred.size(), 1);
    EXPECT_EQ(topmost.size(), 2);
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
    EXPECT_EQ(centred.size(), 2);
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
