/*
 * Prepares the data and global state that tests of the charts need, and clears it again
 * afterwards. SetUp opens a fresh database copy and puts options and module state at known values;
 * a test then adds rows through the insert helpers and calls switchToProfile, which loads what the
 * charts read for that person. Options, main state and hooks are process-wide, so a value a test
 * changes outside what SetUp and TearDown reset can reach the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include "calendar/GoalStats.h"
#include "calendar/frmMain1.h"
#include "charts/ChartState.h"
#include "charts/frmGraphsZoom.h"
#include "core/DataAccess.h"
#include "core/PendingHooks.h"
#include "journal/NutrientLoaders.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "journal/NutrientModel.h"
#include "platform/Database.h"
#include "support/QStringPrint.h"
#include "support/FixedClock.h"
#include "support/MainDbCopy.h"
#include "support/TempFolders.h"

#include <QApplication>
#include <QDate>
#include <QStringList>

#include <memory>
#include <ostream>

// GoogleTest finds this overload by the argument's type, so a failed comparison of dates prints
// 2026-06-01 and not raw bytes.
inline void PrintTo(const QDate& date, std::ostream* out) { *out << date.toString(Qt::ISODate).toStdString(); }

// A copy of the shipped data file (with the two sample profiles' journals) as MainDB in a fresh
// data folder, the error log there, the charts' state at process start, and the chart options
// at their stored defaults. Today is 1 September 2026, the day after the samples end.
class ChartsDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion leaves SetUp at once, so the state below is not prepared without a
        // database.
        ASSERT_TRUE(testsupport::openMainDbCopy());
        core::mainState().ErrorLogPath = core::errorLogFile();
        charts::resetChartState();
        journal::resetNutrientModel();
        setOptionDefaults();
    }
    void TearDown() override
    {
        // Magnified windows are not owned by the fixture, so they are looked up by chart number.
        // Where none is loaded the lookup has to give null, which delete ignores.
        for (int chart = 1; chart <= 4; ++chart)
            delete charts::frmGraphsZoom::loaded(chart);
        panel.reset();
        core::resetPendingHooks();
        charts::resetChartState();
        journal::resetNutrientModel();
    }

    // The profile as a profile switch leaves it: its colour and target set, the nutrient model,
    // the goal summary panel with its figures (and the first and last weigh-in dates).
    void switchToProfile(const QString& personId)
    {
        core::MainState& state = core::mainState();
        // The person has to be current before the steps below, since the loaders and UpdateStats
        // take no person as an argument.
        state.CurrentPersonID = personId;
        state.BackColor = 0xFFE0C0;
        state.NutTargetID = core::LookupValueBound(QStringLiteral("NutTargetID"), QStringLiteral("people"),
                                                   QStringLiteral("PersonID = ?"), {personId.toInt()})
                                .toInt();
        // These assertions leave only this function: the calling test goes on after a failed load,
        // though it is marked as failed.
        ASSERT_TRUE(journal::LoadNutrientList());
        ASSERT_TRUE(journal::FillSelectedNutrientsArray());
        ASSERT_TRUE(journal::LoadNutritionTargets());
        panel = std::make_unique<calendar::frmMain1>();
        panel->Form_Load();
        calendar::UpdateStats();
        charts::clearNutrientDates();
    }

    static void processEvents()
    {
        // Handling one round of events can post further ones, such as a layout after a show, so
        // the queue is run three times.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    static void setOptionDefaults()
    {
        core::Options& options = core::options();
        options.UomID = 1;
        options.LossFactor = 1;
        options.NutrientID = 102;
        options.NetCaloriesBMR = true;
        options.BodyMeasDefault = 1;
        // The option arrays are indexed by chart number, so entry 0 is left alone.
        for (int chart = 1; chart <= 4; ++chart) {
            options.ShowGridlines[chart] = true;
            options.ShowDataLabels[chart] = false;
            options.PlotPoints[chart] = true;
            options.LineWidth[chart] = 1;
            // OLE colours hold blue in the high byte, so 0xFF0000 is blue and not red.
            options.LineColor[chart] = 0xFF0000;
            options.PointColor[chart] = 0;
        }
    }

    // Sets the current person and nothing else: no nutrient model, panel or statistics, unlike
    // switchToProfile.
    static void useProfile(const QString& personId) { core::mainState().CurrentPersonID = personId; }

    void exec(const QString& sql, const platform::SqlParams& params = {})
    {
        ASSERT_TRUE(db.execute(sql, params)) << db.lastError().text().toStdString();
    }

    // A profile of our own: 5 ft 10 in, born 1976, male unless told otherwise.
    void addPerson(int id, int genderId = 1)
    {
        // The goal weight is fixed at 150, and no weigh-in is added, so the person starts with an
        // empty history.
        exec("INSERT INTO people (PersonID, PersonName, Goal, BirthDate, HeightFeet, HeightInches, GenderID) "
             "VALUES (?, 'Test', 150, '1976-05-05', 5, 10, ?)",
             {id, genderId});
    }
    void addWeight(int person, const QDate& day, const QVariant& weight)
    {
        exec("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (?, ?, ?)", {person, day, weight});
    }
    void addMeal(int person, const QDate& day, const QVariant& calories, bool planned = false,
                 const QVariant& calFromFat = 0)
    {
        // RecordID counts per person: the subquery gives 1 for the first meal and the highest
        // number plus one after that. calFromFat is bound twice, so CalFromFat and Fat hold the
        // same number.
        exec("INSERT INTO meals (PersonID, RecordID, ThisDate, Calories, CalFromFat, Fat, IsPlanned) VALUES "
             "(?, (SELECT IFNULL(Max(RecordID), 0) + 1 FROM meals WHERE PersonID = ?), ?, ?, ?, ?, ?)",
             {person, person, day, calories, calFromFat, calFromFat, planned});
    }
    void addExercise(int person, const QDate& day, int calories, bool planned = false)
    {
        exec("INSERT INTO activities (PersonID, RecordID, ThisDate, Calories, IsPlanned) VALUES "
             "(?, (SELECT IFNULL(Max(RecordID), 0) + 1 FROM activities WHERE PersonID = ?), ?, ?, ?)",
             {person, person, day, calories, planned});
    }
    void addMeasurement(int person, const QDate& day, double chest, const QVariant& bodyFat = 30)
    {
        // Only chest and body fat vary; the other sizes are constants, so a chart of the waist,
        // for example, would be flat at 40.
        exec("INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist, Hips, Biceps, Forearm, Thigh, "
             "Calf, BodyFat) VALUES (?, (SELECT IFNULL(Max(RecordID), 0) + 1 FROM measurements WHERE PersonID = ?), "
             "?, ?, 40, 42, 14, 12, 25, 16, ?)",
             {person, person, day, chest, bodyFat});
    }

    QStringList errorLogLines() const
    {
        const QString log = QString::fromUtf8(testsupport::readFile(core::errorLogFile()));
        QStringList lines;
        // The split is at the line feed; trimming then removes a carriage return left at the end
        // of a line.
        for (const QString& line : log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << line.trimmed();
        return lines;
    }

    // Reset in TearDown because, as the first member, it would otherwise be destroyed last, after
    // the folders and the clock.
    std::unique_ptr<calendar::frmMain1> panel;
    testsupport::TempFolders folders;
    testsupport::FixedClock clock{QDate(2026, 9, 1)};
    // Bound when the fixture is constructed, before SetUp opens the file, so it relies on MainDB()
    // giving the same object throughout.
    platform::Database& db = core::MainDB();
};
