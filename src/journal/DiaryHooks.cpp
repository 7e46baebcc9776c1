#include "journal/DiaryHooks.h"

#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "journal/JournalWindow.h"
#include "journal/frmDiary.h"
#include "platform/DataSource.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/WorkingWindow.h"

#include <QRadioButton>

namespace journal {
namespace {

// The journal window of that name: the working window when it bears the name, else the open
// quick journal for its name.
JournalWindow* journalWindowNamed(const QString& name)
{
    shell::ShellState& shell = shell::shellState();
    if (core::mainState().CurrentFormName == name)
        if (auto* window = dynamic_cast<JournalWindow*>(shell.CurrentForm.data()))
            return window;
    if (name == formName(JournalKind::QuickJournal))
        return dynamic_cast<JournalWindow*>(shell.frmQuickDiary.data());
    return nullptr;
}

void refreshSource(platform::DataSource* source)
{
    if (source)
        source->refresh();
}

void showJournalAllDates(const QDate& day)
{
    const QString name = formName(JournalKind::Journal);
    shell::ShowForm(name);
    auto* journal = dynamic_cast<frmDiary*>(shell::shellState().CurrentForm.data());
    if (!journal || core::mainState().CurrentFormName != name)
        return;
    journal->showDateBoxDay(day);
    if (journal->optViewAll->isChecked())
        journal->optViewAll_Click(true);
    else
        journal->optViewAll->setChecked(true);
}

} // namespace

void installDiaryHooks()
{
    core::PendingHooks& hooks = core::pendingHooks();
    hooks.NewJournal = [](QWidget* parent) -> QWidget* { return new frmDiary(parent); };
    hooks.ShowJournalAllDates = showJournalAllDates;
    hooks.SetDiaryView = [](const QString& name, bool allDates) {
        if (core::mainState().CurrentFormName == name)
            shell::refreshView(shell::shellState().CurrentForm, allDates);
    };
    hooks.RefreshActivitiesList = [](const QString& name) {
        const QString quick = formName(JournalKind::QuickJournal);
        const bool known = name == formName(JournalKind::Journal) || name == formName(JournalKind::Planner);
        if (JournalWindow* window = journalWindowNamed(known ? name : quick))
            refreshSource(window->datActivitiesList);
    };
    hooks.RefreshDiaryExercises = [](const QString& name) {
        JournalWindow* window = journalWindowNamed(name);
        if (!window)
            return;
        refreshSource(window->datActivitiesList);
        if (!window->isQuickJournal())
            refreshSource(window->datActivities);
    };
}

} // namespace journal
