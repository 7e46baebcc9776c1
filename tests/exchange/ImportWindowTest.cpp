// The import window as a user meets it, and the conversion of an old data file at start-up.
#include "ImportTestSupport.h"

#include "core/DbVersion.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/Registry.h"
#include "dbtool/FixtureBuilder.h"
#include "exchange/ExchangeHooks.h"
#include "exchange/frmImport.h"
#include "platform/Database.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "support/FixtureFiles.h"
#include "support/Responder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using platform::Answer;

namespace {

// ImportFolders is a base class, so its constructor has put the data files in place before SetUp
// opens the main one. The two hooks that make up a restart are replaced by ones that note their
// names in steps, which lets a test see whether a restart ran, when, and in what order.
class ImportWindowTest : public ::testing::Test, public importtest::ImportFolders {
protected:
    void SetUp() override
    {
        core::resetPendingHooks();
        core::pendingHooks().UnloadMainWindow = [this] { steps << QStringLiteral("unload"); };
        // Opens the data file as a started program would, so that a test can query core::MainDB()
        // once the restart has run.
        core::pendingHooks().Main = [this] {
            steps << QStringLiteral("main");
            EXPECT_TRUE(core::openMainDB().ok());
        };
        ASSERT_TRUE(core::openMainDB().ok());
    }
    void TearDown() override
    {
        // A restart a test left queued must run against this test's hooks, not the next test's.
        QCoreApplication::processEvents();
        // The hooks hold a pointer to this fixture, which is destroyed after TearDown; left in
        // place they would write into a dead object.
        core::resetPendingHooks();
    }

    // Has to be called before the window is created, as the tests expect a new window to offer
    // what this setting holds.
    void setInstallFolder(const QString& folder)
    {
        core::SaveSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                QString::fromLatin1(platform::keys::InstallDir), folder);
    }
    // Counts through the program's own connection, so the data file must be open; after a restart
    // it shows what the restarted program sees.
    int profileRows(int id)
    {
        return core::MainDB().scalar("SELECT count(*) FROM weight_loss WHERE PersonID = ?", {id}).toInt();
    }

    // The names of the hooks in the order they ran; an empty list means that no restart has run.
    QStringList steps;
};

TEST_F(ImportWindowTest, TheWindowOffersTheFolderOfEachKindOfInstallation)
{
    {
        // This window is made before the test writes an install folder, and starts with the Trial
        // folder inside the data folder.
        exchange::frmImport window;
        EXPECT_EQ(window.windowTitle(), "Import Data");
        EXPECT_TRUE(window.optImportTrialVexa->isChecked());
        EXPECT_EQ(window.txtImportFolder->text(), folders.dataDir() + "/Trial");
    }
    // install is both the setting's value and the text expected for the previous-version option,
    // which offers it unchanged; the other two are the texts expected for the Sarvo options.
    struct Case {
        const char* install;
        const char* sarvo;
        const char* sarvoTrial;
    };
    // Both drive paths lead to "D:\Program Files\Trimlog", the second showing that a lower-case
    // drive letter gives the same result. The network path and the Unix path are offered as they
    // stand, with only the trial option adding its subfolder.
    const Case cases[] = {
        {"D:\\Trimlog", "D:\\Program Files\\Trimlog", "D:\\Program Files\\Trimlog\\Trial"},
        {"d:\\Trimlog", "D:\\Program Files\\Trimlog", "D:\\Program Files\\Trimlog\\Trial"},
        {"\\\\server\\Trimlog", "\\\\server\\Trimlog", "\\\\server\\Trimlog\\Trial"},
        {"/opt/trimlog", "/opt/trimlog", "/opt/trimlog/Trial"},
    };
    for (const Case& c : cases) {
        setInstallFolder(QString::fromLatin1(c.install));
        // Each case gets a new window, made after its setting is written.
        exchange::frmImport window;
        window.show();
        QTest::mouseClick(window.optImportSarvo, Qt::LeftButton);
        EXPECT_EQ(window.txtImportFolder->text(), QString::fromLatin1(c.sarvo));
        QTest::mouseClick(window.optImportTrialSarvo, Qt::LeftButton);
        EXPECT_EQ(window.txtImportFolder->text(), QString::fromLatin1(c.sarvoTrial));
        QTest::mouseClick(window.optImportPreviousVexa, Qt::LeftButton);
        EXPECT_EQ(window.txtImportFolder->text(), QString::fromLatin1(c.install));
    }
}

// Only one separator goes, however many there are: "/home/pat/old//" becomes "/home/pat/old/".
TEST_F(ImportWindowTest, LeavingTheFolderBoxTakesOffOneTrailingSeparator)
{
    exchange::frmImport window;
    window.show();
    // Qt gives a widget the focus only while its window is the active one, and the trimming hangs
    // on the box losing the focus.
    QApplication::setActiveWindow(&window);
    for (const auto& [typed, kept] : {std::pair{"/home/pat/old/", "/home/pat/old"}, std::pair{"/home/pat/old//", "/home/pat/old/"}}) {
        // The box must have the focus first, or moving it to cmdBrowse would not count as leaving
        // the box.
        window.txtImportFolder->setFocus();
        window.txtImportFolder->setText(QString::fromLatin1(typed));
        // setFocus moves the focus without a click, so no folder dialog opens here.
        window.cmdBrowse->setFocus();
        EXPECT_EQ(window.txtImportFolder->text(), QString::fromLatin1(kept));
    }
}

TEST_F(ImportWindowTest, NoAtTheQuestionAndTheProgramsOwnFolderImportNothing)
{
    const QByteArray before = testsupport::readFile(core::mainDbFile());
    tests::Responder responder;
    // Two clicks on OK account for these three boxes: the first is answered No and ends there, the
    // second is answered Yes and meets the refusal of the program's own data folder.
    responder.expectBox("Continue with Import?", Answer::No)
        .expectBox("Continue with Import?", Answer::Yes)
        .expectBox("Invalid Import Directory", Answer::Ok);
    exchange::frmImport window;
    window.show();
    QTest::mouseClick(window.cmdOK, Qt::LeftButton);
    window.txtImportFolder->setText(folders.dataDir());
    QTest::mouseClick(window.cmdOK, Qt::LeftButton);

    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(responder.records().last().icon, platform::Icon::Information);
    // Closed before the file is read, so that the comparison is with what the connection finally
    // left on disk.
    core::closeMainDB();
    EXPECT_EQ(testsupport::readFile(core::mainDbFile()), before);
}

TEST_F(ImportWindowTest, APreviousVersionPickedWithBrowseIsImportedAndTheProgramStartsAgain)
{
    const QString folder = sourceFolder(QStringLiteral("2.5"));
    tests::Responder responder;
    // The dialog's answer ends in a separator, and the box is expected to show the folder without
    // it.
    responder.expectFolder("Please select the folder where the previous data exists and click <OK>.", folder + "/")
        .expectBox("Continue with Import?", Answer::Yes)
        .expectBox("Import Complete.", Answer::Ok);
    exchange::frmImport window;
    window.show();
    QTest::mouseClick(window.optImportPreviousVexa, Qt::LeftButton);
    QTest::mouseClick(window.cmdBrowse, Qt::LeftButton);
    EXPECT_EQ(window.txtImportFolder->text(), folder);
    QTest::mouseClick(window.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(steps.isEmpty()) << "the restart waits for the click's handler to return";
    // Runs the queued restart; before this line both hooks are still waiting and the old window
    // has not handed over.
    QCoreApplication::processEvents();

    EXPECT_EQ(steps, (QStringList{"unload", "main"}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(responder.records().last().text, "Your previous data was successfully imported.");
    EXPECT_EQ(responder.records().last().icon, platform::Icon::None);
    // The restarted program sees the imported rows.
    EXPECT_EQ(profileRows(1), 2);
    EXPECT_EQ(core::MainDB().scalar("SELECT MealDesc FROM meals_list WHERE MealID = 1").toString(), "Apple, as I like it");
}

// What the user is told when rows were left out, and when the import was undone.
TEST_F(ImportWindowTest, LeftOutRowsAndAnUndoneImportAreToldWithTheLog)
{
    // change is an SQL statement run on the source before the import; title and text are those of
    // the closing box, with %1 standing for the log's path and %2 for the source folder.
    struct Case {
        const char* change;
        const char* title;
        const char* text;
    };
    // A weight for person 7 is one row that cannot be placed, and the import still completes
    // without it. A whole table missing is more than that: the import is undone.
    const Case cases[] = {
        {"INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (7, '2004-01-06', 150)", "Import Complete.",
         "Your previous data was imported.  1 row(s) of the earlier data could not be placed as they were.  "
         "The import log (%1) names each of them."},
        {"DROP TABLE measurements", "Import Not Completed",
         "Some of the data in \"%2\" could not be converted, so nothing was imported.  Your data were not changed.  "
         "The import log (%1) tells what could not be converted."},
    };
    const QString logPath = platform::Paths::dataFile("import_log.txt");
    for (const Case& c : cases) {
        // The 2.5 file is copied afresh for each case, so the row added by the first is not there
        // when the second drops its table.
        const QString folder = sourceFolder(QStringLiteral("2.5"));
        {
            // The block ends this connection before the import reads the same file.
            platform::Database source;
            ASSERT_TRUE(source.open(folder + "/tlg.dat").ok());
            // With foreign keys enforced SQLite could refuse a row whose person does not exist,
            // and the test needs such a row in the file.
            ASSERT_TRUE(source.execute("PRAGMA foreign_keys = OFF"));
            ASSERT_TRUE(source.execute(QString::fromLatin1(c.change)));
        }
        tests::Responder responder;
        responder.expectBox("Continue with Import?", Answer::Yes).expectBox(QString::fromLatin1(c.title), Answer::Ok);
        exchange::frmImport window;
        window.show();
        QTest::mouseClick(window.optImportPreviousVexa, Qt::LeftButton);
        window.txtImportFolder->setText(folder);
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);

        // Both paths are filled in by one call, so a percent sign inside the first cannot be taken
        // for a marker. The first case's text has no %2 and leaves the folder unused.
        EXPECT_EQ(responder.records().last().text, QString::fromLatin1(c.text).arg(logPath, folder));
        EXPECT_EQ(responder.records().last().icon, platform::Icon::Exclamation);
        // the restart that follows runs here, not in the next test
        QCoreApplication::processEvents();
    }
}

TEST_F(ImportWindowTest, AFolderWithoutADataFileSaysSoInsteadOfSuccess)
{
    // This is the folder a new window offers with its first option checked, so the test can click
    // OK without touching either. It is created here, but left without a tlg.dat.
    const QString empty = folders.dataDir() + "/Trial";
    QDir().mkpath(empty);
    tests::Responder responder;
    responder.expectBox("Continue with Import?", Answer::Yes).expectBox("Nothing Imported", Answer::Ok);
    exchange::frmImport window;
    window.show();
    QTest::mouseClick(window.cmdOK, Qt::LeftButton);
    QCoreApplication::processEvents();

    // The program starts again even though nothing came in, and person 1 still has the two rows
    // from before.
    EXPECT_EQ(steps, (QStringList{"unload", "main"}));
    EXPECT_TRUE(responder.records().last().text.contains(empty));
    EXPECT_EQ(profileRows(1), 2);
}

// The options that bring a file of another user's in: a trial's 2.6 file taken whole, an earlier
// version's 2.5 file converted.
struct SourceCase {
    const char* name;
    // A pointer to a member of the window, so the table can name a radio button before a window
    // exists; importBy applies it to the window it creates.
    QRadioButton* exchange::frmImport::*option;
    // sourceOf makes "2.6" from the 2.7 test file; another value must be a version that has a test
    // file of its own.
    const char* version;
};
const SourceCase kSourceCases[] = {
    {"option 1, a trial's 2.6 file", &exchange::frmImport::optImportTrialVexa, "2.6"},
    {"option 3, an earlier version's 2.5 file", &exchange::frmImport::optImportPreviousVexa, "2.5"},
};

// The source folder "old" holding a data file of that version.
QString sourceOf(const importtest::ImportFolders& f, const char* version)
{
    // The view compares the characters; comparing the bare pointers would compare addresses.
    if (QByteArrayView(version) != "2.6")
        return f.sourceFolder(QString::fromLatin1(version));
    const QString folder = f.sourceFolder(QStringLiteral("2.7"));
    const QString current = folder + "/current.dat";
    // The 2.7 file is moved aside because the file brought down from it has to take the name
    // tlg.dat. It is deleted afterwards, which leaves the 2.6 file as the folder's only data file.
    QFile::rename(folder + "/tlg.dat", current);
    dbtool::FixtureBuilder::bringDown(current, folder + "/tlg.dat", QStringLiteral("2.6"));
    QFile::remove(current);
    return folder;
}

// Imports what folder holds by the case's option, answering Yes and then the box titled title;
// beforeRestart runs once the box is answered.
QString importBy(const SourceCase& c, const QString& folder, const QString& title,
                 const std::function<void()>& beforeRestart = {})
{
    tests::Responder responder;
    responder.expectBox("Continue with Import?", Answer::Yes).expectBox(title, Answer::Ok);
    exchange::frmImport window;
    window.show();
    QTest::mouseClick(window.*c.option, Qt::LeftButton);
    // Set after the click on the option, since that click puts a folder of its own into the box.
    window.txtImportFolder->setText(folder);
    QTest::mouseClick(window.cmdOK, Qt::LeftButton);
    // The click's handler has returned but the restart is still queued, so a test can look at the
    // files, or put them right, before the data file is opened again.
    if (beforeRestart)
        beforeRestart();
    // the restart that follows runs here, not in the next case
    QCoreApplication::processEvents();
    // If no box appeared the text is empty, which fails the caller's comparison; last() on an
    // empty list would break the run instead.
    return responder.records().isEmpty() ? QString() : responder.records().last().text;
}

// Another user's data file that the user may only read is imported by every option, and the data
// file it becomes is the user's own to write, closed to others, whatever the source's mode.
TEST_F(ImportWindowTest, AnotherUsersReadableFileIsImportedAsTheUsersOwn)
{
    // chown takes a plain number, so no account with this id has to exist.
    constexpr uid_t OtherUser = 4242;
    for (const SourceCase& c : kSourceCases) {
        // Everybody may read the source in both modes; only the first lets its owner write it.
        const std::pair<const char*, QFileDevice::Permissions> modes[] = {
            {"0644", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther},
            {"0444", QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther}};
        for (const auto& [modeName, mode] : modes) {
            SCOPED_TRACE(QStringLiteral("%1, mode %2").arg(QLatin1String(c.name), QLatin1String(modeName)).toStdString());
            const QString folder = sourceOf(*this, c.version);
            const QString source = folder + "/tlg.dat";
            ASSERT_TRUE(QFile::setPermissions(source, mode));
            // only root may give a file away; another user's mode is what counts then
            if (::geteuid() == 0) {
                // Run by an ordinary user, the file stays that user's own and the case checks the
                // mode alone.
                ASSERT_EQ(::chown(QFile::encodeName(source).constData(), OtherUser, OtherUser), 0);
            }

            EXPECT_EQ(importBy(c, folder, QStringLiteral("Import Complete.")),
                      "Your previous data was successfully imported.");
            struct stat data {};
            ASSERT_EQ(::stat(QFile::encodeName(core::mainDbFile()).constData(), &data), 0);
            EXPECT_EQ(data.st_uid, ::geteuid());
            // The mask drops the file type and keeps the permission bits together with the set-id
            // and sticky bits. 0600 lets only the owner read and write; a mode carried over from
            // the source would show up here as 0644 or 0444.
            EXPECT_EQ(data.st_mode & 07777, 0600u);
            EXPECT_EQ(core::MainDB().scalar("SELECT count(*) FROM people WHERE PersonID = 1").toInt(), 1);
            // The next turn uses the folder name "old" again, so nothing of this turn's source may
            // stay behind.
            QDir(folder).removeRecursively();
        }
    }
}

// A failed import names its log only when the log holds what happened; a log that cannot be
// written (here a folder stands at its name) leaves the failure told in the box itself.
TEST_F(ImportWindowTest, AFailedImportTellsWhatHappenedWhereTheUserCanReadIt)
{
    const QString logPath = platform::Paths::dataFile("import_log.txt");
    // Only a rename reported with the data file's path fails; other file operations go ahead. The
    // failure stays in force until this object goes out of scope, and so covers every turn of both
    // loops.
    const platform::ScopedFileFailure renameFails([](platform::FileOps::Op op, const QString& path) {
        return op == platform::FileOps::Op::Rename && path == core::mainDbFile();
    });
    const QString reason = "Simulated failure on " + core::mainDbFile();
    for (const SourceCase& c : kSourceCases) {
        for (const bool logWritable : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1, log %2").arg(QLatin1String(c.name), logWritable ? "writable" : "a folder")
                             .toStdString());
            // The previous turn left either a log file or a folder at this name. QFile::remove
            // takes away only the one and removeRecursively only the other, so both are called.
            QFile::remove(logPath);
            QDir(logPath).removeRecursively();
            if (!logWritable) {
                // A folder at the log's path cannot be opened for writing even by root, whom file
                // permissions would not stop.
                ASSERT_TRUE(QDir().mkpath(logPath));
            }
            const QString folder = sourceOf(*this, c.version);
            // Taken anew in each turn, as a failed import must leave the data file the same byte
            // for byte.
            const QByteArray before = testsupport::readFile(core::mainDbFile());

            const QString told = importBy(c, folder, QStringLiteral("Import Not Completed"));

            EXPECT_TRUE(told.startsWith("The imported data could not be saved, so your data were not changed.  "))
                << told.toStdString();
            if (logWritable) {
                EXPECT_TRUE(told.endsWith(QStringLiteral("The import log (%1) tells what happened.").arg(logPath)))
                    << told.toStdString();
                EXPECT_TRUE(importLog().join(u'\n').contains(reason)) << importLog().join(u'\n').toStdString();
            } else {
                EXPECT_TRUE(told.contains(reason)) << told.toStdString();
                EXPECT_TRUE(told.endsWith(QStringLiteral("(The import log (%1) could not be written.)").arg(logPath)))
                    << told.toStdString();
            }
            EXPECT_EQ(testsupport::readFile(core::mainDbFile()), before);
            QDir(folder).removeRecursively();
        }
    }
    QDir(logPath).removeRecursively();
}

// The data folder the program holds replaced by a copy of itself while it runs (moved away, another
// put at its path): every write into it is refused, the import's copies and its log alike. The
// import is not completed, and the box itself says why, the log being nowhere.
TEST_F(ImportWindowTest, AnImportIntoAReplacedDataFolderTellsWhyInItsBox)
{
    const QString dataDir = folders.dataDir();
    const QString logPath = platform::Paths::dataFile("import_log.txt");
    const QString away = dataDir + ".held";
    // the folder the program holds is put back before the restart, which opens the data file
    const auto putBack = [&] {
        // The copy has to go first, because the held folder cannot be renamed to a path where a
        // filled folder stands.
        QDir(dataDir).removeRecursively();
        QDir().rename(away, dataDir);
        platform::Paths::releaseDataDir();
    };
    for (const SourceCase& c : kSourceCases) {
        SCOPED_TRACE(c.name);
        QFile::remove(logPath);
        // The source lies outside the data folder, since that folder is about to be moved away and
        // only its files, not its subfolders, are copied to the new one.
        QTemporaryDir elsewhere;
        const QString folder = elsewhere.filePath("old");
        ASSERT_TRUE(QDir().rename(sourceOf(*this, c.version), folder));
        struct stat held {};
        ASSERT_EQ(::stat(QFile::encodeName(dataDir).constData(), &held), 0);
        // Device and inode number identify the folder itself and not its path. They are taken
        // before the rename, so they go on meaning the folder moved away, while the copy put at
        // the old path has an inode of its own.
        platform::Paths::holdDataDir(held.st_dev, held.st_ino);
        ASSERT_TRUE(QDir().rename(dataDir, away));
        ASSERT_TRUE(QDir().mkdir(dataDir));
        // With the same files at the same paths, the folder's identity is the one thing that
        // differs from a normal run.
        for (const QString& name : QDir(away).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(away + '/' + name, dataDir + '/' + name)) << name.toStdString();
        const QByteArray before = testsupport::readFile(core::mainDbFile());

        // At this moment the path still leads to the copy, so these two checks show that neither a
        // log nor any change to the data file went into it.
        const QString told = importBy(c, folder, QStringLiteral("Import Not Completed"), [&] {
            EXPECT_FALSE(QFileInfo::exists(logPath));
            EXPECT_EQ(testsupport::readFile(core::mainDbFile()), before);
            putBack();
        });

        EXPECT_TRUE(told.startsWith("The imported data could not be saved, so your data were not changed.  "))
            << told.toStdString();
        EXPECT_TRUE(told.contains("The data folder was moved or renamed while the program was running"))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith(QStringLiteral(" no longer leads to it.  (The import log (%1) could not be written.)")
                                      .arg(logPath)))
            << told.toStdString();
        // The same check as before the restart, but the path now leads to the held folder again,
        // so the log is known to be in neither of the two.
        EXPECT_FALSE(QFileInfo::exists(logPath));
        // The moved folder is still at this name only if putting it back did not succeed; a second
        // try keeps the next case from starting on the copy.
        if (QFileInfo::exists(away))
            putBack();
    }
}

TEST_F(ImportWindowTest, AnOldDataFileIsConvertedInPlaceAtStartUp)
{
    // SetUp opened the 2.7 file, which has to be closed before the 2.4 file is installed in its
    // place.
    core::closeMainDB();
    testsupport::installDataFixture(folders, QStringLiteral("2.4"));
    testsupport::installFoodUpdateFixture(folders);
    const QByteArray old = testsupport::readFile(core::mainDbFile());
    // SetUp reset the pending hooks, so a test that needs the exchange ones installs them itself.
    exchange::installExchangeHooks();
    ASSERT_TRUE(core::openMainDB().ok());

    // The result is the version found before the conversion; the file itself says 2.7 afterwards.
    EXPECT_EQ(core::CheckDBVersionAndUpdate(), "2.4");

    ASSERT_TRUE(core::MainDB().isOpen());
    EXPECT_EQ(core::MainDB().scalar("SELECT Version FROM version_info").toDouble(), 2.7);
    EXPECT_EQ(profileRows(1), 2);
    // The file as it was before the conversion is kept unchanged under this name.
    EXPECT_EQ(testsupport::readFile(platform::Paths::dataFile("tlgold.dat")), old);
    // The tlg2x.dat in the data folder is expected to hold the converted rows as well, here person
    // 1's two weights.
    platform::Database converted;
    ASSERT_TRUE(converted.open(platform::Paths::dataFile("tlg2x.dat")).ok());
    EXPECT_EQ(converted.scalar("SELECT count(*) FROM weight_loss WHERE PersonID = 1").toInt(), 2);
    // Conversion at start-up goes on within the same run: no restart is flagged and neither hook
    // has been called.
    EXPECT_FALSE(core::mainState().Restarting);
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_TRUE(importLog().contains("*** Beginning of Data Import/Conversion ***"));
}

// Another program's write transaction on the source: its changed pages already in the file (the cache
// spilled), the pages as they were in the journal beside it.
std::unique_ptr<platform::Database> writeUnderWay(const QString& source)
{
    // The caller must keep the returned connection for as long as the write is to be under way,
    // since the open transaction lives on it.
    auto writer = std::make_unique<platform::Database>();
    EXPECT_TRUE(writer->open(source).ok());
    // With room for a single page, SQLite has to write changed pages to the file before the
    // commit, which is what leaves the file half changed.
    EXPECT_TRUE(writer->execute("PRAGMA cache_size = 1"));
    // every row goes, whatever refers to it
    EXPECT_TRUE(writer->execute("PRAGMA foreign_keys = OFF"));
    // Takes the exclusive lock at once, before the first row is deleted, so that another
    // connection finds the database locked.
    EXPECT_TRUE(writer->execute("BEGIN EXCLUSIVE"));
    const auto tables = writer->query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
    EXPECT_TRUE(tables && !tables->rows.isEmpty());
    // A failed query is reported above and gives an empty list here, so the loop does not reach
    // into a missing result.
    for (const QVariantList& row : tables ? tables->rows : QList<QVariantList>())
        EXPECT_TRUE(writer->execute(QStringLiteral("DELETE FROM \"%1\"").arg(row.value(0).toString())));
    return writer;
}

} // namespace

// A source made by a newer program, a damaged one, and one another program holds or left a change
// in unfinished (the file itself whole) are refused before the data file is let go: no restart,
// nothing written, and the box says why.
TEST_F(ImportWindowTest, ASourceTooNewDamagedOrInUseIsRefusedBeforeAnythingChanges)
{
    // what is done to the source; a program that holds it stays for the import
    using Make = std::function<std::unique_ptr<platform::Database>(const QString& source)>;
    // name also becomes part of the source folder's name. text need only occur somewhere in the
    // box's message, which leaves room for the path and other details around it.
    struct Case {
        const char* name;
        Make make;
        QString title;
        QString text;
    };
    const QList<Case> cases{
        {"too new", [](const QString& source) {
             // This connection ends with the function, and the null pointer returned means that
             // nobody holds the source while the import runs.
             platform::Database db;
             EXPECT_TRUE(db.open(source).ok());
             EXPECT_TRUE(db.execute("UPDATE version_info SET Version = 99.0"));
             return std::unique_ptr<platform::Database>();
         }, "Data File Too New",
         "This data file was made by a newer version of Trimlog Vexa (version 99). It has not been changed."},
        {"damaged", [](const QString& source) {
             EXPECT_TRUE(testsupport::damagePages(source, 3, 4));
             return std::unique_ptr<platform::Database>();
         }, "Import Not Completed", "is damaged ("},
        {"written by another program", writeUnderWay, "Import Not Completed",
         "could not be read: another program is changing it, or left a change in it unfinished (database is locked)."},
        // the writer ended half way: its journal beside the file, which only a writer may roll back
        {"left half written by another program", [](const QString& source) {
             // The write is made under another name and copied back, so that the source ends up
             // half written with no program holding it.
             const QString at = source + ".writing";
             EXPECT_TRUE(QFile::rename(source, at));
             {
                 // The writer must still be in its transaction while both files are copied: ending
                 // it would roll the changes back and take the journal away. SQLite finds a
                 // journal by the data file's name with "-journal" added, so the copy is named
                 // after source.
                 const auto writer = writeUnderWay(at);
                 EXPECT_TRUE(QFile::copy(at, source));
                 EXPECT_TRUE(QFile::copy(at + "-journal", source + "-journal"));
             }
             QFile::remove(at);
             return std::unique_ptr<platform::Database>();
         }, "Import Not Completed",
         "could not be read: another program is changing it, or left a change in it unfinished (attempt to write a "
         "readonly database)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder: "too new" gives "source-too-new".
        const QString folder = folders.dataDir() + "/source-" + QString::fromLatin1(c.name).replace(' ', '-');
        QDir().mkpath(folder);
        const QString source = folder + "/tlg.dat";
        // Closed for the copy and the reading of its bytes, then opened again so that the import
        // finds the program in its usual state.
        core::closeMainDB();
        ASSERT_TRUE(platform::FileOps::copy(core::mainDbFile(), source));
        const QByteArray before = testsupport::readFile(core::mainDbFile());
        ASSERT_TRUE(core::openMainDB().ok());
        // Lives until the end of this turn, so a writer's lock lasts through the import and the
        // checks after it.
        const std::unique_ptr<platform::Database> holder = c.make(source);
        // Read after make has done its work, so the later comparison covers only what the import
        // did; rolling back the left journal would show as a difference.
        const QByteArray sourceBefore = testsupport::readFile(source);
        tests::Responder responder;
        responder.expectBox("Continue with Import?", Answer::Yes).expectBox(c.title, Answer::Ok);
        exchange::frmImport window;
        window.show();
        QTest::mouseClick(window.optImportPreviousVexa, Qt::LeftButton);
        window.txtImportFolder->setText(folder);
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        // Gives a wrongly queued restart the chance to run, without which steps would be empty
        // whatever happened.
        QCoreApplication::processEvents();
        EXPECT_TRUE(responder.records().last().text.contains(c.text)) << responder.records().last().text.toStdString();
        EXPECT_TRUE(steps.isEmpty());
        EXPECT_TRUE(core::MainDB().isOpen());
        EXPECT_FALSE(QFileInfo::exists(platform::Paths::dataFile("import_log.txt")));
        EXPECT_EQ(testsupport::readFile(source), sourceBefore);
        core::closeMainDB();
        EXPECT_EQ(testsupport::readFile(core::mainDbFile()), before);
        // The next case, like TearDown, expects to start with the data file open.
        ASSERT_TRUE(core::openMainDB().ok());
    }
}
