#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/LaunchRecorder.h"
#include "platform/OutsidePrograms.h"

using platform::LaunchRecorder;
using platform::LaunchResult;
using platform::OutsidePrograms;

namespace {

QString makeFile(const QTemporaryDir& dir, const QString& name, bool executable)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

class RefusedAddress : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedAddress, IsNeitherOpenedNorStarted)
{
    LaunchRecorder recorder;
    const LaunchResult result = OutsidePrograms::openWebAddress(QString::fromUtf8(GetParam()));
    EXPECT_EQ(result.status, LaunchResult::Status::Refused);
    EXPECT_TRUE(result.message.contains(QString::fromUtf8(GetParam()))) << result.message.toStdString();
    EXPECT_TRUE(recorder.launches().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(OutsidePrograms, RefusedAddress,
                         ::testing::Values("javascript:alert(1)", "JavaScript:alert(1)", "file:///etc/passwd",
                                           "ftp://example.com/file", "mailto:someone@example.com",
                                           "/etc/passwd", "https://"));

TEST(OutsidePrograms, UserLinksOpenOverHttpOrHttps)
{
    LaunchRecorder recorder;
    EXPECT_TRUE(OutsidePrograms::openWebAddress(QStringLiteral("https://example.com/page?a=1")).ok());
    EXPECT_TRUE(OutsidePrograms::openWebAddress(QStringLiteral("http://example.org")).ok());
    EXPECT_TRUE(OutsidePrograms::openWebAddress(QStringLiteral(" www.example.net:8080/x ")).ok());

    ASSERT_EQ(recorder.launches().size(), 3);
    EXPECT_EQ(recorder.launches()[0].url, QUrl(QStringLiteral("https://example.com/page?a=1")));
    EXPECT_EQ(recorder.launches()[1].url, QUrl(QStringLiteral("http://example.org")));
    EXPECT_EQ(recorder.launches()[2].url, QUrl(QStringLiteral("http://www.example.net:8080/x")));
    EXPECT_TRUE(recorder.launches()[0].program.isEmpty());
}

TEST(OutsidePrograms, OwnPagesOpenOnlyOverHttps)
{
    LaunchRecorder recorder;
    const LaunchResult plain = OutsidePrograms::openOwnWebPage(QStringLiteral("http://example.com/tlgvexa"));
    EXPECT_EQ(plain.status, LaunchResult::Status::Refused);
    EXPECT_TRUE(plain.message.contains(QLatin1String("https"))) << plain.message.toStdString();

    const LaunchResult empty = OutsidePrograms::openOwnWebPage(QString());
    EXPECT_EQ(empty.status, LaunchResult::Status::Refused);
    EXPECT_EQ(empty.message, QStringLiteral("This web address is not configured."));
    EXPECT_TRUE(recorder.launches().isEmpty());

    EXPECT_TRUE(OutsidePrograms::openOwnWebPage(QStringLiteral("https://example.com/vexa_usersguide.htm")).ok());
    EXPECT_TRUE(OutsidePrograms::openOwnWebPage(QStringLiteral("example.com/mobile_overview.htm")).ok());
    ASSERT_EQ(recorder.launches().size(), 2);
    EXPECT_EQ(recorder.launches()[1].url, QUrl(QStringLiteral("https://example.com/mobile_overview.htm")));
}

TEST(OutsidePrograms, BrowserThatFailsIsReported)
{
    LaunchRecorder recorder;
    recorder.setFailing(true);
    const LaunchResult result = OutsidePrograms::openWebAddress(QStringLiteral("https://example.com"));
    EXPECT_EQ(result.status, LaunchResult::Status::Failed);
    EXPECT_EQ(result.message, QStringLiteral("There was a problem opening your default web browser."));
}

TEST(OutsidePrograms, CalculatorIsTheFirstInstalledOfTheCommonOnes)
{
    LaunchRecorder recorder({QStringLiteral("xcalc"), QStringLiteral("kcalc")});
    EXPECT_TRUE(OutsidePrograms::startCalculator().ok());
    ASSERT_EQ(recorder.launches().size(), 1);
    EXPECT_EQ(recorder.launches()[0].program, QStringLiteral("/usr/bin/kcalc"));
    EXPECT_TRUE(recorder.launches()[0].arguments.isEmpty());
}

TEST(OutsidePrograms, NoCalculatorOrSystemInformationInstalled)
{
    LaunchRecorder recorder;
    const LaunchResult calculator = OutsidePrograms::startCalculator();
    EXPECT_EQ(calculator.status, LaunchResult::Status::NotFound);
    EXPECT_TRUE(calculator.message.startsWith(QLatin1String("No calculator program is installed.")));
    EXPECT_TRUE(calculator.message.contains(QLatin1String("gnome-calculator")));

    const LaunchResult information = OutsidePrograms::startSystemInformation();
    EXPECT_EQ(information.status, LaunchResult::Status::NotFound);
    EXPECT_TRUE(information.message.startsWith(QLatin1String("No system information program is installed.")));
    EXPECT_TRUE(recorder.launches().isEmpty());
}

TEST(OutsidePrograms, SystemInformationProgramIsStarted)
{
    LaunchRecorder recorder({QStringLiteral("gnome-system-monitor")});
    EXPECT_TRUE(OutsidePrograms::startSystemInformation().ok());
    ASSERT_EQ(recorder.launches().size(), 1);
    EXPECT_EQ(recorder.launches()[0].program, QStringLiteral("/usr/bin/gnome-system-monitor"));
}

TEST(OutsidePrograms, ProgramStartsWithItsArgumentList)
{
    QTemporaryDir dir;
    const QString lessonpick = makeFile(dir, QStringLiteral("lessonpick"), true);
    const QString notExecutable = makeFile(dir, QStringLiteral("plain"), false);
    LaunchRecorder recorder;

    EXPECT_TRUE(OutsidePrograms::startProgram(lessonpick, {QStringLiteral("a b; rm -rf /"), QStringLiteral("2")}).ok());
    ASSERT_EQ(recorder.launches().size(), 1);
    EXPECT_EQ(recorder.launches()[0].program, lessonpick);
    EXPECT_EQ(recorder.launches()[0].arguments, QStringList({"a b; rm -rf /", "2"}))
        << "arguments go as a list, never through a shell";

    EXPECT_EQ(OutsidePrograms::startProgram(dir.filePath(QStringLiteral("missing"))).status,
              LaunchResult::Status::NotFound);
    EXPECT_EQ(OutsidePrograms::startProgram(notExecutable).status, LaunchResult::Status::NotFound);
    const LaunchResult unknown = OutsidePrograms::startProgram(QStringLiteral("no-such-program"));
    EXPECT_EQ(unknown.message, QStringLiteral("The program \"no-such-program\" could not be found."));
    EXPECT_EQ(recorder.launches().size(), 1);

    recorder.setFailing(true);
    const LaunchResult failed = OutsidePrograms::startProgram(lessonpick);
    EXPECT_EQ(failed.status, LaunchResult::Status::Failed);
    EXPECT_TRUE(failed.message.contains(QLatin1String("could not be started")));
}

TEST(OutsidePrograms, TextFileOpensInTheTextEditor)
{
    QTemporaryDir dir;
    const QString exported = makeFile(dir, QStringLiteral("tlg_export.txt"), false);
    LaunchRecorder recorder;
    EXPECT_TRUE(OutsidePrograms::openInTextEditor(exported).ok());
    ASSERT_EQ(recorder.launches().size(), 1);
    EXPECT_EQ(recorder.launches()[0].url, QUrl::fromLocalFile(exported));

    EXPECT_EQ(OutsidePrograms::openInTextEditor(dir.filePath(QStringLiteral("gone.txt"))).status,
              LaunchResult::Status::NotFound);
}
