#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include "ErrorLogLines.h"
#include "core/PendingHooks.h"
#include "core/WindowHelpers.h"
#include "support/EventBound.h"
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

TEST(ReachableFrame, OnlyATitleBarOffTheAvailableScreenMovesTheFrame)
{
    const QRect screen(0, 0, 1280, 994); // a panel below
    const QRect second(1280, 0, 1024, 768);
    const QList<QRect> areas{screen, second};
    const int bar = 20;
    const struct {
        const char* what;
        QRect stored;
        QRect expected;
    } cases[] = {
        {"fits", {200, 150, 700, 500}, {200, 150, 700, 500}},
        {"at the corner", {0, 0, 635, 473}, {0, 0, 635, 473}},
        {"title bar on, the rest below the edge", {600, 900, 635, 473}, {600, 900, 635, 473}},
        {"on the second screen", {1400, 100, 635, 473}, {1400, 100, 635, 473}},
        {"across both screens", {1000, 100, 635, 473}, {1000, 100, 635, 473}},
        {"above the screen", {200, -150, 635, 473}, {200, 0, 635, 473}},
        {"title bar just under the bottom", {200, 980, 635, 473}, {200, 994 - 473, 635, 473}},
        {"left of the screen", {-300, 100, 635, 473}, {0, 100, 635, 473}},
        {"huge", {66666, 66666, 635, 473}, {1280 - 635, 994 - 473, 635, 473}},
        {"negative", {-6666, -300, 635, 473}, {0, 0, 635, 473}},
        {"on a larger monitor no longer there", {2400, 1100, 800, 600}, {1280 - 800, 994 - 600, 800, 600}},
        {"larger than the screen", {-200, -200, 3000, 2000}, {0, 0, 1280, 994}},
        {"overlapping no screen: onto the first", {1500, 800, 635, 473}, {1280 - 635, 994 - 473, 635, 473}},
        {"title bar below the second screen", {2000, 760, 200, 300}, {2000, 768 - 300, 200, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reachableFrame(c.stored, bar, areas), c.expected) << c.what;
    EXPECT_EQ(reachableFrame(QRect(-500, -500, 10, 10), bar, {}), QRect(-500, -500, 10, 10)) << "no screen";
}

// The frame stands at the stored place once shown, or with its title bar on the screen; the
// inside keeps the stored size where it fits.
TEST_F(WindowHelpers, ARememberedWindowOpensWhereItWasOrOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint fits = area.topLeft() + QPoint(20, 30);
    const struct {
        const char* what;
        QRect stored; // pixels: the frame's corner and the inside's size
        bool keepsPlace;
    } cases[] = {
        {"fits", {fits, QSize(300, 200)}, true},
        {"reaches past the bottom", {fits, QSize(300, area.height())}, true},
        {"huge", {66666, 66666, 300, 200}, false},
        {"above the screen", {fits.x(), -300, 300, 200}, false},
        {"left of the screen", {-5000, fits.y(), 300, 200}, false},
        {"wider than the screen", {fits.x(), fits.y(), area.width() * 2, 200}, false},
    };
    for (const auto& c : cases) {
        QWidget window;
        placeRememberedWindow(&window, c.stored.x() * 15, c.stored.y() * 15, c.stored.width() * 15,
                              c.stored.height() * 15);
        window.show();
        const int bar = window.geometry().top() - window.frameGeometry().top();
        const auto barOnScreen = [&] {
            return area.contains(QRect(window.frameGeometry().topLeft(), QSize(window.frameGeometry().width(), bar)));
        };
        if (c.keepsPlace) {
            QTest::qWait(100);
            EXPECT_EQ(window.frameGeometry().topLeft(), c.stored.topLeft()) << c.what;
            EXPECT_EQ(window.size(), c.stored.size()) << c.what;
        } else {
            EXPECT_TRUE(QTest::qWaitFor(barOnScreen, testsupport::EventBoundMs)) << c.what;
            EXPECT_LE(window.frameGeometry().width(), area.width()) << c.what;
            if (c.stored.width() < area.width()) {
                EXPECT_EQ(window.size(), c.stored.size()) << c.what;
            }
        }
    }
}

TEST_F(WindowHelpers, CenterFormCentresAWindowNotYetShownAtTheSizeItShowsAt)
{
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    for (int i = 0; i < 3; ++i)
        layout->addWidget(new QPushButton(QStringLiteral("A button of some width %1").arg(i)));
    CenterForm(&window);
    window.show();
    // centred by its frame once that is known
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.pos() == centredAt(window.frameGeometry().size()); }, testsupport::EventBoundMs))
        << window.pos().x() << "," << window.pos().y();
}
