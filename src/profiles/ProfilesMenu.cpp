#include "profiles/ProfilesMenu.h"

#include "core/MainState.h"
#include "profiles/ProfileIds.h"
#include "profiles/ProfilesMenuCommands.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace profiles {
namespace {

const QString ElementName = QStringLiteral("mnuProfileNames");
const QString Separator = QStringLiteral("-");

QPointer<QMenu>& menuSlot()
{
    static QPointer<QMenu> menu;
    return menu;
}

// Element i, created (with its click) when the array has none yet.
QAction* element(QMenu* menu, int index)
{
    QList<QAction*> elements = mnuProfileNames(menu);
    while (elements.size() <= index) {
        const int next = int(elements.size());
        auto* action = new QAction(menu);
        action->setObjectName(ElementName);
        QObject::connect(action, &QAction::triggered, action, [next] { mnuProfileNames_Click(next); });
        menu->addAction(action);
        elements << action;
    }
    return elements[index];
}

void setItem(QMenu* menu, int index, const QString& caption, bool checkable)
{
    QAction* action = element(menu, index);
    const bool separator = caption == Separator;
    action->setSeparator(separator);
    // A separator with a text is drawn as a section heading, so the "-" would show.
    action->setText(separator ? QString() : caption);
    action->setCheckable(checkable);
    action->setChecked(false);
    action->setVisible(true);
}

void hideFrom(QMenu* menu, int firstHidden)
{
    const QList<QAction*> elements = mnuProfileNames(menu);
    for (int i = firstHidden; i < elements.size(); ++i)
        elements[i]->setVisible(false);
}

bool crewAdminLayout()
{
    const core::MainState& state = core::mainState();
    return state.Crew && !state.CrewLoginMode;
}

void buildCrewLayout(QMenu* menu)
{
    setItem(menu, 0, QObject::tr("Select &Profile..."), false);
    setItem(menu, 1, QObject::tr("Profile &Administrator..."), false);
    hideFrom(menu, 2);
}

void buildProfileLayout(QMenu* menu)
{
    const core::MainState& state = core::mainState();
    const int n = state.ProfileCount;
    for (int i = 0; i < n && i < state.ProfileList.size(); ++i)
        setItem(menu, i, state.ProfileList[i].PersonName, true);
    setItem(menu, n, Separator, false);
    setItem(menu, n + 1, QObject::tr("Sample Profile 1"), true);
    setItem(menu, n + 2, QObject::tr("Sample Profile 2"), true);
    setItem(menu, n + 3, Separator, false);
    setItem(menu, n + 4, QObject::tr("&Create a New Profile..."), false);
    setItem(menu, n + 5, QObject::tr("&Edit Profiles..."), false);
    hideFrom(menu, n + 6);
}

// Whether element i stands for the current profile.
bool isCurrent(int index)
{
    const core::MainState& state = core::mainState();
    const int n = state.ProfileCount;
    if (index < n && index < state.ProfileList.size())
        return state.ProfileList[index].PersonID == personIdValue(state.CurrentPersonID);
    if (index == n + 1)
        return state.CurrentPersonID == u"-2";
    if (index == n + 2)
        return state.CurrentPersonID == u"-1";
    return false;
}

} // namespace

void setProfilesMenu(QMenu* mnuProfiles) { menuSlot() = mnuProfiles; }

QMenu* profilesMenu() { return menuSlot(); }

QList<QAction*> mnuProfileNames(QMenu* mnuProfiles)
{
    QList<QAction*> elements;
    if (!mnuProfiles)
        return elements;
    for (QAction* action : mnuProfiles->actions())
        if (action->objectName() == ElementName)
            elements << action;
    return elements;
}

void LoadProfilesMenu()
{
    QMenu* menu = profilesMenu();
    if (!menu)
        return;
    if (crewAdminLayout()) {
        buildCrewLayout(menu);
        return;
    }
    buildProfileLayout(menu);
    checkCurrentProfile();
}

void checkCurrentProfile()
{
    if (crewAdminLayout())
        return;
    const QList<QAction*> elements = mnuProfileNames(profilesMenu());
    for (int i = 0; i < elements.size(); ++i)
        elements[i]->setChecked(elements[i]->isCheckable() && elements[i]->isVisible() && isCurrent(i));
}

} // namespace profiles
