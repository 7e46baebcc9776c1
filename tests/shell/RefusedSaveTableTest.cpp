/*
 * Runs one test over a table of rows, each of which drives real windows through lambdas that
 * receive the fixture. For each row the test takes a snapshot of the files and of memory, lets the
 * row provoke its refusal, compares both again, and repeats the comparison after the row's second
 * visit if it has one. hold() and letGo() bracket the refused press, and the test points boxes and
 * fault at the running row before calling it. All rows share one running program and one data
 * file, so a row that left a change behind would disturb the rows after it.
 */
#include "ShellFixture.h"
#include "WindowInput.h"

#include "app/ProgramHooks.h"
#include "calendar/RewardState.h"
#include "calendar/frmData.h"
#include "charts/ChartMenu.h"
#include "charts/ChartWindow.h"
#include "charts/frmGraphProperties.h"
#include "catalogue/RecipeTotals.h"
#include "catalogue/frmNutTargets.h"
#include "catalogue/frmRecipes.h"
#include "catalogue/frmSelectedNutrients.h"
#include "catalogue/frmSetupExercises.h"
#include "catalogue/frmSetupFoods.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/WindowGeometry.h"
#include "entry/frmConfirmMealUpdates.h"
#include "core/OptionSet.h"
#include "core/Options.h"
#include "journal/JournalWindow.h"
#include "journal/frmPlannedMeals.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/FileOps.h"
#include "platform/DropDown.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "profiles/frmEditPassword.h"
#include "profiles/frmSetup.h"
#include "profiles/ProfilesMenu.h"
#include "profiles/frmWizard.h"
#include "profiles/SampleReset.h"
#include "shell/CopiedRows.h"
#include "shell/PasteRows.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/frmMDI.h"
#include "shell/frmSetupLinks.h"
#include "support/DatabaseDump.h"
#include "support/KeyTyping.h"
#include "support/QStringPrint.h"
#include "tools/ToolsEntry.h"
#include "tools/frmMedicalDisclaimer.h"
#include "tools/frmTools.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <optional>

// The refused-save table: every save door of every window, pressed while another program holds a
// read on the data file, so that the file refuses the save, or, for a door that writes only the
// settings file, while the disk refuses that file. Each door must name the refusal in one box,
// add its line to the error log and change nothing in the files; once the window is left as
// Cancel leaves it, what the program holds in memory is what the files hold (the option set, the
// profile's colours and reward, the quick journal's place), and the window opened again and closed
// by its OK stores nothing the user gave up.
namespace shelltest::refusedsaves {

using platform::Answer;
namespace keys = platform::keys;

// These ids repeat literals in tableRows(), so the two must change together. PreloadedFood is the
// exception: no statement there inserts it, and it has to be in the data file already.
constexpr int Ann = 3;
constexpr int Bob = 4;
constexpr int OwnFood = 90002;
constexpr int PreloadedFood = 2815;
constexpr int Stew = 90010;
constexpr int OwnExercise = 9001;
constexpr int OwnTargets = 40;

// What refuses the door's save, and the words its box and its log line give for it.
enum class Fault { Read, Settings };
// Holds pointers to string literals, which live as long as the program, so copies need no care.
struct FaultWords {
    const char* box;
    const char* log;
};
FaultWords wordsOf(Fault fault)
{
    // A locked data file is told to the user in plain words while the log keeps SQLite's own text;
    // a refused settings file uses the same sentence in both places.
    return fault == Fault::Read ? FaultWords{"in use by another program", "database is locked"}
                                : FaultWords{"The settings file could not be written.", "The settings file could not be written."};
}

// Ann follows a target set of her own and has a weekly reward of 2; on the 15th she ate rye
// crisps, planned oat cakes and wrote a note. Stew holds both foods, Pie the rye crisps.
QStringList tableRows()
{
    // The statements run in order and need one connection, since a TEMP table belongs to the
    // connection that made it. That table copies the nutrient choices of profile -2, changes the
    // owner to 3 and puts them back, without naming the columns. Ann's NutTargetID 40 points to
    // the set 'Mine' inserted further down. The rows' expected values come from here: 2 servings
    // for Stew, 2000 calories in the target set, a weekly amount of 1 and a weekly reward of 2.
    return {
        "INSERT INTO people (PersonID, PersonName, GenderID, BirthDate, HeightFeet, HeightInches, Goal, GoalMethodID, "
        "GoalMethodLbsWeek, NutTargetID) VALUES (3, 'Ann', 2, '1980-04-12', 5, 7, 150, 1, 1, 40), "
        "(4, 'Bob', 1, '1975-01-01', 6, 0, 180, 1, 1, 22)",
        "INSERT INTO rewards (PersonID, RewardType, RewardWeight, RewardMessage, RewardSound) "
        "VALUES (3, 3, 2, 'Well done', '')",
        "INSERT INTO nutrition_targets (TargetID, TargetDesc, TargetType, Calories) VALUES (40, 'Mine', 1, 2000)",
        "CREATE TEMP TABLE chosen AS SELECT * FROM selected_nutrients WHERE PersonID = -2",
        "UPDATE chosen SET PersonID = 3",
        "INSERT INTO selected_nutrients SELECT * FROM chosen",
        "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (3, '2024-03-01', 200, 0)",
        "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
        "(90001, 'Aa rye crisp', 3, '2 pieces', 80, 2), (90002, 'Ab oat cake', 4, '1 cake', 120, 2), "
        "(90010, 'Stew', 24, '2', NULL, 0), (90020, 'Pie', 24, '1', NULL, 0)",
        "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90001, 1), (90010, 90002, 1), "
        "(90020, 90001, 3)",
        "INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
        "VALUES (9001, 'Aa home routine', 30, 150, 2)",
        "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) VALUES "
        "(3, 1, '2024-03-15', 1, 90001, 1, 80, 0), (3, 2, '2024-03-15', 2, 90002, 1, 120, 1)",
        "INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (3, 1, '2024-03-15', 'Swim')",
        "INSERT INTO links (LinkID, Description, Address, Rank) VALUES (90, 'Aa site', 'https://example.org', 0)",
        // The first sample profile is no longer as shipped: the close resets it.
        "INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (-1, 900, '2024-03-15', 'Mine')",
    };
}

// What the program keeps in memory of the files.
QStringList keptInMemory()
{
    // Each value becomes a line of the form name=value, so that difference() can quote the one
    // that departed.
    QStringList kept;
    for (const core::OptionDefinition& option : core::optionDefinitions())
        kept << option.name + u'=' + core::optionText(option);
    const core::WindowGeometry& g = core::windowGeometry();
    // These values are added beside the option definitions. The quick journal's place matters to
    // the Reset Q.J. row, where a reset done only in memory would show here and nowhere in the
    // files.
    kept << QStringLiteral("UomDisplay=") + core::options().UomDisplay
         << QStringLiteral("BackColor=%1").arg(core::mainState().BackColor)
         << QStringLiteral("QuickJournal=%1 %2 %3 %4").arg(g.QDLeft).arg(g.QDTop).arg(g.QDWidth).arg(g.QDHeight);
    const calendar::RewardState& reward = calendar::rewardState();
    // The message and the sound go in through one two-argument arg() call, which replaces both
    // markers in a single pass, so a percent sign followed by a digit in the message is not taken
    // for a marker.
    kept << QStringLiteral("Reward=%1 %2 %3 %4")
                .arg(reward.RewardType)
                .arg(reward.RewardWeight)
                .arg(reward.RewardMessage, reward.RewardSound);
    return kept;
}

// The settings file without the stamp a save leaves in it, which tells nothing of the options.
QString settingsFile()
{
    QFile file(platform::Settings::filePath());
    // A file that cannot be opened reads as empty text, so one that vanished between two snapshots
    // shows as a change from its former lines.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Gives -1 when the file has no such group, and then nothing is removed.
    const qsizetype stamp = lines.indexOf(QStringLiteral("[Save]"));
    // The count is capped at what is left of the list: with 10 lines and the group at index 8,
    // min(3, 2) removes 2 rather than reaching past the end.
    if (stamp >= 0)
        lines.remove(stamp, qMin<qsizetype>(3, lines.size() - stamp)); // the group, its stamp, the blank line
    return lines.join(u'\n');
}

// The first lines where two states part, or nothing when they are the same.
std::string difference(const QString& before, const QString& after)
{
    const QStringList a = before.split(u'\n');
    const QStringList b = after.split(u'\n');
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QString left = a.value(i), right = b.value(i);
        if (left != right)
            return QStringLiteral("line %1: was \"%2\", now \"%3\"").arg(i).arg(left, right).toStdString();
    }
    // Empty text means equal; callers compare the result with "" so that a failure prints the
    // differing line itself.
    return {};
}

// The doors whose refusal leaves nothing typed in the window (a copy of a stored row, ticks): their
// box never says that what was typed is still shown, even while the file is in use.
bool keepsNothingTyped(const QString& door)
{
    // These strings must equal the name fields in doors() exactly. A row renamed only there would
    // no longer match, and its wording check would be skipped without any failure.
    static const QStringList doors{"Food Setup, Copy", "Recipe Setup, Copy", "Exercise Setup, Copy",
                                   "the journal, Today's Plan's OK", "the journal, a paste of rows",
                                   "the close, the sample profile's reset"};
    return doors.contains(door);
}

// Declared ahead because Door's functions take the fixture by reference, while the fixture's body
// comes after Door.
class RefusedSaveTable;

// A door of the table. refuse opens its window, makes the change, presses the door while its fault
// is held (hold), lets the fault go once the box is answered and leaves the window as Cancel does;
// again, when the window has an OK, opens it afresh and presses OK.
struct Door {
    // Labels failures through SCOPED_TRACE and is also the key that keepsNothingTyped() looks up.
    const char* name;
    const char* box; // the title of the box that names the refusal
    std::function<void(RefusedSaveTable&)> refuse;
    // Left empty, as {} in the table, by rows with no second visit; the test checks for that
    // before calling it.
    std::function<void(RefusedSaveTable&)> again;
    // Rows that leave this out get the data file's fault; those that write only settings name
    // Fault::Settings last.
    Fault fault = Fault::Read;
};

// The members are public because the lambdas in doors() are not part of the class and work through
// a plain reference to it.
class RefusedSaveTable : public ShellFixture {
public:
    using ShellFixture::settle;

    // Set by start(); the rows reach the menus through it, so none can run before that.
    shell::frmMDI* mdi = nullptr;
    // The boxes and windows of the row that runs: each row answers its own.
    tests::Responder* boxes = &responder;
    // A second connection to the data file, null while no read is held. It has to be separate from
    // the program's own, since a connection is not locked out by its own read.
    std::unique_ptr<platform::Database> reader;

    void start()
    {
        // The rows and settings go in before runMain(), so the program starts on Ann and on the
        // seeded file.
        changeDataFile(tableRows());
        store(keys::PersonID, QString::number(Ann));
        store(keys::OpenToday, "-1");
        // With this at 0, the deletes in the journal and in Links Setup are pressed with no
        // question listed, whereas the rows for foods, recipes, exercises, targets and profiles
        // still list theirs.
        store(keys::ConfirmDeletes, "0");
        store(keys::MedicalDisclaimer, "-1");
        installProgramHooks();
        mdi = runMain();
        settle();
        ASSERT_NE(mdi, nullptr);
        // The journal makes the day's row of its own the first time it shows the day.
        ASSERT_NE(journal(), nullptr);
        // The table starts from the calendar; rows that need the journal, the charts or the tools
        // bring them up themselves.
        shell::ShowForm(QStringLiteral("frmData"));
        settle();
        // Every serving row as its recipe makes it, so that a close that works them out changes nothing.
        ASSERT_TRUE(catalogue::RecalcRecipes());
        // The refusal comes after a moment, not after the program's three seconds.
        ASSERT_TRUE(core::MainDB().execute(QStringLiteral("PRAGMA busy_timeout = 100")));
    }

    Fault fault = Fault::Read; // the fault of the row that runs

    // Another program reads the data file and keeps its read open; or the disk is full for the
    // settings file: the copy that a write of it begins with cannot be made.
    void hold()
    {
        if (fault == Fault::Settings) {
            // The trailing dot limits the fault to files named after the settings file. For a
            // settings path of /p/a.ini, a copy to /p/a.ini.new is refused, while a copy to
            // /p/b.dat goes through.
            const QString copies = platform::Settings::filePath() + u'.';
            // The lambda owns its copy of the prefix, because it is called long after hold() has
            // returned.
            fullDisk.emplace([copies](platform::FileOps::Op op, const QString& path) {
                return op == platform::FileOps::Op::Copy && path.startsWith(copies);
            });
            return;
        }
        reader = std::make_unique<platform::Database>();
        ASSERT_TRUE(reader->open(core::mainDbFile()).ok());
        // A plain BEGIN takes no lock in SQLite; it only keeps the lock of the next statement from
        // ending with that statement.
        ASSERT_TRUE(reader->execute(QStringLiteral("BEGIN")));
        // This read takes the shared lock, which lasts until letGo() rolls back. Without it the
        // transaction would hold nothing and the save under test would succeed.
        ASSERT_TRUE(reader->query(QStringLiteral("SELECT count(*) FROM people")).has_value());
    }

    void letGo()
    {
        // May be called with nothing held: resetting an empty optional does nothing, and a null
        // reader returns early. The test relies on that when it calls letGo() again after each
        // row.
        fullDisk.reset();
        if (!reader)
            return;
        reader->execute(QStringLiteral("ROLLBACK"));
        reader.reset();
    }

    // Engaged only while the settings fault is in force; resetting it lifts the fault.
    std::optional<platform::ScopedFileFailure> fullDisk;

    // A window of the Settings menu, driven; the refusal's box expected once the door is pressed.
    template <typename Dialog>
    void open(QAction* item, const std::function<void(Dialog&)>& drive)
    {
        // The expectation comes before the trigger, since the window is driven while it is open.
        // For the same reason the lambdas passed in may capture their caller's locals by
        // reference.
        boxes->expectWindow<Dialog>(drive);
        item->trigger();
        settle();
    }

    // Presses the door with the read held; the boxes before the refusal's (a question) come first.
    // The press takes no focus, so that only the door writes (a box left first tells its own).
    void pressHeld(QAbstractButton* door, const QStringList& questions, const QString& box, Answer answer = Answer::Ok)
    {
        // Questions are queued ahead of the refusal's box, in the order in which they appear, and
        // are answered Yes so that the door gets as far as its save.
        for (const QString& question : questions)
            boxes->expectBox(question, Answer::Yes);
        boxes->expectBox(box, answer);
        // The fault starts only now, so whatever the window read or wrote while being set up met
        // no refusal, and it is lifted as soon as the click has returned with its boxes answered.
        hold();
        door->click();
        letGo();
    }

    void createProfile()
    {
        QAction* create = nullptr;
        // Finds the item by part of its text, as it sits among the profiles' own items. If several
        // matched, the last would be taken; if none did, the assertion below stops here.
        for (QAction* item : profiles::mnuProfileNames(mdi->mnuProfiles))
            create = item->text().contains(QLatin1String("Create a New Profile")) ? item : create;
        ASSERT_NE(create, nullptr);
        create->trigger();
        settle();
    }

    // Chart 1's Properties from the charts window's chart menu, driven.
    void chartProperties(const std::function<void(charts::frmGraphProperties&)>& drive)
    {
        shell::ShowForm(QStringLiteral("frmGraphs"));
        settle();
        auto* charts = dynamic_cast<charts::ChartWindow*>(shell::shellState().CurrentForm.data());
        ASSERT_NE(charts, nullptr);
        // The Properties handler is handed only the main window, so the chart it works on has to
        // be named beforehand.
        charts::SetChartMenuItems(charts->gphGraph(1), charts);
        boxes->expectWindow<charts::frmGraphProperties>(drive);
        charts::mnuPM2Properties_Click(mdi);
        settle();
    }

    journal::JournalWindow* journal()
    {
        shell::ShowForm(QStringLiteral("frmDiary"));
        settle();
        // Null when the current form is not the journal; the rows assert this before they touch
        // it.
        return dynamic_cast<journal::JournalWindow*>(shell::shellState().CurrentForm.data());
    }

    // Joins the dump of the data file and the settings text, so one comparison covers both. It is
    // taken only while no fault is held, as it has to read the two files.
    QString files() const { return testsupport::dumpDatabase(core::mainDbFile()) + settingsFile(); }
    int boxesTitled(const QString& title) const
    {
        // Counts in the running row's own responder, so a box with the same title from an earlier
        // row does not add to the count.
        int count = 0;
        for (const tests::ModalRecord& record : boxes->records())
            count += record.title == title ? 1 : 0;
        return count;
    }
};

// Presses whichever button it is given, Cancel, Next and Close included. It sends a real mouse
// click, unlike the focus-free click() in pressHeld().
void okWindow(QAbstractButton* ok) { QTest::mouseClick(ok, Qt::LeftButton); }

QList<Door> doors()
{
    using T = RefusedSaveTable;
    // The rows up to the Goal Planner's run against the locked data file, those after it against
    // the refused settings file. Where a door is not a single button press, the row calls hold()
    // and letGo() itself.
    return {
        {"Program Options, OK", "Error Saving Data",
         [](T& t) {
             t.open<profiles::frmSetup>(t.mdi->mnuSettingsOptions, [&t](profiles::frmSetup& w) {
                 // Three edits of different kinds, two ticks and a reward going from 2 to 3, so
                 // that a save which kept some of them before the refusal shows in the files or in
                 // memory.
                 w.chkShowGridlines[1]->click();
                 w.chkShowLoss->click();
                 typeInto(w.txtRewardWeekly, QStringLiteral("3"));
                 t.pressHeld(w.cmdOK, {}, QStringLiteral("Error Saving Data"));
                 ASSERT_TRUE(w.isVisible()) << "the window stays, for Cancel";
                 okWindow(w.cmdCancel);
             });
         },
         [](T& t) {
             t.open<profiles::frmSetup>(t.mdi->mnuSettingsOptions, [](profiles::frmSetup& w) {
                 // The first visit's click had cleared this box, so finding it ticked means the
                 // window was filled from what is stored and not from the abandoned edit.
                 EXPECT_TRUE(w.chkShowGridlines[1]->isChecked()) << "the file's gridlines";
                 EXPECT_EQ(w.txtRewardWeekly->text(), QStringLiteral("2")) << "the file's reward";
                 okWindow(w.cmdOK);
             });
         }},
        {"Program Options, a profile's Delete", "Error Saving Data",
         [](T& t) {
             t.open<profiles::frmSetup>(t.mdi->mnuSettingsOptions, [&t](profiles::frmSetup& w) {
                 w.SSTab1->setCurrentIndex(profiles::frmSetup::ProfilesPage);
                 // Delete works on the grid's current row, so Bob is made current first; Ann is
                 // the profile the program is running on.
                 findRow(w.datPeople, QStringLiteral("PersonID = ?"), Bob);
                 t.pressHeld(w.cmdDeleteProfile, {QStringLiteral("Warning: Delete Profile?")},
                             QStringLiteral("Error Saving Data"));
                 okWindow(w.cmdCancel);
             });
         },
         [](T& t) {
             t.open<profiles::frmSetup>(t.mdi->mnuSettingsOptions, [](profiles::frmSetup& w) { okWindow(w.cmdOK); });
         }},
        {"Program Options, the password's OK", "Error Changing Password",
         [](T& t) {
             t.open<profiles::frmSetup>(t.mdi->mnuSettingsOptions, [&t](profiles::frmSetup& w) {
                 // The inner window is expected before its button is pressed, and its lambda runs
                 // inside that press, while Program Options is still open beneath it.
                 t.boxes->expectWindow<profiles::frmEditPassword>([&t](profiles::frmEditPassword& p) {
                     QTest::keyClicks(p.txtNewPassword, QStringLiteral("Tide42"));
                     // Both boxes get the same text, so that the press reaches the save and is not
                     // stopped by a mismatch.
                     QTest::keyClicks(p.txtNewPasswordConfirm, QStringLiteral("Tide42"));
                     t.pressHeld(p.cmdSave, {}, QStringLiteral("Error Changing Password"));
                     okWindow(p.cmdCancel);
                 });
                 okWindow(w.cmdPassword);
                 okWindow(w.cmdCancel);
             });
         },
         {}},
        {"Profiles, Create a New Profile: the wizard's Finish", "Error Saving Profile",
         [](T& t) {
             t.boxes->expectWindow<profiles::frmWizard>([&t](profiles::frmWizard& w) {
                 // Presses Next until the button reads Finish. The limit of 12 keeps a page that
                 // refuses to advance from looping for good; the assertion after the loop then
                 // reports it.
                 for (int page = 0; page < 12 && w.cmdNext->text() != QLatin1String("&Finish"); ++page) {
                     // The boxes are filled only on the page that shows them, and the name and
                     // height only when empty, so values the wizard already offers are kept.
                     if (w.txtPersonName->isVisible() && w.txtPersonName->text().isEmpty())
                         typeInto(w.txtPersonName, QStringLiteral("Cy"));
                     if (w.txtHeight1->isVisible() && w.txtHeight1->text().isEmpty())
                         typeInto(w.txtHeight1, QStringLiteral("5"));
                     if (w.txtStartingWeight->isVisible())
                         typeInto(w.txtStartingWeight, QStringLiteral("190"));
                     okWindow(w.cmdNext);
                 }
                 ASSERT_EQ(w.cmdNext->text(), QStringLiteral("&Finish"));
                 t.pressHeld(w.cmdNext, {}, QStringLiteral("Error Saving Profile"));
                 ASSERT_TRUE(w.isVisible()) << "the wizard stays, for Cancel";
                 okWindow(w.cmdCancel);
             });
             // Called after the wizard's lambda is registered, since the wizard opens within this
             // call.
             t.createProfile();
         },
         {}},
        {"Food Setup, Delete", "Error Saving Data",
         [](T& t) {
             t.open<catalogue::frmSetupFoods>(t.mdi->mnuSettingsFoods, [&t](catalogue::frmSetupFoods& w) {
                 // Narrows the list to record type 2, which holds the two seeded foods; the count
                 // of 2 after the refusal rests on that.
                 chooseList(w.cboRecordTypeMeals, 2);
                 findRow(w.datMealsList, QStringLiteral("MealID = ?"), OwnFood);
                 t.pressHeld(w.cmdDeleteMeal, {QStringLiteral("Warning: Delete Food?")}, QStringLiteral("Error Saving Data"));
                 EXPECT_EQ(w.datMealsList->recordset().recordCount(), 2) << "the grid shows the file's foods";
                 okWindow(w.cmdOK);
             });
         },
         [](T& t) {
             t.open<catalogue::frmSetupFoods>(t.mdi->mnuSettingsFoods,
                                              [](catalogue::frmSetupFoods& w) { okWindow(w.cmdOK); });
         }},
        {"Food Setup, Copy", "Error Copying Food",
         [](T& t) {
             t.open<catalogue::frmSetupFoods>(t.mdi->mnuSettingsFoods, [&t](catalogue::frmSetupFoods& w) {
                 // Looked up without changing the record type first, because this food belongs to
                 // the list the window opens with.
                 findRow(w.datMealsList, QStringLiteral("MealID = ?"), PreloadedFood);
                 t.pressHeld(w.cmdCopyMeal, {QStringLiteral("Copy Selected Food?")}, QStringLiteral("Error Copying Food"));
                 okWindow(w.cmdOK);
             });
         },
         {}},
        {"Recipe Setup, Copy", "Error Saving Data",
         [](T& t) {
             t.open<catalogue::frmRecipes>(t.mdi->mnuSettingsRecipes, [&t](catalogue::frmRecipes& w) {
                 pick(*w.cboRecipes, Stew);
                 t.pressHeld(w.cmdCopyRecipe, {QStringLiteral("Copy Selected Recipe?")},
                             QStringLiteral("Error Saving Data"));
                 okWindow(w.cmdOK);
             });
         },
         [](T& t) {
             t.open<catalogue::frmRecipes>(t.mdi->mnuSettingsRecipes, [](catalogue::frmRecipes& w) { okWindow(w.cmdOK); });
         }},
        {"Recipe Setup, Delete", "Error Saving Data",
         [](T& t) {
             t.open<catalogue::frmRecipes>(t.mdi->mnuSettingsRecipes, [&t](catalogue::frmRecipes& w) {
                 pick(*w.cboRecipes, Stew);
                 t.pressHeld(w.cmdDeleteRecipe, {QStringLiteral("Warning: Delete Recipe?")},
                             QStringLiteral("Error Saving Data"));
                 // Had the window moved on as after a real delete, another recipe's name or none
                 // would stand here.
                 EXPECT_EQ(w.txtRecipeName->text(), QStringLiteral("Stew")) << "the window stays on the recipe";
                 okWindow(w.cmdOK);
             });
         },
         {}},
        {"Recipe Setup, an ingredient's Delete", "Error Saving Data",
         [](T& t) {
             t.open<catalogue::frmRecipes>(t.mdi->mnuSettingsRecipes, [&t](catalogue::frmRecipes& w) {
                 pick(*w.cboRecipes, Stew);
                 t.pressHeld(w.cmdDeleteRecipeDetail, {QStringLiteral("Delete Rows")}, QStringLiteral("Error Saving Data"));
                 // Stew's two ingredients, 90001 and 90002, must both be back in the grid, not
                 // just in the file.
                 EXPECT_EQ(w.datRecipeDetail->recordset().recordCount(), 2) << "the grid shows the file's ingredients";
                 okWindow(w.cmdOK);
             });
         },
         {}},
        {"Recipe Setup, OK over a servings count", "Not Saved",
         [](T& t) {
             t.open<catalogue::frmRecipes>(t.mdi->mnuSettingsRecipes, [&t](catalogue::frmRecipes& w) {
                 pick(*w.cboRecipes, Stew);
                 w.txtServings->setFocus();
                 // Selects the old count so that the typed 5 replaces the 2 instead of joining it.
                 QTest::keyClick(w.txtServings, Qt::Key_A, Qt::ControlModifier);
                 testsupport::typeText(w.txtServings, QStringLiteral("5"));
                 // the close asks what the user does with what it could not store
                 t.pressHeld(w.cmdOK, {}, QStringLiteral("Not Saved"), Answer::Discard);
             });
         },
         [](T& t) {
             t.open<catalogue::frmRecipes>(t.mdi->mnuSettingsRecipes, [](catalogue::frmRecipes& w) {
                 pick(*w.cboRecipes, Stew);
                 // The discarded 5 must be gone from the window, and the OK below must not write
                 // it either.
                 EXPECT_EQ(w.txtServings->text(), QStringLiteral("2")) << "the file's servings";
                 okWindow(w.cmdOK);
             });
         }},
        {"Exercise Setup, Delete", "Error Saving Data",
         [](T& t) {
             t.open<catalogue::frmSetupExercises>(t.mdi->mnuSettingExercises, [&t](catalogue::frmSetupExercises& w) {
                 // The seeded exercise has record type 2, so that list has to be shown before its
                 // row can be found.
                 pick(*w.cboRecordTypeActivities, 2);
                 findRow(w.datActivitiesList, QStringLiteral("ActivityID = ?"), OwnExercise);
                 t.pressHeld(w.cmdDeleteActivity, {QStringLiteral("Warning: Delete Exercise?")},
                             QStringLiteral("Error Saving Data"));
                 okWindow(w.cmdOK);
             });
         },
         {}},
        {"Exercise Setup, Copy", "Error Copying Exercise",
         [](T& t) {
             t.open<catalogue::frmSetupExercises>(t.mdi->mnuSettingExercises, [&t](catalogue::frmSetupExercises& w) {
                 // Switches to record type 1 and copies whichever row is current there, since the
                 // row only needs something to copy.
                 pick(*w.cboRecordTypeActivities, 1);
                 t.pressHeld(w.cmdCopyActivity, {QStringLiteral("Copy Selected Exercise?")},
                             QStringLiteral("Error Copying Exercise"));
                 okWindow(w.cmdOK);
             });
         },
         {}},
        {"Nutritional Targets, Delete", "Error Saving Data",
         [](T& t) {
             t.open<catalogue::frmNutTargets>(t.mdi->mnuSettingsTargets, [&t](catalogue::frmNutTargets& w) {
                 t.pressHeld(w.cmdDeleteTarget, {QStringLiteral("Delete Targets?")}, QStringLiteral("Error Saving Data"));
                 // Box 1 shows the Calories of set 40, which Ann follows; it must not be blanked
                 // by a delete that did not happen.
                 EXPECT_EQ(w.txtTarget[1]->text(), QStringLiteral("2000")) << "the set stays shown";
                 okWindow(w.cmdOK);
             });
         },
         {}},
        {"Nutritional Targets, OK over a value", "Not Saved",
         [](T& t) {
             t.open<catalogue::frmNutTargets>(t.mdi->mnuSettingsTargets, [&t](catalogue::frmNutTargets& w) {
                 // Changes the stored 2000 to 1800, so that OK has a pending value to save.
                 typeInto(w.txtTarget[1], QStringLiteral("1800"));
                 t.pressHeld(w.cmdOK, {}, QStringLiteral("Not Saved"), Answer::Discard);
             });
         },
         [](T& t) {
             t.open<catalogue::frmNutTargets>(t.mdi->mnuSettingsTargets, [](catalogue::frmNutTargets& w) {
                 EXPECT_EQ(w.txtTarget[1]->text(), QStringLiteral("2000")) << "the file's value";
                 okWindow(w.cmdOK);
             });
         }},
        {"Nutrient Selection, OK over a choice", "Not Saved",
         [](T& t) {
             t.open<catalogue::frmSelectedNutrients>(t.mdi->mnuSettingsNutrients,
                                                     [&t](catalogue::frmSelectedNutrients& w) {
                                                         // Alters a single choice, which is enough to give OK
                                                         // something to store.
                                                         pick(*w.cboNutrient[9], 28);
                                                         t.pressHeld(w.cmdOK, {}, QStringLiteral("Not Saved"),
                                                                     Answer::Discard);
                                                     });
         },
         [](T& t) {
             // Nothing is checked in the window itself; the test's comparison of the files
             // afterwards shows whether this OK wrote the abandoned choice.
             t.open<catalogue::frmSelectedNutrients>(t.mdi->mnuSettingsNutrients,
                                                     [](catalogue::frmSelectedNutrients& w) { okWindow(w.cmdOK); });
         }},
        {"Links Setup, Delete", "Error Saving Data",
         [](T& t) {
             t.open<shell::frmSetupLinks>(t.mdi->mnuSettingsLinks, [&t](shell::frmSetupLinks& w) {
                 findRow(w.grdLinksEdit->dataSource(), QStringLiteral("LinkID = ?"), 90);
                 t.pressHeld(w.cmdDeleteLink, {}, QStringLiteral("Error Saving Data"));
                 okWindow(w.cmdOK);
             });
         },
         {}},
        {"the journal, a meal's Delete", "Error Saving Data",
         [](T& t) {
             journal::JournalWindow* w = t.journal();
             ASSERT_NE(w, nullptr);
             // Delete needs a current row, and the grid holds just the one eaten meal, so the
             // count after the refusal is 1.
             ASSERT_TRUE(w->grdMeals->moveFirst());
             t.pressHeld(w->cmdDeleteMeal, {}, QStringLiteral("Error Saving Data"));
             EXPECT_EQ(w->datMeals->recordset().recordCount(), 1) << "the grid shows the file's meal";
         },
         {}},
        {"the journal, the note's Delete", "Error Saving Data",
         [](T& t) {
             journal::JournalWindow* w = t.journal();
             ASSERT_NE(w, nullptr);
             w->SSTab1->setCurrentIndex(0);
             t.pressHeld(w->cmdDeleteNote, {}, QStringLiteral("Error Saving Data"));
             EXPECT_EQ(w->txtNotes->toPlainText(), QStringLiteral("Swim")) << "the box shows the file's note";
         },
         {}},
        {"the journal, Today's Plan's OK", "Error Saving Data",
         [](T& t) {
             journal::JournalWindow* w = t.journal();
             ASSERT_NE(w, nullptr);
             t.boxes->expectWindow<journal::frmPlannedMeals>([&t](journal::frmPlannedMeals& p) {
                 platform::DataGrid& grid = *p.grid();
                 ASSERT_EQ(p.source()->recordset().recordCount(), 1);
                 // Makes the single planned meal current and presses Space in column 1 to tick it;
                 // with no tick, OK would have nothing to save and no refusal would come.
                 grid.setBookmark(grid.dataSource()->recordset().bookmarkAt(0));
                 grid.setCol(1);
                 QTest::keyClick(&grid, Qt::Key_Space);
                 t.pressHeld(p.cmdOK, {}, QStringLiteral("Error Saving Data"));
                 okWindow(p.cmdCancel);
             });
             okWindow(w->cmdPlannedMeals);
             t.settle();
         },
         {}},
        {"the journal, a paste of rows", "Unable to Paste Data",
         [](T& t) {
             journal::JournalWindow* w = t.journal();
             ASSERT_NE(w, nullptr);
             platform::DataGrid& grid = *w->grdMeals;
             // The copy is finished before the fault is held, so only the paste meets the locked
             // file.
             ASSERT_TRUE(grid.moveFirst());
             grid.selBookmarks().add(grid.rowBookmark(0));
             shell::CopyGridRows(&grid, QStringLiteral("frmDiary"), shell::NormalCopy);
             // Clears the selection, so the paste starts from a grid with no rows marked.
             grid.selBookmarks().removeAll();
             t.hold();
             t.boxes->expectBox(QStringLiteral("Unable to Paste Data"), Answer::Ok);
             // The paste is a function call and not a button, which is why the fault is held
             // around it by hand.
             shell::PasteGridRow(shell::shellState().CurrentForm, QStringLiteral("datMeals"));
             t.letGo();
             EXPECT_EQ(w->datMeals->recordset().recordCount(), 1) << "the grid shows the file's meal";
         },
         {}},
        // The program's close resets the sample profiles; the reset alone here, for the close ends the run.
        {"the close, the sample profile's reset", "Error Reseting Data",
         [](T& t) {
             t.hold();
             t.boxes->expectBox(QStringLiteral("Error Reseting Data"), Answer::Ok);
             // There is something to reset because tableRows() adds a note for profile -1. The
             // function reports the refusal by returning false.
             EXPECT_FALSE(profiles::ResetSampleProfile(QStringLiteral("-1")));
             t.letGo();
         },
         {}},
        {"the Goal Planner's close over a weekly amount", "Not Saved",
         [](T& t) {
             tools::ShowTools(tools::GoalPlannerTool);
             t.settle();
             // This window is fetched from the tools' state after it is shown, instead of being
             // handed to an expected-window lambda.
             tools::frmTools* w = tools::toolsState().frmTools;
             ASSERT_NE(w, nullptr);
             typeInto(w->txtGoalMethodLbsWeek, QStringLiteral("1.5"));
             // the close asks what the user does with what it could not store
             t.pressHeld(w->cmdClose, {}, QStringLiteral("Not Saved"), Answer::Discard);
             t.settle();
         },
         [](T& t) {
             tools::ShowTools(tools::GoalPlannerTool);
             t.settle();
             // Fetched again, because the first visit ended by closing the window and its old
             // pointer must not be reused.
             tools::frmTools* w = tools::toolsState().frmTools;
             ASSERT_NE(w, nullptr);
             EXPECT_EQ(w->txtGoalMethodLbsWeek->text(), QStringLiteral("1")) << "the file's weekly amount";
             okWindow(w->cmdClose);
             t.settle();
         }},
        // The doors that write only the settings file, while the disk refuses it.
        {"Exercise Setup, OK", "Error Saving Data",
         [](T& t) {
             t.open<catalogue::frmSetupExercises>(t.mdi->mnuSettingExercises, [&t](catalogue::frmSetupExercises& w) {
                 w.chkRecalcCalories->click();
                 t.pressHeld(w.cmdOK, {}, QStringLiteral("Error Saving Data"));
                 ASSERT_TRUE(w.isVisible()) << "the window stays";
                 // The fault is already lifted here, so if closing the window stored the tick
                 // after all, the write would succeed and the file comparison would catch it.
                 w.close();
             });
         },
         [](T& t) {
             t.open<catalogue::frmSetupExercises>(t.mdi->mnuSettingExercises, [](catalogue::frmSetupExercises& w) {
                 // Compared with the option in memory and not with a fixed value; the test has by
                 // then checked that memory is as it was before the row.
                 EXPECT_EQ(w.chkRecalcCalories->isChecked(), core::options().RecalcCalories);
                 okWindow(w.cmdOK);
             });
         },
         Fault::Settings},
        {"Links Setup, OK", "Error Saving Data",
         [](T& t) {
             t.open<shell::frmSetupLinks>(t.mdi->mnuSettingsLinks, [&t](shell::frmSetupLinks& w) {
                 // Toggles the box so that OK has a changed setting to write.
                 w.chkLinkDisclaimer->click();
                 t.pressHeld(w.cmdOK, {}, QStringLiteral("Error Saving Data"));
                 ASSERT_TRUE(w.isVisible()) << "the window stays";
                 w.close();
             });
         },
         [](T& t) {
             t.open<shell::frmSetupLinks>(t.mdi->mnuSettingsLinks, [](shell::frmSetupLinks& w) {
                 EXPECT_EQ(w.chkLinkDisclaimer->isChecked(), core::options().LinkDisclaimer);
                 okWindow(w.cmdOK);
             });
         },
         Fault::Settings},
        {"the charts, a chart's Properties, OK", "Error Saving Data",
         [](T& t) {
             t.chartProperties([&t](charts::frmGraphProperties& w) {
                 w.chkShowGridlines1->click();
                 t.pressHeld(w.cmdOK, {}, QStringLiteral("Error Saving Data"));
                 ASSERT_TRUE(w.isVisible()) << "the window stays, for Cancel";
                 okWindow(w.cmdCancel);
             });
         },
         [](T& t) {
             t.chartProperties([](charts::frmGraphProperties& w) {
                 // The first visit cleared this tick and then cancelled, so it has to be set again
                 // here.
                 EXPECT_TRUE(w.chkShowGridlines1->isChecked()) << "the file's gridlines";
                 okWindow(w.cmdOK);
             });
         },
         Fault::Settings},
        {"Program Options, Reset Q.J.", "Error Saving Data",
         [](T& t) {
             t.open<profiles::frmSetup>(t.mdi->mnuSettingsOptions, [&t](profiles::frmSetup& w) {
                 // The button saves at once, without waiting for OK, so the refusal comes on this
                 // press and Cancel merely closes the window.
                 t.pressHeld(w.cmdResetQJ, {}, QStringLiteral("Error Saving Data"));
                 okWindow(w.cmdCancel);
             });
         },
         {},
         Fault::Settings},
        {"the calendar, Show Daily Loss", "Error Saving Data",
         [](T& t) {
             shell::ShowForm(QStringLiteral("frmData"));
             t.settle();
             auto* w = dynamic_cast<calendar::frmData*>(shell::shellState().CurrentForm.data());
             ASSERT_NE(w, nullptr);
             // The check box is itself the door: the click flips it and saves. After a refusal it
             // must flip back, or it would show a choice that neither the option nor the file
             // holds.
             t.pressHeld(w->chkShowLoss, {}, QStringLiteral("Error Saving Data"));
             EXPECT_EQ(w->chkShowLoss->isChecked(), core::options().ShowLoss) << "the box shows the file's choice";
         },
         {},
         Fault::Settings},
        {"the journal, the notes' lines", "Error Saving Data",
         [](T& t) {
             journal::JournalWindow* w = t.journal();
             ASSERT_NE(w, nullptr);
             t.hold();
             t.boxes->expectBox(QStringLiteral("Error Saving Data"), Answer::Ok);
             // Choosing from the list is what saves, so the fault is held around the choice rather
             // than around a button.
             pick(*w->cboNotesLines, QStringLiteral("10"));
             t.letGo();
             EXPECT_NE(w->cboNotesLines->text(), QStringLiteral("10")) << "the list shows the file's lines";
         },
         {},
         Fault::Settings},
        {"the journal, the question over new servings", "Error Saving Data",
         [](T& t) {
             journal::JournalWindow* w = t.journal();
             ASSERT_NE(w, nullptr);
             w->SSTab1->setCurrentIndex(1);
             platform::DataGrid& grid = *w->grdMeals;
             ASSERT_TRUE(grid.moveFirst());
             grid.setFocus();
             grid.setCol(3);
             // Must be registered before the typing below, because the prompt appears as soon as
             // the edited servings are left.
             t.boxes->expectWindow<entry::frmConfirmMealUpdates>([&t](entry::frmConfirmMealUpdates& prompt) {
                 prompt.optConfirmMealUpdates0->click(); // never ask again
                 t.pressHeld(prompt.cmdNo, {}, QStringLiteral("Error Saving Data"));
             });
             QTest::keyClicks(grid.cellEditor(), QStringLiteral("2"));
             // Tab leaves the cell and so raises the prompt; the refused save happens within this
             // key press.
             QTest::keyClick(grid.cellEditor(), Qt::Key_Tab);
             grid.cancelUpdate(); // the servings themselves are not this door's
         },
         {},
         Fault::Settings},
        {"Help, About the Tools, OK", "Error Saving Data",
         [](T& t) {
             // The choice is changed before OK, which otherwise might have nothing to write.
             t.boxes->expectWindow<tools::frmMedicalDisclaimer>([&t](tools::frmMedicalDisclaimer& w) {
                 w.chkMedicalDisclaimer->click();
                 t.pressHeld(w.cmdOK, {}, QStringLiteral("Error Saving Data"));
             });
             t.mdi->mnuHelpTools->trigger();
             t.settle();
         },
         {},
         Fault::Settings},
        {"Profiles, Create a New Profile: the wizard's unit", "Error Saving Data",
         [](T& t) {
             t.boxes->expectWindow<profiles::frmWizard>([&t](profiles::frmWizard& w) {
                 const QVariant shown = w.cboUomID->currentData();
                 // Picks a unit that differs from the one shown: 2 when the list stands on 1, and
                 // 1 in any other case.
                 const int other = w.cboUomID->findData(shown.toInt() == 1 ? 2 : 1);
                 ASSERT_GE(other, 0);
                 t.hold();
                 t.boxes->expectBox(QStringLiteral("Error Saving Data"), Answer::Ok);
                 w.cboUomID->setCurrentIndex(other);
                 // In Qt, setCurrentIndex() does not emit activated(), which is kept for choices
                 // made by a user, so the signal is sent by hand to reach the wizard's handler.
                 emit w.cboUomID->activated(other);
                 t.letGo();
                 EXPECT_EQ(w.cboUomID->currentData(), shown) << "the list shows the file's unit";
                 okWindow(w.cmdCancel);
             });
             t.createProfile();
         },
         {},
         Fault::Settings},
    };
}

TEST_F(RefusedSaveTable, EverySaveDoorNamesTheRefusalLogsItAndLeavesWhatTheFilesHold)
{
    start();
    const QList<Door> table = doors();
    for (const Door& door : table) {
        // Adds the row's name to each failure below, without which a failing check could not be
        // traced to its door.
        SCOPED_TRACE(door.name);
        // A fresh responder for each row keeps its expectations and records apart, so the count of
        // one box starts from zero.
        tests::Responder rowBoxes;
        boxes = &rowBoxes;
        fault = door.fault;
        const FaultWords words = wordsOf(door.fault);
        // Taken per row and not once for the table, so a change is blamed on the row that made it.
        const QString before = files();
        const QStringList memory = keptInMemory();
        // Remembers the log's length, so that only lines written during this row are judged.
        const int logged = int(logLines().size());
        door.refuse(*this);
        // An assertion that fails inside a row's lambda leaves that lambda early, possibly with
        // the fault still held. Lifting it here lets the snapshots below read the files and the
        // next row start without it.
        letGo();
        settle();
        EXPECT_EQ(boxesTitled(QString::fromLatin1(door.box)), 1) << "one box names the refusal";
        for (const tests::ModalRecord& record : rowBoxes.records()) {
            if (record.title == QLatin1String(door.box)) {
                EXPECT_TRUE(record.text.contains(QLatin1String(words.box))) << qPrintable(record.text);
                // nothing of the data file was asked for: the settings file's words alone
                if (door.fault == Fault::Settings) {
                    // The whole text is compared, not a part of it, so any added remark about the
                    // data file would fail the row.
                    EXPECT_EQ(record.text, QLatin1String(words.box) + QStringLiteral("  Nothing was saved."));
                }
                if (keepsNothingTyped(QLatin1String(door.name))) {
                    EXPECT_FALSE(record.text.contains(QLatin1String("what you typed"))) << qPrintable(record.text);
                    EXPECT_TRUE(record.text.contains(QLatin1String("Nothing was saved."))) << qPrintable(record.text);
                }
            }
        }
        const QStringList lines = logLines().mid(logged);
        // Exactly one line: none would mean the refusal went unlogged, and two that it was logged
        // twice or that something else failed too.
        EXPECT_EQ(lines.size(), 1) << qPrintable(lines.join(u'\n'));
        // The empty check comes first because last() on an empty list is not allowed.
        EXPECT_TRUE(!lines.isEmpty() && lines.last().contains(QLatin1String(words.log))) << qPrintable(lines.join(u'\n'));
        EXPECT_EQ(difference(before, files()), "") << "the files changed";
        EXPECT_EQ(difference(memory.join(u'\n'), keptInMemory().join(u'\n')), "") << "memory keeps what the file refused";
        if (door.again) {
            // Runs with no fault held, so an edit the window still remembered could now reach the
            // files. Both comparisons use the snapshots from before the refusal.
            door.again(*this);
            settle();
            EXPECT_EQ(difference(before, files()), "") << "a later OK stored what the user gave up";
            EXPECT_EQ(difference(memory.join(u'\n'), keptInMemory().join(u'\n')), "");
        }
        // rowBoxes is destroyed at the end of this pass, so the pointer goes back to the fixture's
        // own responder and never dangles.
        boxes = &responder;
    }
}

} // namespace shelltest::refusedsaves
