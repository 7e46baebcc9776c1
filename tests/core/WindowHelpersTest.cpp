#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include "ErrorLogLines.h"
#include "core/PendingHooks.h"
#include "core/WindowHelpers.h"
#include "support/Responder.h"
#include "support/TempFolders.h"
#include "units/Rounding.h"
#include "units/Twips.h"

using namespace core;

namespace {

struct OriginCase {
    double screenWidth, screenHeight, windowWidth, windowHeight;
    long long left, top;
};

} // namespace

TEST(CenteredOrigin, HalvesTheRoundedDifference)
{
    const OriginCase cases[] = {
        {12000, 9000, 6000, 4500, 3000, 2250},
        {12000, 9000, 5999, 4499, 3000, 2250},    // odd differences lose the remainder
        {12000, 9000, 6001.5, 4500, 2999, 2250},  // 5998.5 rounds to even first
        {12000, 9000, 6002.5, 4500, 2999, 2250},  // 5997.5 rounds to 5998
        {12000, 9000, 12301, 9301, -150, -150},   // larger than the screen
        {12000, 9000, 12000, 9000, 0, 0},
    };
    for (const OriginCase& c : cases) {
        const TwipsOrigin origin = centeredOrigin(c.screenWidth, c.screenHeight, c.windowWidth, c.windowHeight);
        EXPECT_EQ(origin.left, c.left) << c.windowWidth;
        EXPECT_EQ(origin.top, c.top) << c.windowHeight;
    }
}

namespace {

class WindowHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainState().ErrorLogPath = errorLogFile();
        resetPendingHooks();
        resetWindowHelpersState();
    }
    void TearDown() override
    {
        resetPendingHooks();
        resetWindowHelpersState();
    }
    // Where a window of this size in pixels stands once centred on the primary screen.
    static QPoint centredAt(QSize size)
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const TwipsOrigin origin = centeredOrigin(screen.width() * 15.0, screen.height() * 15.0, size.width() * 15.0,
                                                  size.height() * 15.0);
        return screen.topLeft() + QPoint(int(origin.left / 15), int(origin.top / 15));
    }

    testsupport::TempFolders folders;
};

} // namespace

TEST_F(WindowHelpers, CenterFormMovesANormalWindowToTheMiddle)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    CenterForm(&window);
    EXPECT_EQ(window.pos(), centredAt(window.frameGeometry().size()));
    EXPECT_EQ(window.size(), QSize(400, 300));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE(std::abs(window.frameGeometry().center().x() - screen.center().x()), 1);
}

TEST_F(WindowHelpers, CenterFormLetsALargerWindowStartOffTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget window;
    window.resize(screen.width() + 100, screen.height() + 60);
    CenterForm(&window);
    EXPECT_EQ(window.pos(), screen.topLeft() + QPoint(-50, -30));
}

TEST_F(WindowHelpers, CenterFormLeavesMaximisedAndMinimisedWindows)
{
    for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowMinimized}) {
        QWidget window;
        window.resize(400, 300);
        window.move(7, 9);
        window.setWindowState(state);
        CenterForm(&window);
        EXPECT_EQ(window.pos(), QPoint(7, 9)) << state;
    }
}

TEST_F(WindowHelpers, TopMostAndBackWithoutMovingOrHiding)
{
    QWidget window;
    window.setGeometry(100, 80, 300, 200);
    window.show();
    MakeTopMost(&window);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(100, 80, 300, 200));
    MakeNormal(&window);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(100, 80, 300, 200));
    EXPECT_TRUE(testsupport::loggedProcedures().isEmpty());

    QWidget hidden;
    MakeTopMost(&hidden);
    EXPECT_FALSE(hidden.isVisible()) << "a hidden window stays hidden";
}

TEST_F(WindowHelpers, TopMostWithoutAWindowIsLogged)
{
    MakeTopMost(nullptr);
    MakeNormal(nullptr);
    EXPECT_EQ(testsupport::loggedProcedures(), (QStringList{"basMain,MakeTopMost", "basMain,MakeNormal"}));
}

TEST_F(WindowHelpers, ShowCalendarHandsTheBoxToThePicker)
{
    QWidget owner;
    auto* txtDate = new QLineEdit(&owner);
    int made = 0;
    pendingHooks().NewDatePicker = [&](QWidget* parent) {
        ++made;
        auto* picker = new QDialog(parent);
        picker->setObjectName(QStringLiteral("frmCalendar"));
        auto* cmdOK = new QPushButton(QStringLiteral("OK"), picker);
        cmdOK->setObjectName(QStringLiteral("cmdOK"));
        QObject::connect(cmdOK, &QPushButton::clicked, picker, [picker] {
            windowHelpersState().DateTarget->setText(QStringLiteral("3/5/2004"));
            picker->accept();
        });
        return picker;
    };
    tests::Responder responder;
    responder.expectWindow(QStringLiteral("frmCalendar"), [](QDialog& picker) {
        QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });

    ShowCalendar(txtDate);
    EXPECT_EQ(txtDate->text(), "3/5/2004");
    EXPECT_EQ(windowHelpersState().DateTarget, txtDate);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(owner.findChildren<QDialog*>().isEmpty()) << "the picker is made afresh each time";
}

TEST_F(WindowHelpers, ShowCalendarBeforeThePickerExists)
{
    QStringList hookLines;
    setPendingHookLog([&](const QString& line) { hookLines << line; });
    QLineEdit txtDate;
    ShowCalendar(&txtDate);
    EXPECT_EQ(windowHelpersState().DateTarget, &txtDate);
    EXPECT_EQ(hookLines, QStringList{"NewDatePicker: not available yet"});
}

TEST_F(WindowHelpers, ReloadSummaryPanelAsksTheMainWindow)
{
    int reloads = 0;
    pendingHooks().ReloadSummaryPanel = [&] { ++reloads; };
    ReloadSummaryPanel();
    EXPECT_EQ(reloads, 1);
}

TEST_F(WindowHelpers, ValidateFieldsLetsEveryWindowGo)
{
    tests::Responder responder; // any box would fail the test
    QWidget frmSetup;
    frmSetup.setObjectName(QStringLiteral("frmSetup"));
    auto* txtGoal = new QLineEdit(&frmSetup);
    txtGoal->setObjectName(QStringLiteral("txtGoal"));
    for (const char* goal : {"", "0", "-5", "abc", "150"}) {
        txtGoal->setText(QString::fromLatin1(goal));
        EXPECT_TRUE(ValidateFields(&frmSetup)) << goal;
    }
    QWidget other;
    EXPECT_TRUE(ValidateFields(&other));
    EXPECT_TRUE(responder.records().isEmpty());
}
