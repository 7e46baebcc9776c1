#include <gtest/gtest.h>

#include "ProgramSettings.h"

#include "core/WindowGeometry.h"
#include "core/WindowLayout.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "support/TempFolders.h"

#include <QGuiApplication>
#include <QScreen>

using core::LoadSaveWindowLayout;
using core::windowGeometry;
namespace keys = platform::keys;

namespace {

bool isStored(const QString& name) { return platform::Settings::exists(keys::ProgramKey, name); }

const QStringList geometryNames{"Height", "Width", "Left", "Top", "WindowState", "QDLeft", "QDTop", "QDWidth",
                                "QDHeight"};

QSize screenTwips()
{
    const QSize pixels = QGuiApplication::primaryScreen()->size();
    return pixels * 15;
}

void loadAll()
{
    LoadSaveWindowLayout(false, 1);
    LoadSaveWindowLayout(false, 2);
    LoadSaveWindowLayout(false, 3);
}

void setGeometry(int left, int top, int width, int height, int state)
{
    auto& g = windowGeometry();
    g.MainLeft = left;
    g.MainTop = top;
    g.MainWidth = width;
    g.MainHeight = height;
    g.MainWindowState = state;
}

} // namespace

TEST(WindowLayout, FirstRunCentresTheMainWindowAndDocksTheQuickJournal)
{
    testsupport::TempFolders folders;
    loadAll();
    const auto& g = windowGeometry();
    const QSize screen = screenTwips();
    EXPECT_EQ(g.MainWidth, 9525);
    EXPECT_EQ(g.MainHeight, 7095);
    EXPECT_EQ(g.MainLeft, (screen.width() - 9525) / 2);
    EXPECT_EQ(g.MainTop, (screen.height() - 7095) / 2);
    EXPECT_EQ(g.MainWindowState, 0);
    EXPECT_EQ(g.QDLeft, g.MainLeft + 1290);
    EXPECT_EQ(g.QDTop, g.MainTop + 4335);
    EXPECT_EQ(g.QDWidth, 8235);
    EXPECT_EQ(g.QDHeight, 2760);
    for (const QString& name : geometryNames)
        EXPECT_FALSE(isStored(name)) << qPrintable(name);
}

TEST(WindowLayout, StoredValuesLoadAsTheyAreEvenOffTheScreen)
{
    testsupport::TempFolders folders;
    store("Left", "-30000");
    store("Top", "200000");
    store("Width", "3000");
    store("Height", "2000");
    store("WindowState", "2");
    store("QDWidth", "100");
    loadAll();
    const auto& g = windowGeometry();
    EXPECT_EQ(g.MainLeft, -30000);
    EXPECT_EQ(g.MainTop, 200000);
    EXPECT_EQ(g.MainWidth, 3000);
    EXPECT_EQ(g.MainHeight, 2000);
    EXPECT_EQ(g.MainWindowState, 2);
    // The quick journal's default place hangs from the loaded position, with the default sizes.
    EXPECT_EQ(g.QDLeft, -30000 + 9525 - 8235);
    EXPECT_EQ(g.QDTop, 200000 + 7095 - 2760);
    EXPECT_EQ(g.QDWidth, 100);
    EXPECT_EQ(g.QDHeight, 2760);
}

TEST(WindowLayout, CentringUsesTheLoadedSize)
{
    testsupport::TempFolders folders;
    store("Width", "4001");
    LoadSaveWindowLayout(false, 1);
    EXPECT_EQ(windowGeometry().MainLeft, (screenTwips().width() - 4001) / 2);
}

TEST(WindowLayout, OnlyNormalOrMaximisedStatesLoad)
{
    const QList<QPair<QString, int>> cases{{"0", 0}, {"2", 2}, {"1", 0}, {"3", 0}, {" 2", 0}, {"max", 0}};
    for (const auto& [text, state] : cases) {
        testsupport::TempFolders folders;
        windowGeometry().MainWindowState = 2;
        store("WindowState", text);
        LoadSaveWindowLayout(false, 1);
        EXPECT_EQ(windowGeometry().MainWindowState, state) << qPrintable(text);
    }
}

TEST(WindowLayout, TextThatIsNoNumberLeavesTheValueAsItWas)
{
    testsupport::TempFolders folders;
    windowGeometry().MainHeight = 1234;
    windowGeometry().QDTop = 77;
    store("Height", "tall");
    store("QDTop", "x");
    store("Width", "5000.4");
    LoadSaveWindowLayout(false, 1);
    LoadSaveWindowLayout(false, 2);
    EXPECT_EQ(windowGeometry().MainHeight, 1234);
    EXPECT_EQ(windowGeometry().QDTop, 77);
    EXPECT_EQ(windowGeometry().MainWidth, 5000);
}

TEST(WindowLayout, SavingTheMainWindowDependsOnItsState)
{
    struct Case {
        Qt::WindowStates state;
        QStringList written;
    };
    const QList<Case> cases{
        {Qt::WindowNoState, {"Left", "Top", "Height", "Width", "WindowState"}},
        {Qt::WindowActive, {"Left", "Top", "Height", "Width", "WindowState"}},
        {Qt::WindowMaximized, {"WindowState"}},
        {Qt::WindowMinimized, {}},
        {Qt::WindowMinimized | Qt::WindowMaximized, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        testsupport::TempFolders folders;
        setGeometry(100, 200, 9600, 7200, c.state & Qt::WindowMaximized ? 2 : 0);
        LoadSaveWindowLayout(true, 1, c.state);
        for (const QString& name : geometryNames)
            EXPECT_EQ(isStored(name), c.written.contains(name)) << qPrintable(name);
        if (c.written.contains("Left")) {
            EXPECT_EQ(stored("Left"), "100");
            EXPECT_EQ(stored("Top"), "200");
            EXPECT_EQ(stored("Width"), "9600");
            EXPECT_EQ(stored("Height"), "7200");
        }
    }
}

TEST(WindowLayout, ClosingMaximisedKeepsTheLastNormalPlace)
{
    testsupport::TempFolders folders;
    setGeometry(300, 400, 9525, 7095, 0);
    LoadSaveWindowLayout(true, 1, Qt::WindowNoState);
    setGeometry(0, 0, 20000, 15000, 2);
    LoadSaveWindowLayout(true, 1, Qt::WindowMaximized);

    core::resetWindowGeometry();
    LoadSaveWindowLayout(false, 1);
    const auto& g = windowGeometry();
    EXPECT_EQ(g.MainLeft, 300);
    EXPECT_EQ(g.MainTop, 400);
    EXPECT_EQ(g.MainWidth, 9525);
    EXPECT_EQ(g.MainHeight, 7095);
    EXPECT_EQ(g.MainWindowState, 2);
}

TEST(WindowLayout, QuickJournalSavesPositionAndSizeSeparatelyWhenNormal)
{
    struct Case {
        int window;
        Qt::WindowStates state;
        QStringList written;
    };
    const QList<Case> cases{
        {2, Qt::WindowNoState, {"QDLeft", "QDTop"}},
        {3, Qt::WindowNoState, {"QDWidth", "QDHeight"}},
        {2, Qt::WindowMaximized, {}},
        {3, Qt::WindowMinimized, {}},
        {0, Qt::WindowNoState, {}},
        {4, Qt::WindowNoState, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        testsupport::TempFolders folders;
        auto& g = windowGeometry();
        g.QDLeft = 11;
        g.QDTop = 22;
        g.QDWidth = 8000;
        g.QDHeight = 3000;
        LoadSaveWindowLayout(true, c.window, c.state);
        for (const QString& name : geometryNames)
            EXPECT_EQ(isStored(name), c.written.contains(name)) << qPrintable(name);
        if (c.written.contains("QDLeft")) {
            EXPECT_EQ(stored("QDLeft"), "11");
            EXPECT_EQ(stored("QDTop"), "22");
        }
        if (c.written.contains("QDWidth")) {
            EXPECT_EQ(stored("QDWidth"), "8000");
            EXPECT_EQ(stored("QDHeight"), "3000");
        }
    }
}

TEST(WindowLayout, OtherCodesLoadNothing)
{
    testsupport::TempFolders folders;
    store("Height", "5000");
    LoadSaveWindowLayout(false, 0);
    LoadSaveWindowLayout(false, 4);
    EXPECT_EQ(windowGeometry().MainHeight, 0);
}
