#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>

#include "ErrorLogLines.h"
#include "core/DesktopHelpers.h"
#include "platform/HelpWindow.h"
#include "platform/LaunchRecorder.h"
#include "platform/Modal.h"
#include "platform/Settings.h"
#include "support/Responder.h"
#include "support/TempFolders.h"
#include "units/NumberText.h"

using namespace core;

namespace {

class DesktopHelpers : public ::testing::Test {
protected:
    void SetUp() override { mainState().ErrorLogPath = errorLogFile(); }
    void TearDown() override { units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }

    testsupport::TempFolders folders;
};

struct LocaleCase {
    QLocale::Language language;
    QLocale::Territory territory;
    int item;
    const char* text;
};

} // namespace

TEST_F(DesktopHelpers, LocaleTextsComeFromTheProgramsLocale)
{
    const LocaleCase cases[] = {
        {QLocale::English, QLocale::UnitedStates, LocaleMonetaryDecimalSeparator, "."},
        {QLocale::English, QLocale::UnitedStates, LocaleDecimalSeparator, "."},
        {QLocale::English, QLocale::UnitedStates, LocaleGroupSeparator, ","},
        {QLocale::English, QLocale::UnitedStates, LocaleShortDatePattern, "M/d/yy"},
        {QLocale::English, QLocale::UnitedStates, LocaleNegativeSign, "-"},
        {QLocale::German, QLocale::Germany, LocaleMonetaryDecimalSeparator, ","},
        {QLocale::German, QLocale::Germany, LocaleGroupSeparator, "."},
        {QLocale::French, QLocale::France, LocaleMonetaryDecimalSeparator, ","},
    };
    for (const LocaleCase& c : cases) {
        units::setLocale(QLocale(c.language, c.territory));
        EXPECT_EQ(GetLocaleText(c.item), QString::fromUtf8(c.text)) << QLocale().name().toStdString() << " " << c.item;
    }
}

TEST_F(DesktopHelpers, AnUnknownLocaleItemIsOneNulCharacter)
{
    const QString unknown = GetLocaleText(9999);
    ASSERT_EQ(unknown.size(), 1);
    EXPECT_EQ(unknown.at(0), QChar(0));
    EXPECT_NE(unknown, QStringLiteral(",")) << "so a decimal comma is never found in it";
    EXPECT_NE(unknown, QString());
}

TEST_F(DesktopHelpers, ColourCounts)
{
    EXPECT_EQ(colorCountFor(8), 256);
    EXPECT_EQ(colorCountFor(24), 16777216);
    EXPECT_EQ(colorCountFor(32), 4294967296.0);
    EXPECT_EQ(colorCountFor(8, 2), 65536);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetNumColors(), colorCountFor(screen->depth()));
    EXPECT_TRUE(testsupport::loggedProcedures().isEmpty());
}

TEST_F(DesktopHelpers, NoScreenCountsAs256ColoursAndIsLogged)
{
    EXPECT_EQ(colorsOfScreen(nullptr), 256);
    EXPECT_EQ(testsupport::loggedProcedures(), QStringList{"basMain,GetNumColors"});
}

TEST_F(DesktopHelpers, VersionTexts)
{
    EXPECT_EQ(versionString(2, 75, 13), "2.75.13");
    EXPECT_EQ(versionString(2, 7, 0), "2.7.0");
    static const QRegularExpression plain(QStringLiteral("^(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)$"));
    EXPECT_TRUE(plain.match(AppVersionString()).hasMatch()) << AppVersionString().toStdString();
}

TEST_F(DesktopHelpers, KeyValuesComeFromTheSettingsStore)
{
    const QString key = QStringLiteral("Software\\Norvale Software\\Trimlog\\2.0");
    ASSERT_TRUE(platform::Settings::write(key, QStringLiteral("InstallDir"), QStringLiteral("/opt/trimlog")));
    QString value = QStringLiteral("old");
    EXPECT_TRUE(GetKeyValue(key, QStringLiteral("InstallDir"), value));
    EXPECT_EQ(value, "/opt/trimlog");
    EXPECT_TRUE(testsupport::loggedProcedures().isEmpty());

    EXPECT_FALSE(GetKeyValue(key, QStringLiteral("Missing"), value));
    EXPECT_TRUE(value.isEmpty());
    EXPECT_EQ(testsupport::loggedProcedures(), QStringList{"basMain,GetKeyValue"});
}

TEST_F(DesktopHelpers, SystemInformationStartsTheFirstInstalledProgram)
{
    platform::LaunchRecorder recorder({QStringLiteral("gnome-system-monitor")});
    StartSysInfo();
    ASSERT_EQ(recorder.launches().size(), 1);
    EXPECT_TRUE(recorder.launches()[0].program.endsWith(QLatin1String("gnome-system-monitor")));
    EXPECT_TRUE(testsupport::loggedProcedures().isEmpty());
}

TEST_F(DesktopHelpers, SystemInformationUnavailableIsSaidAndLogged)
{
    platform::LaunchRecorder recorder;
    tests::Responder responder;
    responder.expectBox(platform::Modal::shownTitle(QString()), platform::Answer::Ok);
    StartSysInfo();
    ASSERT_EQ(responder.records().size(), 1);
    const tests::ModalRecord& box = responder.records().first();
    EXPECT_TRUE(box.text.startsWith(QLatin1String("System Information Is Unavailable At This Time"))) << box.text.toStdString();
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    EXPECT_EQ(box.icon, platform::Icon::None);
    EXPECT_TRUE(recorder.launches().isEmpty());
    EXPECT_EQ(testsupport::loggedProcedures(), QStringList{"basMain,StartSysInfo"});
}

TEST(ShowHelp, OpensTheShippedFileAtItsContentsOrAContext)
{
    testsupport::TempFolders folders(testsupport::TempFolders::Shipped::Temporary);
    QByteArray html = "<html><body><h1>Contents</h1>";
    for (int i = 0; i < 100; ++i)
        html += "<p>Line " + QByteArray::number(i) + "</p>";
    html += "<h2 id=\"ctx20\">How To</h2>";
    for (int i = 0; i < 100; ++i)
        html += "<p>More " + QByteArray::number(i) + "</p>";
    const QString file = folders.writeShippedFile(QStringLiteral("trimlog.html"), html + "</body></html>");
    EXPECT_EQ(helpFile(), file);

    ShowHelp(nullptr, false, 20);
    platform::HelpWindow* window = platform::HelpWindow::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->txtHelp->source().toLocalFile(), file);
    EXPECT_EQ(window->txtHelp->source().fragment(), "ctx20");

    ShowHelp(nullptr, true, 20);
    EXPECT_EQ(window->txtHelp->source().toLocalFile(), file);
    EXPECT_TRUE(window->txtHelp->source().fragment().isEmpty()) << "the contents, whatever the number";
    platform::HelpWindow::discard();
}

TEST_F(DesktopHelpers, LinksDisclaimer)
{
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Links Disclaimer"), platform::Answer::Ok);
    ShowLinksDisclaimer();
    ASSERT_EQ(responder.records().size(), 1);
    const tests::ModalRecord& box = responder.records().first();
    EXPECT_EQ(box.text, QStringLiteral("By providing links to other sites, Norvale Software does not guarantee, approve or "
                                       "endorse the information or products available at these sites, nor does a link "
                                       "indicate any association with or endorsement by the linked site to Norvale "
                                       "Software."));
    EXPECT_EQ(box.icon, platform::Icon::Information);
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
}

TEST_F(DesktopHelpers, AMissingSoundPlaysNothingAndReturnsAtOnce)
{
    tests::Responder responder; // any box would fail the test
    QElapsedTimer timer;
    timer.start();
    PlaySoundFile(folders.dataDir() + QStringLiteral("/nowhere.wav"));
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_TRUE(responder.records().isEmpty());
    EXPECT_TRUE(testsupport::loggedProcedures().isEmpty());
}
