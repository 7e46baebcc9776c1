#include "journal/DiaryHooks.h"

#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "journal/JournalWindow.h"
#include "journal/frmDiary.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"

#include <QRadioButton>

namespace journal {
namespace {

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
}

} // namespace journal
