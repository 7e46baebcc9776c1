/*
 * Starts the program through the fixture and checks the main window's menus on the live QAction
 * objects. For the whole bar, the live tree and a handwritten one are both held as Entry trees,
 * and a recursive comparison walks the two side by side. The other tests read single items by
 * their window members, after changing the data file, a stored setting, the pending hooks or the
 * working window. Data, settings and hooks are put in place before runMain(), so that the start
 * already sees them; window changes come after it.
 */
#include "ShellFixture.h"

#include "art/LessonScreens.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "platform/Database.h"
#include "profiles/ProfilesMenu.h"
#include "platform/SettingsKeys.h"
#include "shell/ShowForm.h"
#include "shell/frmMDI.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace shelltest;
using core::mainState;

namespace {

// One entry of the menu tree: its name, caption ("-" for a separator), whether it is visible and
// enabled, and the entries of its submenu.
struct Entry {
    QString name;
    QString caption;
    bool visible = true;
    // Compared only where the expected entry is visible, so on a hidden entry this value documents
    // the design but decides nothing.
    bool enabled = true;
    // Empty for a plain item and equally for a submenu without entries, so the comparison does not
    // tell these two apart.
    QList<Entry> items;
};

// The flags go by position: a single false hides the entry, while a visible but disabled one needs
// "true, false", as mnuEditUndoRow has.
Entry item(const char* name, const char* caption, bool visible = true, bool enabled = true)
{
    return {name, caption, visible, enabled, {}};
}
// There is no enabled flag to pass: a visible separator is expected to report itself enabled. The
// caption is the same "-" that actualEntries() writes for a live separator.
Entry sep(const char* name, bool visible = true) { return {name, "-", visible, true, {}}; }
// Both flags describe the action that opens the submenu, not the entries inside. The hidden
// mnuPM1, for example, still lists entries marked visible, because hiding a menu's action leaves
// the flags of its own actions alone.
Entry menu(const char* name, const char* caption, QList<Entry> items, bool visible = true, bool enabled = true)
{
    return {name, caption, visible, enabled, std::move(items)};
}

// Reads the live tree depth first, in menu order. For a submenu the name, caption and flags are
// taken from the action that opens it, so that action must carry the object name; a name on the
// QMenu alone would show up here as empty.
QList<Entry> actualEntries(const QList<QAction*>& actions)
{
    QList<Entry> entries;
    for (QAction* action : actions) {
        // Captions keep their "&", so a moved or lost mnemonic counts as a difference.
        Entry entry{action->objectName(), action->isSeparator() ? "-" : action->text(), action->isVisible(),
                    action->isEnabled(), {}};
        // A plain action has no menu and returns null here, which is where the recursion ends.
        if (action->menu())
            entry.items = actualEntries(action->menu()->actions());
        entries << entry;
    }
    return entries;
}

// Pairs entries by position, not by name, so a changed order is a failure. It returns void because
// ASSERT_EQ leaves the function with a plain return. That ends only the current level: the caller
// goes on with the next sibling.
void expectSame(const QList<Entry>& actual, const QList<Entry>& expected, const QString& where)
{
    // The loop below indexes the live list by the expected size, so unequal lists must stop here,
    // before an index can run past the end.
    ASSERT_EQ(actual.size(), expected.size()) << qPrintable(where);
    for (int i = 0; i < expected.size(); ++i) {
        const Entry& a = actual[i];
        const Entry& e = expected[i];
        // The path is built from expected names, such as "bar > mnuFile > mnuFileOther >
        // mnuFileImport", so a failure can be found in designedBar(). The name check itself
        // reports the parent path and the index instead.
        const QString here = where + " > " + e.name;
        EXPECT_EQ(a.name, e.name) << qPrintable(where) << " item " << i;
        EXPECT_EQ(a.caption, e.caption) << qPrintable(here);
        EXPECT_EQ(a.visible, e.visible) << qPrintable(here);
        if (e.visible) { // a hidden action also reports itself disabled
            EXPECT_EQ(a.enabled, e.enabled) << qPrintable(here);
        }
        // Runs for hidden entries too, so the contents of the popup menus are checked although the
        // bar does not show them.
        expectSame(a.items, e.items, here);
    }
}

// The bar as the window defines it, with the calendar as the working window.
QList<Entry> designedBar()
{
    // Order counts at every level. Names need not be unique: all six entries of the Profiles menu,
    // separators included, are called mnuProfileNames.
    return {
        menu("mnuFile", "&File",
             {item("mnuFilePrint", "&Print"), item("mnuFilePrintWindow", "Print &Window"), sep("mnuFileSep0"),
              item("mnuFileBackup", "&Backup Data..."), item("mnuFileRestore", "&Restore Data..."),
              sep("mnuFileSep3"), item("mnuFileConfigWizard", "&Config. Wizard...", false),
              item("mnuFileProgramUpdates", "Program &Updates..."),
              menu("mnuFileOther", "Other Tools",
                   {item("mnuFileImport", "&Import From Trial/Previous Version..."),
                    item("mnuFileExport", "Export &Weight Loss and Notes Data..."),
                    item("mnuFileExportMeals", "Export Current &Meals Data...", true, false),
                    item("mnuFileExportExercises", "Export Current &Exercise Data...", true, false)}),
              sep("mnuFileSep2"), item("mnuFileProfileAdmin", "Profile Administrator...", false),
              item("mnuFileLogOff", "Log Off", false), sep("mnuFileSep4", false), item("mnuFileExit", "E&xit"),
              item("mnuFileAppUpdate", "AppUpdate", false, false)}),
        // (mnuFileAppUpdate is also disabled: checked below, since a hidden item reports itself so anyway)
        // No real profile yet: the sample profiles and the two commands.
        menu("mnuProfiles", "&Profiles",
             {sep("mnuProfileNames"), item("mnuProfileNames", "Sample Profile 1"),
              item("mnuProfileNames", "Sample Profile 2"), sep("mnuProfileNames"),
              item("mnuProfileNames", "&Create a New Profile..."), item("mnuProfileNames", "&Edit Profiles...")}),
        menu("mnuEdit", "&Edit",
             {item("mnuEditUndo", "&Undo Field"), item("mnuEditUndoRow", "Undo &Row", true, false), sep("mnuEditSep1"),
              item("mnuEditCut", "Cu&t"), item("mnuEditCopy", "&Copy"), item("mnuEditPaste", "&Paste"),
              item("mnuEditDeleteWeight", "De&lete Weight"), sep("mnuEditSep3"),
              menu("mnuEditCopyRow", "C&opy Row(s)",
                   {item("mnuEditCopyRowNormal", "&Normal Copy"), item("mnuEditCopyRowExternal", "&For External Use")},
                   true, false),
              item("mnuEditPasteRow", "P&aste Row(s)", true, false), item("mnuEditDeleteRow", "&Delete Row(s)", true, false),
              sep("mnuEditSep2"),
              menu("mnuEditGoto", "GoTo",
                   {item("mnuEditGotoPrevious", "Pre&vious Month"), item("mnuEditGotoNext", "Ne&xt Month")})}),
        menu("mnuView", "&View",
             {item("mnuViewData", "&Calendar..."), item("mnuViewDiary", "&Journal..."),
              item("mnuViewPlan", "&Planner..."), item("mnuViewGraphs", "C&harts..."), item("mnuViewLinks", "&Links...")}),
        menu("mnuTools", "&Tools",
             {item("mnuToolsGoalPlanner", "&Goal Planner..."), item("mnuToolsBodyFat", "&Body Fat Assessment..."),
              item("mnuToolsCaloricNeeds", "Caloric &Needs Estimator..."), sep("mnuToolsSep1"),
              item("mnuToolsCalculator", "&Calculator...")}),
        menu("mnuSettings", "&Settings",
             {item("mnuSettingsOptions", "&Program Options..."), sep("mnuSettingsSep1"),
              item("mnuSettingsFoods", "&Foods and Meals..."), item("mnuSettingsRecipes", "&Recipes..."),
              item("mnuSettingsTargets", "Nutritional &Targets..."),
              item("mnuSettingsNutrients", "&Nutrient Selections..."), sep("mnuSettingsSep2"),
              item("mnuSettingExercises", "&Exercises and Activities..."),
              item("mnuSettingsLinks", "&Links to Web Sites...")}),
        menu("mnuPPC", "Mobile", {item("mnuPPCSync", "&Synchronize Now"), item("mnuPPCConfig", "&Configure")}, false),
        menu("mnuPalm", "Mobile", {item("mnuPalmConfig", "&Configure"), item("mnuPalmReinstall", "Re-install Handheld Files")},
             false),
        menu("mnuHelp", "&Help",
             {item("mnuHelpHelp", "Trimlog Vexa &Help"), item("mnuHelpTutorial", "Quick &Tutorials..."),
              item("mnuHelpHowTo", "How To..."), item("mnuHelpTools", "About the T&ools..."), sep("mnuHelpSep"),
              item("mnuHelpUsersGuide", "&Download Electronic User's Guide"),
              item("mnuHelpSupport", "&Go to the Online Support Center..."),
              item("mnuHelpMobile", "&Learn About TLG Mobile for Handheld PDAs (online)..."), sep("mnuHelpSep2"),
              item("mnuHelpAbout", "&About Trimlog Vexa...")}),
        menu("mnuPM1", "PopupMenu1",
             {item("mnuPM1Cut", "Cut"), item("mnuPM1Copy", "Copy"), item("mnuPM1Paste", "Paste"),
              menu("mnuPM1CopyRow", "Copy Row(s)",
                   {item("mnuPM1CopyRowNormal", "Normal Copy"), item("mnuPM1CopyRowExternal", "For External Use")}),
              item("mnuPM1PasteRow", "Paste Row(s)"), item("mnuPM1DeleteRow", "Delete Row(s)"), sep("mnuPM1Sep1"),
              item("mnuPM1UndoField", "Undo Field"), item("mnuPM1UndoRow", "Undo Row"), sep("mnuPM1Sep2", false),
              item("mnuPM1SortAsc", "Sort Ascending", false), item("mnuPM1SortDesc", "Sort Descending", false),
              sep("mnuPM1Sep3"), item("mnuPM1NutTargets", "Nutritional Targets..."),
              item("mnuPM1NutSelections", "Nutrient Selections...")},
             false),
        item("mnuLogoff", "Log Off", false),
        // off until a chart that shows something was right-clicked: nothing for a reader to run
        menu("mnuPM2", "PopupMenu2",
             {item("mnuPM2Redraw", "&Redraw", true, false), item("mnuPM2Print", "&Print", true, false),
              item("mnuPM2Magnify", "&Magnify", true, false), sep("mnuPM2Sep1"),
              item("mnuPM2Properties", "Pr&operties", true, false)},
             false),
        menu("mnuPM3", "PopupMenu3",
             {item("mnuPMFoods", "View/Edit the &Foods Database"), item("mnuPM2Recipes", "View/Edit My &Recipes"),
              sep("mnuPM3Sep2"), item("mnuPM2Targets", "Change My Daily &Targets"),
              item("mnuPM2Nutrients", "Show Different &Nutrients"), item("mnuPM3Options", "View Journal &Options"),
              sep("mnuPM3Sep1"), item("mnuPM3Help", "Get &Help for the Meals Journal"),
              item("mnuPM3About", "&Learn About Foods and Nutrients"), item("mnuPM3Tutorial", "Take a &Quick Tutorial")},
             false),
    };
}

} // namespace

TEST_F(ShellFixture, TheMenuBarAsDefinedWithTheCalendarShown)
{
    shell::frmMDI* mdi = runMain();
    // Ends the test before the null pointer would be used below.
    ASSERT_NE(mdi, nullptr);
    expectSame(actualEntries(mdi->menuBar()->actions()), designedBar(), "bar");
    // Once shown, an item reveals its own enabled flag, which the comparison above skipped:
    // mnuFileAppUpdate is really disabled, while mnuFileConfigWizard was only hidden.
    mdi->mnuFileAppUpdate->setVisible(true);
    EXPECT_FALSE(mdi->mnuFileAppUpdate->isEnabled());
    mdi->mnuFileConfigWizard->setVisible(true);
    EXPECT_TRUE(mdi->mnuFileConfigWizard->isEnabled());
}

// The lessons' picture of the open File menu shows the items the menu shows.
TEST_F(ShellFixture, TheLessonsPictureOfTheFileMenuShowsItsItems)
{
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    QStringList shown;
    for (QAction* action : mdi->mnuFile->actions()) {
        // Hidden items are left out and separators kept. text() returns a copy, so removing the
        // "&" leaves the menu itself unchanged: "E&xit" is listed as "Exit" and the action keeps
        // its mnemonic.
        if (action->isVisible())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text().remove(QLatin1Char('&')));
    }
    EXPECT_EQ(art::lessonscreens::fileMenuItems(), shown);
}

TEST_F(ShellFixture, TheProfilesMenuListsTheRealProfilesFirst)
{
    // Zoe is inserted first but has the higher id and the later name, so the expected order Abe,
    // Zoe fits both id and name, but not the order of insertion.
    changeDataFile({"INSERT INTO people (PersonID, PersonName) VALUES (4, 'Zoe')",
                    "INSERT INTO people (PersonID, PersonName) VALUES (2, 'Abe')"});
    // Makes Zoe the stored profile, which is why her entry is the one expected to be checked.
    store(platform::keys::PersonID, "4");
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    const QList<QAction*> items = profiles::mnuProfileNames(mdi->mnuProfiles);
    // Guards the indexes up to 7. Two real profiles come before the six entries of a bar without
    // any: 0 and 1 are the profiles, 2 a separator, 3 and 4 the samples, 5 a separator, 6 and 7
    // the commands.
    ASSERT_GE(items.size(), 8);
    EXPECT_EQ(items[0]->text(), "Abe");
    EXPECT_EQ(items[1]->text(), "Zoe");
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_EQ(items[3]->text(), "Sample Profile 1");
    EXPECT_EQ(items[7]->text(), "&Edit Profiles...");
}

TEST_F(ShellFixture, EveryMenuObjectIsAMemberWithItsName)
{
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(mdi->mnuFilePrint->objectName(), "mnuFilePrint");
    EXPECT_EQ(mdi->mnuEditGoto->objectName(), "mnuEditGoto");
    EXPECT_EQ(mdi->mnuPM2Recipes->objectName(), "mnuPM2Recipes");
    // Lookup by name and the member must lead to the same object, so the menu has to be a
    // descendant of the window.
    EXPECT_EQ(mdi->findChild<QMenu*>("mnuPM1"), mdi->mnuPM1);
    // Entry holds no shortcuts, so the comparison of the whole bar would not notice a change to
    // these two.
    EXPECT_EQ(mdi->mnuPM1CopyRowNormal->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(mdi->mnuPM1CopyRowExternal->shortcut(), QKeySequence("Ctrl+E"));
    // Without real profiles these are two separators, two samples and two commands.
    EXPECT_EQ(profiles::mnuProfileNames(mdi->mnuProfiles).size(), 6);
}

namespace {

// One row per window: the form name given to ShowForm() and the enabled state four menu entries
// must have afterwards.
struct WindowMenuStates {
    const char* name;
    bool deleteWeight, goTo, undoRow, print;
};

} // namespace

TEST_F(ShellFixture, MenuItemsFollowTheWorkingWindow)
{
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    // The calendar is already the working window after the start, so having frmData last makes
    // each step a real change of window.
    const WindowMenuStates states[] = {
        {"frmDiary", false, false, true, true},   {"frmGraphs", false, false, false, false},
        {"frmPlanner", false, false, true, true}, {"frmLinks", false, false, false, false},
        {"frmData", true, true, false, true},
    };
    for (const WindowMenuStates& s : states) {
        // The three row commands are switched on before each change. They start out disabled, so
        // without this the checks at the end of the loop would pass even if ShowForm() never
        // touched them.
        mdi->mnuEditCopyRow->menuAction()->setEnabled(true);
        mdi->mnuEditPasteRow->setEnabled(true);
        mdi->mnuEditDeleteRow->setEnabled(true);
        shell::ShowForm(s.name);
        EXPECT_EQ(mainState().CurrentFormName, s.name);
        EXPECT_EQ(mdi->mnuEditDeleteWeight->isEnabled(), s.deleteWeight) << s.name;
        // GoTo is a submenu, so its state is read from the action that stands for it in the Edit
        // menu.
        EXPECT_EQ(mdi->mnuEditGoto->menuAction()->isEnabled(), s.goTo) << s.name;
        EXPECT_EQ(mdi->mnuEditUndoRow->isEnabled(), s.undoRow) << s.name;
        EXPECT_EQ(mdi->mnuFilePrint->isEnabled(), s.print) << s.name;
        EXPECT_FALSE(mdi->mnuEditCopyRow->menuAction()->isEnabled()) << s.name;
        EXPECT_FALSE(mdi->mnuEditPasteRow->isEnabled()) << s.name;
        EXPECT_FALSE(mdi->mnuEditDeleteRow->isEnabled()) << s.name;
    }
}

TEST_F(ShellFixture, TheEditionsShowTheirMenus)
{
    // The hooks are replaced before runMain(), so that the start can raise these flags through
    // them.
    core::pendingHooks().ReadCrewSettings = [] { mainState().Crew = true; };
    core::pendingHooks().ReadHandheldSettings = [] { mainState().PPCInstalled = true; };
    // Selects one existing meal, whichever comes first; with an empty meals_list no row would be
    // added.
    changeDataFile({"INSERT INTO palm_selected_meals (MealID) SELECT MealID FROM meals_list LIMIT 1"});
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_TRUE(mdi->mnuFileProfileAdmin->isVisible());
    EXPECT_TRUE(mdi->mnuFileSep4->isVisible());
    // The menu's action must be asked: QMenu::isVisible() tells whether the popup is open at the
    // moment, which is false for a closed menu even if the bar shows its title.
    EXPECT_TRUE(mdi->mnuPPC->menuAction()->isVisible());
    EXPECT_TRUE(mdi->mnuPalm->menuAction()->isVisible());
}

// The counterpart of the test above: the same start with no hooks replaced and no meal selected.
TEST_F(ShellFixture, WithoutHandheldsTheMobileMenusStayHidden)
{
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_FALSE(mdi->mnuPPC->menuAction()->isVisible());
    EXPECT_FALSE(mdi->mnuPalm->menuAction()->isVisible());
    EXPECT_FALSE(mdi->mnuFileProfileAdmin->isVisible());
}
