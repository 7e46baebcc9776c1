#pragma once

#include <gtest/gtest.h>

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "journal/NutrientModel.h"
#include "platform/Database.h"
#include "support/MainDbCopy.h"
#include "support/TempFolders.h"

#include <QFile>

// A copy of the shipped empty data file opened as MainDB in a fresh data folder, an empty nutrient
// model and an error log in the data folder.
class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openMainDbCopy());
        core::mainState().ErrorLogPath = core::errorLogFile();
        journal::resetNutrientModel();
    }
    void TearDown() override { journal::resetNutrientModel(); }

    void exec(const QString& sql, const platform::SqlParams& params = {})
    {
        ASSERT_TRUE(db.execute(sql, params)) << db.lastError().text().toStdString();
    }

    QStringList errorLogLines() const
    {
        const QString log = QString::fromUtf8(testsupport::readFile(core::errorLogFile()));
        return log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    testsupport::TempFolders folders;
    platform::Database& db = core::MainDB();
};
