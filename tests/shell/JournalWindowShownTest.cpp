// The main window's View > Journal brings up the journal window as its working window.
#include "ShellFixture.h"

#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "journal/DiaryHooks.h"
#include "journal/QuickPlannerHooks.h"
#include "journal/frmDiary.h"
#include "platform/DataSource.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"

#include <QAction>
#include <QApplication>
#include <QRadioButton>

using namespace shelltest;

namespace {

class JournalWindowShown : public ShellFixture {};

TEST_F(JournalWindowShown, ViewJournalShowsTheJournalAndItsExportItems)
{
    journal::installDiaryHooks();
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_FALSE(mdi->mnuFileExportMeals->isEnabled());

    mdi->mnuViewDiary->trigger();
    settle();
    auto* diary = qobject_cast<journal::frmDiary*>(shell::shellState().CurrentForm.data());
    ASSERT_NE(diary, nullptr);
    EXPECT_TRUE(diary->isVisible());
    EXPECT_EQ(core::mainState().CurrentFormName, QStringLiteral("frmDiary"));
    EXPECT_TRUE(diary->DiaryActivated) << "the switch activates the new working window";
    EXPECT_TRUE(mdi->mnuFileExportMeals->isEnabled());
    EXPECT_TRUE(mdi->mnuFileExportExercises->isEnabled());
    EXPECT_FALSE(diary->datMeals->recordSource().isEmpty());
    EXPECT_TRUE(logLines().isEmpty()) << logLines().join('\n').toStdString();
    EXPECT_FALSE(core::pendingHookNames().contains(QStringLiteral("NewJournal")));

    mdi->mnuViewData->trigger();
    settle();
    EXPECT_FALSE(mdi->mnuFileExportMeals->isEnabled()) << "the journal's unload disables them";
    EXPECT_FALSE(mdi->mnuFileExportExercises->isEnabled());
}

TEST_F(JournalWindowShown, TheExportItemsStayWhileTheJournalOrThePlannerIsLoaded)
{
    journal::installDiaryHooks();
    journal::installQuickPlannerHooks();
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    const std::pair<QAction*, bool> steps[] = {
        {mdi->mnuViewPlan, true}, {mdi->mnuViewDiary, true}, {mdi->mnuViewPlan, true}, {mdi->mnuViewData, false}};
    for (const auto& [view, enabled] : steps) {
        view->trigger();
        settle();
        EXPECT_EQ(mdi->mnuFileExportMeals->isEnabled(), enabled) << qPrintable(core::mainState().CurrentFormName);
        EXPECT_EQ(mdi->mnuFileExportExercises->isEnabled(), enabled) << qPrintable(core::mainState().CurrentFormName);
    }
}

TEST_F(JournalWindowShown, TheJournalOnAllDatesOpensOnTheDay)
{
    journal::installDiaryHooks();
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    core::pendingHooks().ShowJournalAllDates(QDate(2024, 2, 1));
    settle();
    auto* diary = qobject_cast<journal::frmDiary*>(shell::shellState().CurrentForm.data());
    ASSERT_NE(diary, nullptr);
    EXPECT_TRUE(diary->optViewAll->isChecked());
    EXPECT_EQ(diary->dateBoxDay(), QDate(2024, 2, 1));
    EXPECT_EQ(core::options().LastDiaryView, 1);
}

} // namespace
