#pragma once

#include <gtest/gtest.h>

#include "charts/ChartError.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "support/MainDbCopy.h"
#include "support/QStringPrint.h"
#include "support/TempFolders.h"
#include "units/Colors.h"

#include <QFile>
#include <QStringList>

#include <cmath>
#include <functional>
#include <ostream>

// The pure blue the charts draw their lines in.
constexpr units::OleColor LineBlue = 0xFF0000;

// Twips to whole pixels, as the chart control places them.
inline int px(double twips) { return int(std::floor(twips / 15 + 0.5)); }

// The description of the chart error a step throws; empty when it throws none.
inline QString errorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const charts::ChartError& error) {
        return error.description();
    }
    return {};
}

// A fresh data folder with its own error log.
class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override { core::mainState().ErrorLogPath = core::errorLogFile(); }

    // "<module>, <procedure>, <description>" of each error-log line, in order.
    static QStringList loggedErrors()
    {
        QFile file(core::mainState().ErrorLogPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList found;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            found << line.section(QStringLiteral(" - "), 1);
        return found;
    }

    testsupport::TempFolders folders;
};

// The same with a copy of the shipped data file open as MainDB.
class ChartsTest : public LoggingTest {
protected:
    void SetUp() override
    {
        LoggingTest::SetUp();
        ASSERT_TRUE(testsupport::openMainDbCopy());
    }

    void exec(const QString& sql, const platform::SqlParams& params = {})
    {
        ASSERT_TRUE(core::MainDB().execute(sql, params)) << core::MainDB().lastError().text().toStdString();
    }
};
