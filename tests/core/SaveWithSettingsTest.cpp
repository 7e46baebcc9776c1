// A save that writes the data file and the settings file stores both or neither, and the start
// finishes or drops what a crash between them left.

#include <gtest/gtest.h>

#include "core/MainDb.h"
#include "core/SaveWithSettings.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "support/DataFileTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>

#include <sys/wait.h>
#include <unistd.h>

using core::MainDB;
using platform::FileOps;
using platform::Settings;
namespace keys = platform::keys;

namespace {

class SaveWithSettingsTest : public testsupport::DataFileTest {
protected:
    void SetUp() override
    {
        openDataFile("2.7");
        ASSERT_TRUE(Settings::write(keys::ProgramKey, keys::ShowLoss, "-1"));
    }

    // The save of a test: a profile's name and "Show Daily Weight Loss" turned off.
    core::SaveWithSettingsResult save(const std::function<bool()>& more = [] { return true; })
    {
        return core::saveWithSettings(
            MainDB(),
            [&] {
                return MainDB().execute("UPDATE people SET PersonName = 'Saved' WHERE PersonID = 1") && more();
            },
            [] { Settings::write(keys::ProgramKey, keys::ShowLoss, "0"); });
    }
    QString name() const { return value("SELECT PersonName FROM people WHERE PersonID = 1").toString(); }
    static QString showLoss() { return Settings::read(keys::ProgramKey, keys::ShowLoss); }
    static int stampOf(const QString& iniPath)
    {
        return QSettings(iniPath, QSettings::IniFormat).value("Save/Stamp").toInt();
    }
    static bool pendingLeft() { return QFile::exists(Settings::pendingFilePath()); }
};

} // namespace

TEST_F(SaveWithSettingsTest, BothFilesTakeTheSaveAndShareItsStamp)
{
    const int before = value("PRAGMA user_version").toInt();
    const auto result = save();
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(name(), "Saved");
    EXPECT_EQ(showLoss(), "0");
    EXPECT_FALSE(pendingLeft());
    const int stamp = value("PRAGMA user_version").toInt();
    EXPECT_NE(stamp, before);
    EXPECT_EQ(stampOf(Settings::filePath()), stamp);
}

// Whichever file refuses, neither takes anything, and the reason is told.
TEST_F(SaveWithSettingsTest, ARefusalOfEitherFileStoresNothing)
{
    const QString pending = Settings::pendingFilePath();
    // The copy is written under a fresh name beside the settings file, then named as the pending copy.
    const auto ofCopy = [&](const QString& path) {
        return path == pending || (path.startsWith(Settings::filePath() + '.') && !path.endsWith(".lock"));
    };
    // The save while that step on the settings copy fails.
    const auto failingOnPending = [&](FileOps::Op failed) {
        return [&, failed] {
            platform::ScopedFileFailure failure(
                [&, failed](FileOps::Op op, const QString& path) { return op == failed && ofCopy(path); });
            return save();
        };
    };
    const struct {
        const char* name;
        std::function<core::SaveWithSettingsResult()> run;
        QString reason;
    } cases[] = {
        {"the data file refuses", [&] { return save([] { return MainDB().execute("INSERT INTO nowhere VALUES (1)"); }); },
         "The data file could not be used (error 1).  Nothing was saved."},
        {"the settings copy cannot be made", failingOnPending(FileOps::Op::Copy),
         "The settings file could not be written.  Nothing was saved."},
        {"the settings copy cannot be flushed", failingOnPending(FileOps::Op::SyncFile),
         "The settings file could not be written.  Nothing was saved."},
        {"the settings copy cannot take its name", failingOnPending(FileOps::Op::Rename),
         "The settings file could not be written.  Nothing was saved."},
    };
    const int stamp = value("PRAGMA user_version").toInt();
    for (const auto& c : cases) {
        const auto result = c.run();
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.reason, c.reason) << c.name;
        EXPECT_EQ(name(), "Pat") << c.name;
        EXPECT_EQ(value("PRAGMA user_version").toInt(), stamp) << c.name;
        EXPECT_EQ(showLoss(), "-1") << c.name;
        EXPECT_FALSE(pendingLeft()) << c.name;
        EXPECT_EQ(QDir(QFileInfo(Settings::filePath()).path()).entryList({"trimlog.ini.*"}, QDir::Files), QStringList())
            << c.name << ": nothing left beside the settings file";
    }
    // Once the disk takes it, the next save stores its own settings and nothing of those refused.
    ASSERT_TRUE(core::saveWithSettings(MainDB(), [] { return true; }, [] {
                    Settings::write(keys::ProgramKey, keys::UomID, "2");
                }).ok);
    EXPECT_EQ(showLoss(), "-1");
    EXPECT_EQ(Settings::read(keys::ProgramKey, keys::UomID), "2");
}

// A rename that fails after the commit leaves the copy for the next start, which puts it in place.
TEST_F(SaveWithSettingsTest, ACopyNotPutInPlaceIsPutThereByTheNextStart)
{
    {
        platform::ScopedFileFailure failure([](FileOps::Op op, const QString& path) {
            return op == FileOps::Op::Rename && path == Settings::filePath();
        });
        ASSERT_TRUE(save().ok);
    }
    EXPECT_EQ(name(), "Saved");
    EXPECT_TRUE(pendingLeft());
    EXPECT_EQ(logLines("errorlog.txt").size(), 1);
    core::FinishInterruptedSave();
    EXPECT_FALSE(pendingLeft());
    EXPECT_EQ(showLoss(), "0");
}

// The start: a copy whose stamp the data file holds is put in place, any other copy is removed,
// and so are the temporary files of a settings write that was killed; while the data file cannot
// be read, the copy waits.
TEST_F(SaveWithSettingsTest, TheStartFinishesOrDropsWhatACrashLeft)
{
    const int held = value("PRAGMA user_version").toInt();
    const auto leaveCopy = [](int stamp) {
        ASSERT_TRUE(FileOps::copy(Settings::filePath(), Settings::pendingFilePath(), true));
        QSettings copy(Settings::pendingFilePath(), QSettings::IniFormat);
        copy.setValue("Software/Norvale Software/Trimlog/2.0/ShowLoss", "0");
        copy.setValue("Save/Stamp", QString::number(stamp));
        copy.sync();
    };
    // a write's copy, Qt's temporary file of it and its lock too
    const QString temporaries[] = {Settings::filePath() + ".Ab12Cd", Settings::pendingFilePath() + ".x9Y8z7",
                                   Settings::filePath() + ".Cd34Ef.Gh56Ij", Settings::filePath() + ".Kl78Mn.lock"};

    leaveCopy(held + 1);
    for (const QString& path : temporaries)
        folders.writeDataFile(QFileInfo(path).fileName(), "half");
    core::FinishInterruptedSave();
    EXPECT_FALSE(pendingLeft());
    EXPECT_EQ(showLoss(), "-1") << "the data file does not hold the copy's stamp";
    for (const QString& path : temporaries)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();

    leaveCopy(held);
    core::FinishInterruptedSave();
    EXPECT_FALSE(pendingLeft());
    EXPECT_EQ(showLoss(), "0") << "the data file holds the copy's stamp";

    leaveCopy(held + 1);
    core::closeMainDB();
    ASSERT_TRUE(QFile::rename(dataFile(), dataFile() + ".away"));
    core::FinishInterruptedSave();
    EXPECT_TRUE(pendingLeft()) << "no data file to tell";
    ASSERT_TRUE(QFile::rename(dataFile() + ".away", dataFile()));
    core::FinishInterruptedSave();
    EXPECT_FALSE(pendingLeft());
    EXPECT_TRUE(QFile::exists(Settings::filePath()));
}

// The settings file's own lock, which the lessons' selector may hold while it writes: the start
// leaves one a running process holds, and removes one whose holder is gone or that names none.
TEST_F(SaveWithSettingsTest, TheSettingsFilesLockGoesOnlyWhenNoRunningProcessHoldsIt)
{
    const QString lock = Settings::filePath() + ".lock";
    {
        QLockFile held(lock);
        ASSERT_TRUE(held.tryLock(0));
        core::FinishInterruptedSave();
        EXPECT_TRUE(QFile::exists(lock)) << "held by this process";
    }
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    for (const QByteArray& content : {QByteArray::number(qint64(gone)) + "\ntrimlog\n" + QSysInfo::machineHostName().toUtf8() + "\n",
                                      QByteArray("0\ntrimlog\n") + QSysInfo::machineHostName().toUtf8() + "\n", QByteArray()}) {
        folders.writeDataFile("trimlog.ini.lock", content);
        core::FinishInterruptedSave();
        EXPECT_FALSE(QFile::exists(lock)) << content.toStdString();
    }
    EXPECT_TRUE(logLines("errorlog.txt").isEmpty());
}
