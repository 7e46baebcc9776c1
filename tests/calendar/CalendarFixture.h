#pragma once

#include <gtest/gtest.h>

#include "platform/Database.h"
#include "platform/Paths.h"
#include "support/TempFolders.h"

#include <QDate>
#include <QFile>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// A copy of the shipped empty data file in a fresh data folder, open for the test, with helpers
// that write a profile's rows.
class CalendarTest : public ::testing::Test {
protected:
    explicit CalendarTest(testsupport::TempFolders::Shipped shipped = testsupport::TempFolders::Shipped::Build)
        : folders(shipped)
    {
    }

    void SetUp() override
    {
        const QString file = platform::Paths::dataFile(QStringLiteral("tlg.dat"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRIMLOG_TEST_SHIPPED_DIR "/tlg2x.dat"), file));
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(db.open(file).ok()) << db.lastError().text().toStdString();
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

    testsupport::TempFolders folders;
    platform::Database db;
};
