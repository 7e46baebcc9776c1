#pragma once

#include <gtest/gtest.h>

#include "platform/Database.h"
#include "platform/Paths.h"
#include "support/TempFolders.h"

#include <QFile>

// A copy of the shipped empty data file in a fresh data folder, open for the test.
class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString file = platform::Paths::dataFile(QStringLiteral("tlg.dat"));
        ASSERT_TRUE(QFile::copy(platform::Paths::shippedFile(QStringLiteral("tlg2x.dat")), file));
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(db.open(file).ok()) << db.lastError().text().toStdString();
    }

    void exec(const QString& sql, const platform::SqlParams& params = {})
    {
        ASSERT_TRUE(db.execute(sql, params)) << db.lastError().text().toStdString();
    }

    testsupport::TempFolders folders;
    platform::Database db;
};
