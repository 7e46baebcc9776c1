#include "profiles/CrewEdition.h"

#include "core/MainState.h"
#include "core/Registry.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "profiles/ProfilePassword.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QWidget>

namespace profiles {
namespace {

bool switchOn(const char* name)
{
    return core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey), QString::fromLatin1(name))
           == QLatin1String("-1");
}

// A menu stands for its entry in the menu bar.
QObject* control(QWidget* window, const char* name)
{
    QObject* found = window->findChild<QObject*>(QString::fromLatin1(name));
    if (auto* menu = qobject_cast<QMenu*>(found))
        return menu->menuAction();
    return found;
}

void setShown(QWidget* window, const char* name, bool shown)
{
    QObject* target = control(window, name);
    if (auto* action = qobject_cast<QAction*>(target))
        action->setVisible(shown);
    else if (auto* widget = qobject_cast<QWidget*>(target))
        widget->setVisible(shown);
}

void setEnabled(QWidget* window, const char* name, bool enabled)
{
    QObject* target = control(window, name);
    if (auto* action = qobject_cast<QAction*>(target))
        action->setEnabled(enabled);
    else if (auto* widget = qobject_cast<QWidget*>(target))
        widget->setEnabled(enabled);
}

void restrictMainMenus(QWidget* mdi, bool admin)
{
    setEnabled(mdi, "mnuFileBackup", admin);
    setEnabled(mdi, "mnuFileRestore", admin);
    setEnabled(mdi, "mnuFileProgramUpdates", false);
    setShown(mdi, "mnuFileImport", false);
    setShown(mdi, "mnuProfiles", false);
    setShown(mdi, "mnuHelpSep2", admin);
    setShown(mdi, "mnuFileProfileAdmin", admin);
    setShown(mdi, "mnuFileLogOff", true);
    setShown(mdi, "mnuFileSep4", true);
    setShown(mdi, "mnuLogoff", true);
}

// The sponsor's picture; a picture that cannot be read leaves the panel empty, still shown.
void loadSponsorLogo(QWidget* frame)
{
    auto* panel = frame->findChild<QLabel*>(QStringLiteral("pnlCrew1"));
    if (!panel)
        return;
    const QPixmap logo(platform::Paths::shippedFile(QStringLiteral("logo1.gif")));
    if (logo.isNull())
        panel->clear();
    else
        panel->setPixmap(logo);
}

void restrictNavigationFrame(QWidget* frame, bool admin, bool sponsor)
{
    if (admin) {
        setShown(frame, "cmdPlanner", true);
        setShown(frame, "cmdLinks", true);
        for (const char* name : {"pnlCrew1", "Line3", "Line4"})
            setShown(frame, name, false);
    } else if (sponsor) {
        setShown(frame, "cmdLinks", false);
        loadSponsorLogo(frame);
        for (const char* name : {"pnlCrew1", "Line3", "Line4"})
            setShown(frame, name, true);
    } else {
        setShown(frame, "cmdPlanner", false);
        for (const char* name : {"pnlCrew1", "Line3", "Line4"})
            setShown(frame, name, false);
    }
}

} // namespace

void ReadCrewSettings()
{
    core::MainState& state = core::mainState();
    state.Crew = switchOn(platform::keys::Crew);
    state.CrewLoginMode = StoredLoginMode();
    state.CrewSponsor = switchOn(platform::keys::CrewSponsor);
}

void ApplyCrewRestrictions(const QString& formName, QWidget* window)
{
    const core::MainState& state = core::mainState();
    if (!state.CrewLoginMode || !window)
        return;
    const bool admin = state.CurrentPersonID == QLatin1String(AdministratorID);
    if (formName == u"frmMDI") {
        restrictMainMenus(window, admin);
    } else if (formName == u"frmMain") {
        restrictNavigationFrame(window, admin, state.CrewSponsor);
    } else if (formName == u"frmDiary") {
        for (const char* name : {"cmdMealSetup", "cmdExerciseSetup", "chkBodyFat"})
            setEnabled(window, name, admin);
    } else if (formName == u"frmPlanner") {
        for (const char* name : {"cmdMealSetup", "cmdExerciseSetup"})
            setEnabled(window, name, admin);
    } else if (formName == u"frmLinks") {
        for (const char* name : {"cmdEdit", "cmdDisclaimer"})
            setShown(window, name, admin);
    } else if (formName == u"frmAddActivity") {
        setEnabled(window, "cmdNewActivity", admin);
    } else if (formName == u"frmAddMeal") {
        setEnabled(window, "cmdNewMeal", admin);
    }
}

bool CrewAdministratorRights()
{
    const core::MainState& state = core::mainState();
    return !state.CrewLoginMode || state.CurrentPersonID == QLatin1String(AdministratorID);
}

bool StoredLoginMode() { return switchOn(platform::keys::CrewLoginMode); }

bool AdministratorCommandAllowed()
{
    if (CrewAdministratorRights())
        return true;
    platform::Modal::messageBox(QObject::tr("Only the administrator can use this command."), platform::Buttons::Ok,
                                platform::Icon::Exclamation, QObject::tr("Administrator Only"));
    return false;
}

bool ProfileAdministrationAllowed()
{
    if (!AdministratorCommandAllowed())
        return false;
    CheckProfilePassword(QString::fromLatin1(AdministratorID), false);
    return core::mainState().PasswordAccepted;
}

} // namespace profiles
