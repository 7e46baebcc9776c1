/*
 * Runs the program's start through the fixture's runMain() and checks what it leaves behind: the
 * main state, stored settings, message boxes, log lines, the data folder and the windows. A test
 * first sets up what the start will find, by changing the data file, storing settings, replacing
 * pending hooks or setting flags in the main state, and names the boxes it expects with the
 * answers to give. Only then does it call runMain(), which gives the main window, or null when the
 * start was stopped. The two StartupProfileChoice tests need none of this and call the shell's
 * choosing functions directly.
 */
#include "ShellFixture.h"

#include "core/DesktopHelpers.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/WindowGeometry.h"
#include "platform/Database.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "shell/ProgramEnd.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "shell/frmMDI.h"
#include "shell/frmSplash.h"
#include "core/Logs.h"

#include <QGuiApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace shelltest;
using core::mainState;
using platform::Answer;
using tests::ModalRecord;
namespace keys = platform::keys;

namespace {

class Startup : public ShellFixture {
protected:
    // Message boxes only, in the order they were shown, so that boxes()[1] is the second one. The
    // records cover the whole test, not just the last runMain().
    QList<ModalRecord> boxes() const { return responder.records(ModalRecord::Kind::MessageBox); }
    // Sorted by name, which is QDir's default, so a test may compare the result with a fixed list.
    // Hidden entries are left out, since the filter does not ask for them.
    QStringList dataFolderEntries() const
    {
        return QDir(folders->dataDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    // Makes the upgrade step report this version as the one it found, without touching the data
    // file. Call it before runMain(). The lambda holds its own copy of the version, so it outlives
    // the caller's string.
    void upgradeFoundVersion(const QString& version)
    {
        core::pendingHooks().CheckDBVersionAndUpdate = [version] { return version; };
    }
};

} // namespace

TEST_F(Startup, FirstStartWritesEveryOptionAndOpensTheMainWindowOnTheCalendar)
{
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_EQ(mdi->windowTitle(), "Trimlog Vexa 2.7");
    EXPECT_EQ(mainState().CurrentFormName, "frmData");
    EXPECT_EQ(mainState().ErrorLogPath, core::errorLogFile());

    // The count is asserted before the loop, because a loop over an empty or shortened list would
    // pass without checking the missing names.
    const QStringList names = keys::optionSetNames();
    ASSERT_EQ(names.size(), 50);
    for (const QString& name : names)
        EXPECT_TRUE(platform::Settings::exists(keys::ProgramKey, name)) << qPrintable(name);
    EXPECT_EQ(stored(keys::UomID), "1");
    EXPECT_EQ(stored(keys::NutrientID), "102");
    EXPECT_EQ(platform::Settings::read(keys::ProgramKey, keys::chartOption(keys::LineColor, 3)), "16711680");
    EXPECT_EQ(stored(keys::PersonID), "1");
    EXPECT_EQ(stored(keys::LastRecordTypeMeals), "-1");
    EXPECT_EQ(stored(keys::CheckForConflicts1), "0");
    EXPECT_EQ(stored(keys::CheckForConflicts2), "0");
    EXPECT_TRUE(boxes().isEmpty()) << "a data file of the current version brings no notices";
    EXPECT_FALSE(mainState().Restarting);
    EXPECT_EQ(endings, 0);
}

// The start falls back to profile 1 for this run, yet keeps the stored 4 in LastPersonID, so the
// two members differ here on purpose.
TEST_F(Startup, AFreshDataFileHasNoRealProfileSoProfileOneWithTheDefaults)
{
    store(keys::PersonID, "4");
    runMain();
    EXPECT_EQ(mainState().CurrentPersonID, "1");
    EXPECT_EQ(mainState().LastPersonID, "4") << "the last real profile is left as it was loaded";
    // The expected colour is worked out from the colour depth in use rather than written as a
    // number, so the test holds on screens of different depths.
    EXPECT_EQ(mainState().BackColor, shell::defaultBackColor(core::GetNumColors()));
    EXPECT_EQ(mainState().NutTargetID, 30);
}

// The stored value is compared as text, not as a number: "05" and " 5" both miss profile 5 and
// give the lowest id, 2.
TEST(StartupProfileChoice, ExactTextElseLowestElseOne)
{
    struct Case {
        QList<int> ids;
        QString stored;
        QString chosen;
    };
    // With {2, 5, 9} and "4" the choice is 2, although 5 is nearer: the fallback is the lowest id,
    // not the closest. The plain "1" comes only from an empty list; with {3} a stored "1" gives 3.
    const Case cases[] = {
        {{}, "5", "1"},                // only sample profiles
        {{2, 5, 9}, "5", "5"},         // the stored one exists, even with lower ids
        {{2, 5, 9}, "4", "2"},         // a deleted profile
        {{2, 5, 9}, "-2", "2"},        // a sample profile
        {{2, 5, 9}, "05", "2"},        // not the same text
        {{2, 5, 9}, " 5", "2"},
        {{3}, "1", "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::chooseProfile(c.ids, c.stored), c.chosen) << qPrintable(c.stored);
}

// The colour changes somewhere above 256 colours and no later than 65536. These are the nearest
// values checked on either side, so a depth between them is not settled here.
TEST(StartupProfileChoice, ColourByColourDepth)
{
    EXPECT_EQ(shell::defaultBackColor(256), 0xC0FFFF);
    EXPECT_EQ(shell::defaultBackColor(16), 0xC0FFFF);
    EXPECT_EQ(shell::defaultBackColor(65536), 0xFFE0C0);
    EXPECT_EQ(shell::defaultBackColor(16777216), 0xFFE0C0);
}

TEST_F(Startup, TheStoredProfileWithItsColourAndTargetSet)
{
    // Profile 5 is neither the lowest nor the last of the three, and its colour and target differ
    // from the others', so a start that took the wrong row would show in the values below.
    changeDataFile({"INSERT INTO people (PersonID, PersonName, BackColor, NutTargetID) VALUES (3, 'Ann', 12632256, 11)",
                    "INSERT INTO people (PersonID, PersonName, BackColor, NutTargetID) VALUES (5, 'Bo', 8454143, 21)",
                    "INSERT INTO people (PersonID, PersonName) VALUES (7, 'Cy')"});
    store(keys::PersonID, "5");
    runMain();
    EXPECT_EQ(mainState().CurrentPersonID, "5");
    EXPECT_EQ(mainState().BackColor, 8454143);
    EXPECT_EQ(mainState().NutTargetID, 21);
}

// The colour and target set must follow the profile chosen in the end. Profile 3 brings 12632256
// and 11, not the defaults a start without a real profile takes.
TEST_F(Startup, AnUnknownStoredProfileGivesTheLowestRealOne)
{
    changeDataFile({"INSERT INTO people (PersonID, PersonName, BackColor, NutTargetID) VALUES (3, 'Ann', 12632256, 11)",
                    "INSERT INTO people (PersonID, PersonName) VALUES (7, 'Cy')"});
    store(keys::PersonID, "-2");
    runMain();
    EXPECT_EQ(mainState().CurrentPersonID, "3");
    EXPECT_EQ(mainState().BackColor, 12632256);
    EXPECT_EQ(mainState().NutTargetID, 11);
}

// Profile 7 is still the one chosen. Only the two values its row was not given are replaced, each
// by the same default that a start without a real profile uses.
TEST_F(Startup, AProfileWithoutColourOrTargetSetTakesTheDefaults)
{
    changeDataFile({"INSERT INTO people (PersonID, PersonName) VALUES (7, 'Cy')"});
    store(keys::PersonID, "7");
    runMain();
    EXPECT_EQ(mainState().CurrentPersonID, "7");
    EXPECT_EQ(mainState().BackColor, shell::defaultBackColor(core::GetNumColors()));
    EXPECT_EQ(mainState().NutTargetID, 30);
}

// SQLite keeps text that is no number as text even in a numeric column, so such a value can reach
// the start. Profile 2 is the only real one, hence it is chosen without being stored. The error
// ends in one box, one log line and a null window.
TEST_F(Startup, AColourThatIsNoNumberStopsTheStartWithTheTrapsBox)
{
    changeDataFile({"INSERT INTO people (PersonID, PersonName, BackColor) VALUES (2, 'Di', 'teal')"});
    responder.expectBox("Error 13", Answer::Ok);
    EXPECT_EQ(runMain(), nullptr);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].text, "Type mismatch in basMain.Main");
    EXPECT_EQ(boxes()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(logLines(), QStringList{"basMain, Main, Type mismatch"});
}

namespace {

struct OpenFailure {
    const char* what;
    std::function<void(const QString& path)> prepare;
    QString title;
    int number;
};

} // namespace

// SQLite's ordinary open creates a file that is missing, so the test also makes sure that no empty
// data file appears in its place. The start ends the program once and returns null.
TEST_F(Startup, AMissingDataFileIsReportedAndNothingIsCreated)
{
    QFile::remove(core::mainDbFile());
    responder.expectBox("Database File Missing", Answer::Ok);
    EXPECT_EQ(runMain(), nullptr);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].icon, platform::Icon::Critical);
    EXPECT_EQ(boxes()[0].text,
              "The database (\"" + core::mainDbFile()
                  + "\") could not be opened because it was not found in the program directory.\n\nOne possible "
                    "solution would be to re-install Trimlog Vexa.  If that does not work, please contact Norvale "
                    "Software to resolve the problem.");
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].startsWith("basMain, Main, Error opening database.  ErrNum=3024 ErrDesc="));
    EXPECT_FALSE(QFileInfo::exists(core::mainDbFile()));
    EXPECT_FALSE(dataFolderEntries().contains("tlg.dat"));
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(hookLines.filter("CheckDBVersionAndUpdate").isEmpty()) << "no upgrade runs";
}

// The bytes lack the header every SQLite database begins with, so the file exists but cannot be
// read as one. That gives 3343 and its own box, as against 3024 for a missing file.
TEST_F(Startup, AFileThatIsNoDataFileIsReportedAsCorruptAndLeftAlone)
{
    QFile file(core::mainDbFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray garbage(4096, 'x');
    file.write(garbage);
    file.close();

    responder.expectBox("Database File Corrupt", Answer::Ok);
    EXPECT_EQ(runMain(), nullptr);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].text.startsWith("The database (\"" + core::mainDbFile()
                                           + "\") could not be opened because it is corrupt.\n\nThis can happen"));
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].startsWith("basMain, Main, Error opening database.  ErrNum=3343 ErrDesc="));
    QFile check(core::mainDbFile());
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), garbage) << "nothing is written to the file";
    // The exact list also shows that no journal, copy or replacement was left beside the file.
    EXPECT_EQ(dataFolderEntries(), (QStringList{"errorlog.txt", "tlg.dat", "trimlog.ini"}));
    EXPECT_EQ(endings, 1);
}

// A folder at the data file's path is neither missing nor corrupt, yet no user can open it as a
// file, not even root, whom file permissions would not stop. That leads to the third, general box.
TEST_F(Startup, AnyOtherOpenFailureNamesTheEnginesNumberAndTheSupportAddress)
{
    QFile::remove(core::mainDbFile());
    ASSERT_TRUE(QDir().mkpath(core::mainDbFile())); // a folder where the file should be
    store(keys::SupportEmail, "help@example.org");
    responder.expectBox("Could Not Open Database", Answer::Ok);
    EXPECT_EQ(runMain(), nullptr);
    ASSERT_EQ(boxes().size(), 1);
    const QString text = boxes()[0].text;
    EXPECT_TRUE(text.startsWith("There was an error opening the database.  Please contact Norvale Software at "
                                "help@example.org and give them the following details:\n\nError Number: "))
        << qPrintable(text);
    // The two texts are kept apart: the box gives a plain description with the error number, while
    // SQLite's "unable to open" may appear in the log line alone.
    EXPECT_TRUE(text.contains("\nError Description: The data file could not be used (error "))
        << "in the user's words: " << qPrintable(text);
    EXPECT_FALSE(text.contains("unable to open")) << "SQLite's own words go to the log only";
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].contains("Error opening database.  ErrNum="));
    EXPECT_TRUE(logLines()[0].contains("unable to open")) << qPrintable(logLines()[0]);
    EXPECT_FALSE(logLines()[0].contains("ErrNum=3024"));
    EXPECT_TRUE(QFileInfo(core::mainDbFile()).isDir());
    EXPECT_EQ(endings, 1);
}

// The same failure with no address stored: the sentence must drop the "at ..." part whole and
// still read properly.
TEST_F(Startup, WithoutASupportAddressTheBoxSaysSoPlainly)
{
    QFile::remove(core::mainDbFile());
    ASSERT_TRUE(QDir().mkpath(core::mainDbFile()));
    responder.expectBox("Could Not Open Database", Answer::Ok);
    runMain();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].text.startsWith("There was an error opening the database.  Please contact Norvale "
                                           "Software and give them the following details:"));
}

// 2.4 is older than both limits, so all the notices come. Answering No to the first brings the
// follow-up box about entering the details later, which makes four; the expected boxes are
// therefore chained in the order they appear.
TEST_F(Startup, AnOlderDataFileBringsItsNoticesInOrder)
{
    upgradeFoundVersion("2.4");
    responder.expectBox(shell::GenderNoticeTitle, Answer::No)
        .expectBox(shell::GenderLaterTitle, Answer::Ok)
        .expectBox(shell::MealTypesTitle, Answer::Ok)
        .expectBox(shell::BackupNoticeTitle, Answer::Ok);
    ASSERT_NE(runMain(), nullptr);
    const QList<ModalRecord> shown = boxes();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0].icon, platform::Icon::Question);
    EXPECT_EQ(shown[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(shown[1].icon, platform::Icon::None);
    EXPECT_EQ(shown[1].text, "When you're ready to enter your Birth Date and Gender, just click the <Setup> button "
                             "and edit the profiles list.");
    EXPECT_TRUE(shown[2].text.contains("following Meal Types:\n\nBreakfast, Morning Snack, Lunch, Afternoon Snack, "
                                       "Dinner, Dessert, Late Snack, Drink, Supplement\n\nSince the Meal Type"));
    EXPECT_EQ(shown[2].icon, platform::Icon::Information);
    EXPECT_TRUE(shown[3].text.endsWith("\n\nIf you have any old backups, it is highly recommended that you discard "
                                       "them and do another backup soon."));
}

// 2.6 lies between the limits: it no longer brings the question on birth date and gender, but
// still counts as older than 2.7 for the meal types and the backup.
TEST_F(Startup, Version26BringsOnlyTheTwoNotices)
{
    upgradeFoundVersion("2.6");
    responder.expectBox(shell::MealTypesTitle, Answer::Ok).expectBox(shell::BackupNoticeTitle, Answer::Ok);
    runMain();
    EXPECT_EQ(boxes().size(), 2);
}

// Both starts run in one test and the records add up, so the second check would also catch a box
// left by the first.
TEST_F(Startup, Version27AndLaterBringNone)
{
    for (const char* version : {"2.7", "2.75"}) {
        upgradeFoundVersion(version);
        runMain();
        EXPECT_TRUE(boxes().isEmpty()) << version;
    }
}

TEST_F(Startup, AnUnreadableVersionCountsAsOlderThanBoth)
{
    upgradeFoundVersion("");
    // Yes takes the other branch from the 2.4 test: the follow-up box is not shown, and the
    // options window is asked for instead. Its hook is not replaced here, so the program's own
    // notice takes that place and the count is again four.
    responder.expectBox(shell::GenderNoticeTitle, Answer::Yes)
        .expectBox("Trimlog Vexa 2.7", Answer::Ok) // the options window is not there yet
        .expectBox(shell::MealTypesTitle, Answer::Ok)
        .expectBox(shell::BackupNoticeTitle, Answer::Ok);
    runMain();
    ASSERT_EQ(boxes().size(), 4);
    EXPECT_EQ(boxes()[1].text, "This command is not available yet.");
    EXPECT_TRUE(hookLines.contains("NewOptionsWindow: not available yet"));
}

// The stored version is the one found; nothing upgraded it, so no notice tells of its changes.
TEST_F(Startup, WhileTheUpgradeIsPendingTheStoredVersionIsTheOneFound)
{
    changeDataFile({"UPDATE version_info SET Version = 2.6"});
    ASSERT_NE(runMain(), nullptr);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(hookLines.contains("CheckDBVersionAndUpdate: not available yet"));
}

// The expected day is a fixed date, so the test relies on the program's today being 15 March 2024
// under the fixture. Both old rows must be gone, not merely joined by a new one.
TEST_F(Startup, TheDayTableIsMadeAnewWithTodaysRowAlone)
{
    changeDataFile({"INSERT INTO temp_alldates VALUES ('2020-01-01', 4, 7)",
                    "INSERT INTO temp_alldates VALUES ('2020-01-02', 4, 8)"});
    // As the next step finds it (the calendar fills the table again for its month later).
    std::optional<platform::QueryResult> rows;
    core::pendingHooks().LoadNutrientList = [&] {
        rows = core::MainDB().query("SELECT ThisDate, PersonID, ThisIndex FROM temp_alldates");
    };
    runMain();
    // An optional tells a hook that never ran from a query that found no rows.
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->rows.size(), 1);
    EXPECT_EQ(rows->rows[0][0].toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(rows->rows[0][1].toInt(), 1);
    EXPECT_EQ(rows->rows[0][2].toInt(), 1);
}

// The order is a contract between the start and the parts behind these hooks. The lambdas refer to
// the local list, so the hooks must not be called once the test has returned.
TEST_F(Startup, TheStepsOfLaterPartsRunInTheirOrder)
{
    QStringList calls;
    auto& hooks = core::pendingHooks();
    hooks.ReadCrewSettings = [&] { calls << "ReadCrewSettings"; };
    // The flags are set inside the hooks, so they are on only from that step forward. With them
    // set, the handheld sync and the Lumara database changes both take their places in the list.
    hooks.ReadHandheldSettings = [&] {
        calls << "ReadHandheldSettings";
        mainState().PPCInstalled = true;
    };
    hooks.ReadLumaraSwitch = [&] {
        calls << "ReadLumaraSwitch";
        mainState().Lumara = true;
    };
    hooks.RunHandheldSync = [&](bool manager) { calls << QString("RunHandheldSync %1").arg(manager); };
    hooks.CheckDBVersionAndUpdate = [&] {
        calls << "CheckDBVersionAndUpdate";
        return QStringLiteral("2.7");
    };
    hooks.EnsureAdministratorProfile = [&] {
        calls << "EnsureAdministratorProfile";
        return std::optional<core::StartupError>();
    };
    hooks.MakeDatabaseChangesLumara = [&] { calls << "MakeDatabaseChangesLumara"; };
    hooks.LoadNutrientList = [&] { calls << "LoadNutrientList"; };
    hooks.FillSelectedNutrientsArray = [&] { calls << "FillSelectedNutrientsArray"; };
    // This entry and the one for the rewards record the state at the time of the call. The 30 and
    // the 1 show that the profile and its target set were settled before either was loaded.
    hooks.LoadNutritionTargets = [&] {
        calls << QString("LoadNutritionTargets %1").arg(mainState().NutTargetID);
    };
    hooks.LoadRewards = [&] { calls << "LoadRewards " + mainState().CurrentPersonID; };
    hooks.StartWiz = [&](int mode) { calls << QString("StartWiz %1").arg(mode); };
    runMain();
    EXPECT_EQ(calls, (QStringList{"ReadCrewSettings", "ReadHandheldSettings", "ReadLumaraSwitch", "RunHandheldSync 0",
                                  "CheckDBVersionAndUpdate", "EnsureAdministratorProfile", "MakeDatabaseChangesLumara",
                                  "LoadNutrientList", "FillSelectedNutrientsArray", "LoadNutritionTargets 30",
                                  "LoadRewards 1", "StartWiz 0"}));
}

// The flag has to be set before runMain(), which reads it to leave out the splash and the wizard
// and clears it itself, so a later start counts as an ordinary one.
TEST_F(Startup, ARestartShowsNoSplashAsksNoWizardAndIsThenOver)
{
    int wizard = 0;
    core::pendingHooks().StartWiz = [&](int) { ++wizard; };
    mainState().Restarting = true;
    runMain();
    EXPECT_EQ(wizard, 0);
    EXPECT_TRUE(shell::shellState().Splash.isNull());
    EXPECT_FALSE(mainState().Restarting) << "cleared once the main window shows again";
}

TEST_F(Startup, TheFirstStartShowsTheSplash)
{
    runMain();
    ASSERT_FALSE(shell::shellState().Splash.isNull());
    EXPECT_TRUE(shell::shellState().Splash->isVisible());
}

// A stored "2" means maximised. Both the window and the geometry kept in memory are checked, since
// they are separate records of the same state.
TEST_F(Startup, AWindowSavedMaximisedIsMaximisedOnceShown)
{
    store(keys::WindowState, "2");
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_TRUE(mdi->isMaximized());
    EXPECT_EQ(core::windowGeometry().MainWindowState, 2);
}

TEST_F(Startup, UnloadingForARestartLeavesTheSettingsAndTheProgramAlone)
{
    runMain();
    mainState().Restarting = true;
    // A value unlike the stored "1", so that unloading would show if it wrote this profile to the
    // settings.
    mainState().LastPersonID = "9";
    shell::UnloadMainWindow();
    EXPECT_TRUE(shell::shellState().MainWindow.isNull());
    EXPECT_EQ(stored(keys::PersonID), "1");
    EXPECT_EQ(endings, 0);
    // The test closes the data file itself between the two starts. Restarting is still set at this
    // point, and the second runMain() is what clears it.
    core::closeMainDB();
    runMain();
    EXPECT_FALSE(shell::shellState().MainWindow.isNull());
    EXPECT_FALSE(mainState().Restarting);
}
