#include <gtest/gtest.h>

#include "ProgramSettings.h"

#include "core/Logs.h"
#include "core/MainState.h"
#include "core/OptionSet.h"
#include "core/Options.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "support/MainDbCopy.h"
#include "support/TempFolders.h"

#include <QFile>

using core::mainState;
using core::options;
namespace keys = platform::keys;

namespace {


const core::OptionDefinition& definition(const QString& name)
{
    for (const core::OptionDefinition& option : core::optionDefinitions()) {
        if (option.name == name)
            return option;
    }
    throw std::out_of_range(name.toStdString());
}

QString errorLog() { return QString::fromUtf8(testsupport::readFile(core::errorLogFile())); }

// A data folder, MainDB on the shipped file, and the error log switched on.
class OptionSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openMainDbCopy());
        mainState().ErrorLogPath = core::errorLogFile();
    }

    testsupport::TempFolders folders;
};

} // namespace

TEST_F(OptionSetTest, DefinitionsCoverTheFiftyNamesInLoadOrder)
{
    QStringList names;
    int saved = 0;
    for (const core::OptionDefinition& option : core::optionDefinitions()) {
        names << option.name;
        saved += option.saved ? 1 : 0;
    }
    EXPECT_EQ(names, keys::optionSetNames());
    EXPECT_EQ(names.size(), 50);
    EXPECT_EQ(saved, 43);
}

TEST_F(OptionSetTest, FirstStartWritesEveryDefault)
{
    core::LoadControlValues(true);

    const QList<QPair<QString, QString>> expected{
        {"UomID", "1"}, {"OpenToday", "-1"}, {"ShowLoss", "0"}, {"ColorCoding", "-1"}, {"LossFactor", "1"},
        {"ShowCalories", "-1"}, {"NutrientID", "102"}, {"ShowGridlines1", "-1"}, {"ShowDataLabels2", "0"},
        {"PlotPoints3", "-1"}, {"LineWidth4", "1"}, {"LineColor1", "16711680"}, {"LineColor4", "16711680"},
        {"PointColor2", "0"}, {"BodyMeasDefault", "1"}, {"LinkDisclaimer", "0"}, {"RecalcCalories", "-1"},
        {"ShowSplash", "-1"}, {"ConfirmDeletes", "-1"}, {"ConfirmMealsUpdates", "2"},
        {"ConfirmExerciseUpdates", "2"}, {"SmartDates", "-1"}, {"BodyFat", "-1"}, {"NetCaloriesBMR", "-1"},
        {"PersonID", "1"}, {"NotesLines", "3"}, {"DefaultDiaryTab", "1"}, {"LastDiaryView", "2"},
        {"LastPlannerView", "2"}, {"ShowTutorial", "-1"}, {"MedicalDisclaimer", "0"},
        {"FastFoodDisclaimer", "0"}, {"LastRecordTypeMeals", "-1"}};
    for (const auto& [name, text] : expected)
        EXPECT_EQ(stored(name), text) << qPrintable(name);
    for (const QString& name : keys::optionSetNames())
        EXPECT_TRUE(platform::Settings::exists(keys::ProgramKey, name)) << qPrintable(name);

    EXPECT_EQ(options().UomID, 1);
    EXPECT_TRUE(options().OpenToday);
    EXPECT_FALSE(options().ShowLoss);
    EXPECT_EQ(options().NutrientID, 102);
    EXPECT_EQ(options().LineColor[3], 0xFF0000);
    EXPECT_TRUE(options().PlotPoints[4]);
    EXPECT_EQ(options().LastRecordTypeMeals, -1);
    EXPECT_EQ(mainState().CurrentPersonID, "1");
    EXPECT_EQ(mainState().LastPersonID, "1");
    EXPECT_EQ(options().UomDisplay, "Lbs");
    EXPECT_EQ(options().FoodSortOrder, "0");
    EXPECT_FALSE(QFile::exists(core::errorLogFile()));
}

TEST(OptionSetCases, InvalidValuesAreRepairedAndValidOnesKept)
{
    struct Case {
        QString name;
        QString storedText;
        QString storedAfter; // what the store holds after the load
        QString value;       // the option's value afterwards, as stored text
    };
    const QList<Case> cases{
        {"ShowLoss", "True", "0", "0"},
        {"ShowLoss", "1", "0", "0"},
        {"ShowLoss", " -1", "0", "0"},
        {"ShowLoss", "-1", "-1", "-1"},
        {"OpenToday", "0", "0", "0"},
        {"LossFactor", "0", "1", "1"},
        {"LossFactor", "-1", "-1", "-1"},
        {"UomID", "3", "1", "1"},
        {"BodyMeasDefault", "9", "1", "1"},
        {"BodyMeasDefault", "8", "8", "8"},
        {"BodyMeasDefault", "5.0", "1", "1"}, // listed texts match exactly
        {"ConfirmMealsUpdates", "0", "0", "0"},
        {"NotesLines", "11", "3", "3"},
        {"NotesLines", "0", "3", "3"},
        {"NotesLines", "10", "10", "10"},
        {"NotesLines", "9.6", "9.6", "10"}, // a range takes a number, rounded
        {"NotesLines", "abc", "3", "3"},
        {"LastRecordTypeMeals", "-4", "-1", "-1"},
        {"LastRecordTypeMeals", "-3", "-3", "-3"},
        {"LastDiaryView", "70000", "2", "2"},
        {"DefaultDiaryTab", "10", "10", "10"},
        {"NutrientID", "5", "5", "5"},
        {"LineWidth3", "4", "4", "4"},
        {"PointColor1", "255", "255", "255"},
        {"PersonID", "-2", "-2", "-2"},
        {"PersonID", "05", "05", "05"},
    };
    // One folder for the table: after a first load every other option holds a valid value, so each
    // case changes only its own.
    testsupport::TempFolders folders;
    mainState().ErrorLogPath = core::errorLogFile();
    core::LoadControlValues(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.name + " stored as \"" + c.storedText + "\""));
        store(c.name, c.storedText);
        core::LoadControlValues(true);
        EXPECT_EQ(stored(c.name), c.storedAfter);
        EXPECT_EQ(core::optionText(definition(c.name)), c.value);
    }
    EXPECT_FALSE(QFile::exists(core::errorLogFile()));
}

TEST_F(OptionSetTest, ProfileIdGoesToCurrentAndLastPerson)
{
    store("PersonID", "5");
    core::LoadControlValues(true);
    EXPECT_EQ(mainState().CurrentPersonID, "5");
    EXPECT_EQ(mainState().LastPersonID, "5");
}

TEST_F(OptionSetTest, UnitDisplayFollowsTheUnitSystem)
{
    store("UomID", "2");
    core::LoadControlValues(true);
    EXPECT_EQ(options().UomID, 2);
    EXPECT_EQ(options().UomDisplay, "Kg");
}

TEST(OptionSetWithoutDatabase, UnitDisplayIsEmptyWhenTheLookupFails)
{
    testsupport::TempFolders folders;
    core::LoadControlValues(true);
    EXPECT_EQ(options().UomID, 1);
    EXPECT_EQ(options().UomDisplay, "");
}

TEST_F(OptionSetTest, NumberThatDoesNotConvertLogsAndKeepsTheValue)
{
    options().LineWidth[2] = 4;
    options().LineColor[1] = 255;
    store("LineWidth2", "wide");
    store("LineColor1", "99999999999");
    core::LoadControlValues(true);

    EXPECT_EQ(options().LineWidth[2], 4);
    EXPECT_EQ(options().LineColor[1], 255);
    EXPECT_EQ(stored("LineWidth2"), "wide");
    EXPECT_EQ(stored("LineColor1"), "99999999999");
    const QStringList lines = errorLog().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(" - basMain, LoadControlValues, Overflow")) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[1].endsWith(" - basMain, LoadControlValues, Type mismatch")) << qPrintable(lines[1]);
}

TEST_F(OptionSetTest, WithoutWriteBackInvalidValuesStayAsTheyWere)
{
    options().NotesLines = 7;
    options().ShowSplash = true;
    mainState().CurrentPersonID = "3";
    store("NotesLines", "42");
    core::LoadControlValues(false);

    EXPECT_EQ(options().NotesLines, 7);
    EXPECT_TRUE(options().ShowSplash);
    EXPECT_EQ(stored("NotesLines"), "42");
    EXPECT_FALSE(platform::Settings::exists(keys::ProgramKey, "ShowSplash"));
    EXPECT_EQ(mainState().LastPersonID, "3");
    EXPECT_EQ(options().FoodSortOrder, "0");
}

TEST_F(OptionSetTest, SaveWritesTheEditedOptionsOnly)
{
    core::LoadControlValues(true);
    const QStringList ownWriters{"PersonID", "NotesLines", "LastDiaryView", "LastPlannerView",
                                 "ShowTutorial", "FastFoodDisclaimer", "LastRecordTypeMeals"};
    for (const QString& name : ownWriters)
        store(name, "untouched");
    options().UomID = 2;
    options().ShowLoss = true;
    options().LineColor[4] = 0x00FF00;
    options().DefaultDiaryTab = 3;
    options().MedicalDisclaimer = true;
    options().NotesLines = 9;
    options().ShowTutorial = false;

    core::SaveControlValues();

    EXPECT_EQ(stored("UomID"), "2");
    EXPECT_EQ(stored("ShowLoss"), "-1");
    EXPECT_EQ(stored("LineColor4"), "65280");
    EXPECT_EQ(stored("DefaultDiaryTab"), "3");
    EXPECT_EQ(stored("MedicalDisclaimer"), "-1");
    for (const QString& name : ownWriters)
        EXPECT_EQ(stored(name), "untouched") << qPrintable(name);
    for (const core::OptionDefinition& option : core::optionDefinitions()) {
        if (option.saved) {
            EXPECT_EQ(stored(option.name), core::optionText(option)) << qPrintable(option.name);
        }
    }
}

TEST_F(OptionSetTest, SavedOptionsLoadBackUnchanged)
{
    core::LoadControlValues(true);
    options().ConfirmExerciseUpdates = 0;
    options().LossFactor = -1;
    options().ShowDataLabels[3] = true;
    options().PointColor[2] = 0x123456;
    options().NutrientID = 101;
    core::SaveControlValues();

    core::resetOptions();
    core::LoadControlValues(true);
    EXPECT_EQ(options().ConfirmExerciseUpdates, 0);
    EXPECT_EQ(options().LossFactor, -1);
    EXPECT_TRUE(options().ShowDataLabels[3]);
    EXPECT_FALSE(options().ShowDataLabels[2]);
    EXPECT_EQ(options().PointColor[2], 0x123456);
    EXPECT_EQ(options().NutrientID, 101);
}
