/*
 * Checks the program's settings, which are texts stored under a key and a name in one INI file.
 * Values go in through Settings::write() and come back through Settings::read(); where the file
 * itself matters, it is examined by another route, with QSettings or by its raw lines. Each
 * Settings test starts with a TempFolders object, so that it works on a file in a temporary data
 * folder. The later tests cover Settings::Batch, which holds writes back until the outermost batch
 * ends.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "support/TempFolders.h"

using platform::Settings;
using testsupport::TempFolders;
namespace keys = platform::keys;

TEST(Settings, StoredTextComesBackUnchanged)
{
    TempFolders folders;
    // Texts that QSettings or an INI file could give back as something else: a bare comma
    // separates the items of a list, @Invalid() is QSettings' own mark for an invalid value, and
    // quotes, backslashes, outer spaces and line breaks need care. The same name is reused, so a
    // value left from the round before would be noticed too.
    const QString texts[] = {"1", "-1", "0", "16711680", "", " -1", "a, b", "\"quoted\"", "@Invalid()",
                             "C:\\Program Files\\Trimlog", "line\nbreak", "Crème brûlée", "true", "  padded  "};
    for (const QString& text : texts) {
        ASSERT_TRUE(Settings::write(keys::ProgramKey, keys::PersonID, text));
        EXPECT_EQ(Settings::read(keys::ProgramKey, keys::PersonID, "default"), text) << text.toStdString();
    }
}

TEST(Settings, MissingValueGivesTheDefault)
{
    TempFolders folders;
    EXPECT_EQ(Settings::read(keys::ProgramKey, keys::LastBakNum), "");
    EXPECT_EQ(Settings::read(keys::ProgramKey, keys::PersonID, "1"), "1");
    // The default handed to read() above was not stored, so the value still does not exist.
    EXPECT_FALSE(Settings::exists(keys::ProgramKey, keys::PersonID));
    EXPECT_FALSE(QFile::exists(Settings::filePath())) << "reading creates no file";
}

TEST(Settings, BooleansAreStoredAsMinusOneAndZero)
{
    TempFolders folders;
    Settings::write(keys::ProgramKey, keys::ShowLoss, Settings::fromBool(true));
    Settings::write(keys::ProgramKey, keys::ShowSplash, Settings::fromBool(false));
    EXPECT_EQ(Settings::read(keys::ProgramKey, keys::ShowLoss), "-1");
    EXPECT_EQ(Settings::read(keys::ProgramKey, keys::ShowSplash), "0");
}

TEST(Settings, EveryWriteIsInTheFileAtOnce)
{
    TempFolders folders;
    ASSERT_TRUE(Settings::write(keys::ProgramKey, keys::UomID, "2"));
    ASSERT_TRUE(Settings::write(keys::HandheldKey, keys::DaysHistory, "30"));
    EXPECT_EQ(Settings::filePath(), folders.dataDir() + "/trimlog.ini");

    // Looks into the file with the groups written out. The handheld key turns out to lie inside
    // the program key as the group PPC, which matters for remove().
    QSettings other(Settings::filePath(), QSettings::IniFormat);
    EXPECT_EQ(other.value("Software/Norvale Software/Trimlog/2.0/UomID").toString(), "2");
    EXPECT_EQ(other.value("Software/Norvale Software/Trimlog/2.0/PPC/DaysHistory").toString(), "30");

    // And a change made by another writer is seen by the next read.
    other.setValue("Software/Norvale Software/Trimlog/2.0/UomID", "1");
    // setValue() changes the values in memory; sync() brings them to the file before Settings
    // reads it.
    other.sync();
    EXPECT_EQ(Settings::read(keys::ProgramKey, keys::UomID), "1");
}

TEST(Settings, NamesKeepTheirCase)
{
    TempFolders folders;
    Settings::write(keys::ProgramKey, keys::UomID, "2");
    EXPECT_EQ(Settings::read(keys::ProgramKey, "uomid", "none"), "none");
    // Looks at the raw bytes, which show how the name was really spelled in the file.
    QFile file(Settings::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.contains("UomID=2")) << content.toStdString();
    EXPECT_TRUE(content.contains("Norvale")) << content.toStdString();
}

TEST(Settings, KeysAreSeparate)
{
    TempFolders folders;
    Settings::write(keys::ProgramKey, keys::ActiveSyncOnExit, "0");
    Settings::write(keys::HandheldKey, keys::ActiveSyncOnExit, "-1");
    Settings::write(keys::OldVersionKey, keys::ActiveSyncOnExit, "1");
    EXPECT_EQ(Settings::read(keys::ProgramKey, keys::ActiveSyncOnExit), "0");
    EXPECT_EQ(Settings::read(keys::HandheldKey, keys::ActiveSyncOnExit), "-1");
    EXPECT_EQ(Settings::read(keys::OldVersionKey, keys::ActiveSyncOnExit), "1");
}

TEST(Settings, RemoveTakesOnlyTheValue)
{
    TempFolders folders;
    Settings::write(keys::ProgramKey, keys::TrialDataDir, "/somewhere");
    Settings::write(keys::HandheldKey, keys::DaysHistory, "30");
    EXPECT_TRUE(Settings::exists(keys::ProgramKey, keys::TrialDataDir));
    EXPECT_TRUE(Settings::remove(keys::ProgramKey, keys::TrialDataDir));
    EXPECT_FALSE(Settings::exists(keys::ProgramKey, keys::TrialDataDir));
    EXPECT_TRUE(Settings::remove(keys::ProgramKey, keys::TrialDataDir)) << "a missing value counts as removed";
    // QSettings::remove() given the name of a group deletes the group with its contents, and PPC
    // is a group below the program key. Settings::remove() must stop at values, or the handheld
    // settings would go with it.
    EXPECT_TRUE(Settings::remove(keys::ProgramKey, "PPC")) << "no value of that name";
    EXPECT_EQ(Settings::read(keys::HandheldKey, keys::DaysHistory), "30") << "the subkey of that name stays";
}

TEST(Settings, RefusedWritesReportFailure)
{
    TempFolders folders;
    EXPECT_FALSE(Settings::write(keys::ProgramKey, "", "x"));
    // A data folder that cannot hold the file (a plain file stands in its place).
    const QString blocker = folders.writeDataFile("not-a-folder", "x");
    // With a plain file as the data folder no file can be created below it, so the write fails. A
    // read then still answers, with the default it was given.
    platform::Paths::setDataDir(blocker);
    EXPECT_FALSE(Settings::write(keys::ProgramKey, keys::UomID, "2"));
    EXPECT_EQ(Settings::read(keys::ProgramKey, keys::UomID, "1"), "1");
}

TEST(SettingsKeys, TheOptionSetHasFiftyDistinctNames)
{
    const QStringList names = keys::optionSetNames();
    EXPECT_EQ(names.size(), 50);
    // The set drops repeated names, so this count falls below 50 if a name is listed twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 50);
    EXPECT_EQ(names.first(), "UomID");
    EXPECT_TRUE(names.contains("LineColor4"));
    EXPECT_TRUE(names.contains("ShowGridlines1"));
    EXPECT_EQ(names.last(), "LastRecordTypeMeals");
    EXPECT_EQ(keys::chartOption(keys::PointColor, 3), "PointColor3");
}

// A batch's writes reach the file together when the outermost batch ends; meanwhile they read
// back as written.
TEST(Settings, ABatchWritesTheFileOnceAtItsEnd)
{
    TempFolders folders;
    ASSERT_TRUE(Settings::write(keys::ProgramKey, keys::UomID, "1"));
    // The file's own lines: a QSettings of this process would share the batch's pending values.
    const auto inFile = [](const char* name) {
        QFile file(Settings::filePath());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        // QSettings writes inner groups in front of the name, joined by backslashes, as in
        // group\UomID=2. The name must therefore start the line or follow a backslash; otherwise a
        // longer name with the same ending would match as well.
        const QByteArray key = QByteArray(name) + '=';
        for (const QByteArray& line : file.readAll().split('\n')) {
            const qsizetype at = line.indexOf(key);
            if (at == 0 || (at > 0 && line.at(at - 1) == '\\'))
                return QString::fromUtf8(line.mid(at + key.size())).trimmed();
        }
        return QString();
    };
    {
        Settings::Batch outer;
        ASSERT_TRUE(Settings::write(keys::ProgramKey, keys::UomID, "2"));
        {
            // Ends while outer is still open, so its write joins those waiting there.
            Settings::Batch inner;
            ASSERT_TRUE(Settings::write(keys::ProgramKey, keys::PersonID, "7"));
        }
        EXPECT_EQ(Settings::read(keys::ProgramKey, keys::UomID), "2");
        EXPECT_EQ(Settings::read(keys::ProgramKey, keys::PersonID), "7");
        EXPECT_TRUE(Settings::exists(keys::ProgramKey, keys::PersonID));
        EXPECT_EQ(inFile("UomID"), "1") << "nothing reaches the file before the batch ends";
        EXPECT_EQ(inFile("PersonID"), "") << "an inner batch's end writes nothing";
    }
    EXPECT_EQ(inFile("UomID"), "2");
    EXPECT_EQ(inFile("PersonID"), "7");
    ASSERT_TRUE(Settings::write(keys::ProgramKey, keys::UomID, "3"));
    EXPECT_EQ(inFile("UomID"), "3") << "after the batch every write reaches the file at once again";
}

// A batch the disk refuses says so when it ends, and leaves nothing of it behind: not in the file,
// nor for a later read or write of another value to put there.
TEST(Settings, ABatchTheFileRefusesAnswersFalseAndLeavesTheFileAsItWas)
{
    TempFolders folders;
    ASSERT_TRUE(Settings::write(keys::ProgramKey, keys::UomID, "1"));
    const QString aside = Settings::filePath() + ".aside";
    {
        Settings::Batch batch;
        Settings::write(keys::ProgramKey, keys::UomID, "2");
        Settings::write(keys::ProgramKey, keys::PersonID, "7");
        EXPECT_EQ(Settings::read(keys::ProgramKey, keys::UomID), "2") << "the batch reads back as written";
        // A folder in the file's place: the file cannot be written.
        ASSERT_TRUE(QFile::rename(Settings::filePath(), aside));
        ASSERT_TRUE(QDir().mkdir(Settings::filePath()));
        EXPECT_FALSE(batch.end());
        EXPECT_FALSE(batch.end()) << "a batch ends once";
        // The file is put back before the batch object is destroyed. A destructor that tried the
        // refused writes again would now succeed, and the reads below would show it.
        ASSERT_TRUE(QDir().rmdir(Settings::filePath()));
        ASSERT_TRUE(QFile::rename(aside, Settings::filePath()));
    }
    EXPECT_EQ(Settings::read(keys::ProgramKey, keys::UomID), "1");
    EXPECT_FALSE(Settings::exists(keys::ProgramKey, keys::PersonID));
    ASSERT_TRUE(Settings::write(keys::ProgramKey, keys::ShowLoss, "0"));
    const QSettings file(Settings::filePath(), QSettings::IniFormat);
    // UomID and ShowLoss make two keys; a PersonID left waiting from the refused batch would make
    // three.
    EXPECT_EQ(file.allKeys().size(), 2) << qPrintable(file.allKeys().join(", "));
    EXPECT_EQ(Settings::read(keys::ProgramKey, keys::UomID), "1") << "a later write took the refused one along";
    EXPECT_EQ(QDir(folders.dataDir()).entryList(QDir::Files), QStringList{"trimlog.ini"}) << "nothing left beside it";

    Settings::Batch batch;
    {
        Settings::Batch inner;
        Settings::write(keys::ProgramKey, keys::UomID, "3");
        // The outer batch is still open, so this true does not yet mean that the value is in the
        // file; the outer end() answers for that.
        EXPECT_TRUE(inner.end()) << "an inner batch answers for its writes so far";
    }
    EXPECT_TRUE(batch.end());
    EXPECT_EQ(Settings::read(keys::ProgramKey, keys::UomID), "3");
}

// Each write puts a new file in place; one of the same size within the same tick of the file
// times must still be read back, not the first one Qt remembers.
TEST(Settings, ValuesOfOneLengthWrittenInARowAreReadBackEachTime)
{
    TempFolders folders;
    for (int i = 0; i < 40; ++i) {
        // Neighbouring writes differ, 9 being followed by 0, but each value has one character, so
        // the file keeps its size. A read from a remembered copy would give the value of the round
        // before and fail.
        const QString value = QString::number(i % 10);
        ASSERT_TRUE(Settings::write(keys::ProgramKey, keys::PersonID, value));
        ASSERT_EQ(Settings::read(keys::ProgramKey, keys::PersonID), value) << "write " << i;
    }
}
