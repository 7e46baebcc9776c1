#pragma once

#include <gtest/gtest.h>

#include "calendar/DayFigures.h"
#include "calendar/RewardState.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "journal/NutrientModel.h"
#include "platform/Database.h"
#include "support/QStringPrint.h"
#include "support/TempFolders.h"

#include <QDate>
#include <QFile>

#include <ostream>

// Readable texts in failure messages.
// A copy of the shipped empty data file opened as MainDB in a fresh data folder, the error log in
// that folder, the calendar's state back to process start, and helpers that write a profile's rows.
class CalendarTest : public ::testing::Test {
protected:
    explicit CalendarTest(testsupport::TempFolders::Shipped shipped = testsupport::TempFolders::Shipped::Build)
        : folders(shipped)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRIMLOG_TEST_SHIPPED_DIR "/tlg2x.dat"), core::mainDbFile()));
        QFile(core::mainDbFile()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(core::openMainDB().ok()) << db.lastError().text().toStdString();
        core::mainState().ErrorLogPath = core::errorLogFile();
        resetCalendarState();
    }
    void TearDown() override { resetCalendarState(); }

    static void resetCalendarState()
    {
        calendar::resetRewardState();
        journal::resetNutrientModel();
    }

    void exec(const QString& sql, const platform::SqlParams& params = {})
    {
        ASSERT_TRUE(db.execute(sql, params)) << db.lastError().text().toStdString();
    }

    void addPerson(int id, const QString& name, const QVariant& goal = QVariant())
    {
        exec("INSERT INTO people (PersonID, PersonName, Goal) VALUES (?, ?, ?)", {id, name, goal});
    }

    void addWeight(int person, const QDate& day, double weight, double loss = 0)
    {
        exec("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (?, ?, ?, ?)",
             {person, day, weight, loss});
    }

    QStringList errorLogLines() const
    {
        const QString log = QString::fromUtf8(testsupport::readFile(core::errorLogFile()));
        return log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    testsupport::TempFolders folders;
    platform::Database& db = core::MainDB();
};
