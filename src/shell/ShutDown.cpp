#include "shell/ShutDown.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/Registry.h"
#include "core/WindowGeometry.h"
#include "core/WindowHelpers.h"
#include "core/WindowLayout.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "platform/Transaction.h"
#include "profiles/SampleReset.h"
#include "shell/ProgramEnd.h"
#include "shell/ShellState.h"
#include "shell/WorkingWindow.h"
#include "shell/frmMDI.h"
#include "tools/ToolsEntry.h"
#include "units/Twips.h"

#include <QList>
#include <QWidget>

namespace shell {
namespace {

using core::mainState;
namespace keys = platform::keys;

struct Step {
    ShutDownStage stage;
    QString name;
    std::function<void()> run;
};

QList<Step>& steps()
{
    static QList<Step> list;
    return list;
}

void runSteps(ShutDownStage stage)
{
    const QList<Step> snapshot = steps(); // a step may remove itself
    for (const Step& step : snapshot) {
        if (step.stage == stage && step.run)
            step.run();
    }
}

void saveLayout(frmMDI& mdi)
{
    core::WindowGeometry& g = core::windowGeometry();
    g.MainTop = units::pxToTwips(mdi.y());
    g.MainLeft = units::pxToTwips(mdi.x());
    g.MainHeight = mdi.heightTwips();
    g.MainWidth = mdi.widthTwips();
    core::LoadSaveWindowLayout(true, core::MainWindowLayout, mdi.windowState());
    QWidget* quick = shellState().frmQuickDiary;
    if (mainState().QuickDiaryOpen && quick) {
        // The program ends without the quick journal's own unload, which keeps its place.
        core::noteQuickJournalPlace(*quick);
        core::noteQuickJournalSize(*quick);
        core::LoadSaveWindowLayout(true, core::QuickJournalPosition, quick->windowState());
        core::LoadSaveWindowLayout(true, core::QuickJournalSize, quick->windowState());
    }
}

// Sample profiles and the reserved ids are never the profile to open next time.
void saveProfileChoices()
{
    const QString& last = mainState().LastPersonID;
    static const QStringList reserved{QString(), "-1", "-2", "-3", "-4"};
    if (!reserved.contains(last))
        core::SaveSettingString(keys::ProgramKey, keys::PersonID, last);
    core::SaveSettingString(keys::ProgramKey, keys::LastRecordTypeMeals,
                            QString::number(core::options().LastRecordTypeMeals));
}

void resetSampleProfiles()
{
    platform::Database& db = core::MainDB();
    if (!db.isOpen())
        return;
    platform::Transaction transaction(db);
    profiles::ResetSampleProfile(QStringLiteral("-1"));
    profiles::ResetSampleProfile(QStringLiteral("-2"));
    transaction.commit();
}

void syncHandheld()
{
    if (mainState().PPCInstalled)
        core::pendingHooks().RunHandheldSync(mainState().ActiveSyncOnExit);
}

} // namespace

void addShutDownStep(ShutDownStage stage, const QString& name, std::function<void()> step)
{
    steps().append({stage, name, std::move(step)});
}

void removeShutDownStep(const QString& name)
{
    steps().removeIf([&](const Step& step) { return step.name == name; });
}

void clearShutDownSteps() { steps().clear(); }

void CommitPendingEdits()
{
    commitPendingEdit(shellState().CurrentForm);
    commitPendingEdit(shellState().frmQuickDiary);
    runSteps(ShutDownStage::CommitEdits);
}

void QueryUnload(frmMDI& mdi)
{
    tools::UnloadTools();
    if (mainState().Restarting)
        return;
    CommitPendingEdits();
    {
        // The settings written from here on reach the disk together, not one flush each.
        platform::Settings::Batch settings;
        saveLayout(mdi);
        saveProfileChoices();
        resetSampleProfiles();
        syncHandheld();
        runSteps(ShutDownStage::Closing);
    }
    core::closeMainDB();
    EndProgram();
}

} // namespace shell
