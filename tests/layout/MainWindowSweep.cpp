#include "LayoutSweep.h"

#include "calendar/frmData.h"
#include "journal/frmDiary.h"
#include "platform/SettingsKeys.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/frmMDI.h"

#include <QPushButton>
#include <QTest>

using namespace layouttest;

TEST_F(LayoutSweep, TheMainWindowOnTheCalendar)
{
    ASSERT_NE(startProgram(), nullptr);
    expectFits(mdi);
}

TEST_F(LayoutSweep, TheMainWindowOnTheJournal)
{
    ASSERT_NE(startProgram(), nullptr);
    ASSERT_NE(showWorkingWindow(shell::JournalName), nullptr);
    expectFits(mdi);
}

TEST_F(LayoutSweep, TheMainWindowOnThePlanner)
{
    ASSERT_NE(startProgram(), nullptr);
    ASSERT_NE(showWorkingWindow(shell::PlannerName), nullptr);
    expectFits(mdi);
}

TEST_F(LayoutSweep, TheMainWindowOnTheCharts)
{
    ASSERT_NE(startProgram(), nullptr);
    ASSERT_NE(showWorkingWindow(shell::ChartsName), nullptr);
    expectFits(mdi);
}

TEST_F(LayoutSweep, TheMainWindowOnTheLinks)
{
    ASSERT_NE(startProgram(), nullptr);
    ASSERT_NE(showWorkingWindow(shell::LinksName), nullptr);
    expectFits(mdi);
}

TEST_F(LayoutSweep, ThePlannerAtALargerMainWindow)
{
    ASSERT_NE(startProgram(), nullptr);
    mdi->setGeometry(0, 0, 1000, 700);
    settle();
    ASSERT_NE(showWorkingWindow(shell::PlannerName), nullptr);
    expectFits(mdi);
}

TEST_F(LayoutSweep, TheJournalAtALargerMainWindow)
{
    ASSERT_NE(startProgram(), nullptr);
    mdi->setGeometry(0, 0, 1000, 700);
    settle();
    ASSERT_NE(showWorkingWindow(shell::JournalName), nullptr);
    expectFits(mdi);
}

TEST_F(LayoutSweep, TheQuickJournal)
{
    ASSERT_NE(startProgram(), nullptr);
    expectQuickJournalFits();
}

TEST_F(LayoutSweep, TheJournalsLumaraTab)
{
    store(platform::keys::Lumara, "1");
    ASSERT_NE(startProgram(), nullptr);
    ASSERT_NE(showWorkingWindow(shell::JournalName), nullptr);
    expectFits(mdi);
}

TEST_F(LayoutSweep, ThePlannedItemsDialogs)
{
    ASSERT_NE(startProgram(), nullptr);
    auto* journal = dynamic_cast<journal::frmDiary*>(showWorkingWindow(shell::JournalName));
    ASSERT_NE(journal, nullptr);
    expectPlannedItemsFit(*journal);
}
