// The one gate of a screen reader's actions: every kind of action (a button's press, a check box's
// and an option's toggle, a menu item's of the menu bar and of a pop-up menu, a tab's, a combo box's
// press) is refused while a box stands over its window, as a click is; otherwise it runs once the
// reader has its answer, and is judged again when it runs.
#include "platform/input/ReaderGate.h"

#include "platform/AccessibleButton.h"
#include "platform/input/InputHolds.h"
#include "platform/Modal.h"
#include "support/EventBound.h"
#include "support/Responder.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

namespace {

// A combo box that counts the reader's presses that drop its list.
class CountingCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override { ++shown; }
    int shown = 0;
};

QAccessibleInterface* itemNamed(QAccessibleInterface* parent, const QString& name)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (QAccessibleInterface* child = parent->child(i); child && child->text(QAccessible::Name) == name)
            return child;
    }
    return nullptr;
}

// One kind of action: what the reader acts on, the action's name, and how often it took effect.
struct Kind {
    const char* name;
    std::function<QAccessibleInterface*()> target;
    QString action;
    std::function<int()> effects;
};

class ReaderGateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::AccessibleButton::install(); }

    void SetUp() override
    {
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        for (QWidget* control : std::initializer_list<QWidget*>{box, ok, check, never, daily, tabs, combo})
            layout->addWidget(control);
        tabs->addTab(QStringLiteral("Charts 1"));
        tabs->addTab(QStringLiteral("Charts 2"));
        combo->addItems({QStringLiteral("Goal Planner"), QStringLiteral("Body Fat")});
        never->setChecked(true);
        window.setCentralWidget(central);
        profiles = window.menuBar()->addMenu(QStringLiteral("&Profiles"));
        profiles->addAction(QStringLiteral("Bob"), [this] { ++heard["Bob"]; });
        chartMenu = new QMenu(central);
        chartMenu->addAction(QStringLiteral("Properties..."), [this] { ++heard["Properties"]; });
        QObject::connect(ok, &QPushButton::clicked, [this] { ++heard["OK"]; });
        QObject::connect(check, &QCheckBox::clicked, [this] { ++heard["Show Gridlines"]; });
        QObject::connect(daily, &QRadioButton::clicked, [this] { ++heard["Daily"]; });
        QObject::connect(tabs, &QTabBar::currentChanged, [this](int) { ++heard["tab"]; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        QCoreApplication::processEvents();
    }

    static QAccessibleInterface* of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

    // A modal box over the window, shown.
    std::unique_ptr<QDialog> showBox()
    {
        auto over = std::make_unique<QDialog>(&window);
        over->setWindowModality(Qt::ApplicationModal);
        over->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(over.get()));
        return over;
    }

    // Every kind of action the window offers a reader.
    QList<Kind> kinds()
    {
        using A = QAccessibleActionInterface;
        return {
            {"button", [this] { return of(ok); }, A::pressAction(), [this] { return heard["OK"]; }},
            {"check box", [this] { return of(check); }, A::toggleAction(), [this] { return heard["Show Gridlines"]; }},
            {"option", [this] { return of(daily); }, A::toggleAction(), [this] { return heard["Daily"]; }},
            {"menu bar's item", [this] { return itemNamed(of(profiles), QStringLiteral("Bob")); }, A::pressAction(),
             [this] { return heard["Bob"]; }},
            {"pop-up menu's item", [this] { return itemNamed(of(chartMenu), QStringLiteral("Properties...")); },
             A::pressAction(), [this] { return heard["Properties"]; }},
            {"tab", [this] { return of(tabs)->child(tabs->currentIndex() == 0 ? 1 : 0); }, A::pressAction(),
             [this] { return heard["tab"]; }},
            {"combo box", [this] { return of(combo); }, A::pressAction(), [this] { return combo->shown; }},
        };
    }

    QMainWindow window;
    QLineEdit* box = new QLineEdit;
    QPushButton* ok = new QPushButton(QStringLiteral("&OK"));
    QCheckBox* check = new QCheckBox(QStringLiteral("Show &Gridlines"));
    QRadioButton* never = new QRadioButton(QStringLiteral("Never"));
    QRadioButton* daily = new QRadioButton(QStringLiteral("Daily"));
    QTabBar* tabs = new QTabBar;
    CountingCombo* combo = new CountingCombo;
    QMenu* profiles = nullptr;
    QMenu* chartMenu = nullptr;
    QHash<QString, int> heard;
};

} // namespace

TEST_F(ReaderGateTest, EveryKindOfActionRunsOnceTheReaderHasItsAnswer)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        QAccessibleInterface* target = kind.target();
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(platform::readerActionNames(target).contains(kind.action));
        const int before = kind.effects();
        EXPECT_TRUE(platform::runReaderAction(target, kind.action));
        EXPECT_EQ(kind.effects(), before) << "nothing inside the reader's call";
        QCoreApplication::processEvents();
        EXPECT_EQ(kind.effects(), before + 1);
    }
    EXPECT_TRUE(daily->isChecked());
    EXPECT_TRUE(check->isChecked());
}

// A modal box over the window, application modal or over the window alone: no kind reaches it, as
// no click does; the box's own button does.
TEST_F(ReaderGateTest, NoKindOfActionReachesAWindowUnderABox)
{
    for (const Qt::WindowModality modality : {Qt::ApplicationModal, Qt::WindowModal}) {
        SCOPED_TRACE(modality == Qt::ApplicationModal ? "application modal" : "window modal");
        QDialog over(&window);
        over.setWindowModality(modality);
        auto* answer = new QPushButton(QStringLiteral("OK"), &over);
        int answered = 0;
        QObject::connect(answer, &QPushButton::clicked, [&] { ++answered; });
        over.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&over));
        for (const Kind& kind : kinds()) {
            SCOPED_TRACE(kind.name);
            const int before = kind.effects();
            EXPECT_FALSE(platform::runReaderAction(kind.target(), kind.action));
            QCoreApplication::processEvents();
            EXPECT_EQ(kind.effects(), before);
        }
        EXPECT_FALSE(platform::readerReaches(of(box))) << "a text set is refused alike";
        EXPECT_TRUE(platform::runReaderAction(of(answer), QAccessibleActionInterface::pressAction()));
        QCoreApplication::processEvents();
        EXPECT_EQ(answered, 1);
    }
    EXPECT_TRUE(never->isChecked());
    EXPECT_FALSE(check->isChecked());
    EXPECT_TRUE(platform::readerReaches(of(box)));
}

// A box that comes after the reader had its answer and before the action runs takes it, as it
// takes a click; the action is dropped, not kept for later.
TEST_F(ReaderGateTest, TheGateJudgesAgainWhenTheActionRuns)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const int before = kind.effects();
        EXPECT_TRUE(platform::runReaderAction(kind.target(), kind.action));
        {
            const auto over = showBox();
            QCoreApplication::processEvents();
            EXPECT_EQ(kind.effects(), before) << "the box came first";
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(kind.effects(), before) << "dropped, not held until the box goes";
    }
}

// A box over another window leaves this one open to the reader, as to the mouse.
TEST_F(ReaderGateTest, ABoxOverAnotherWindowDoesNotStandInTheWay)
{
    QWidget other;
    other.show();
    QDialog over(&other);
    over.setWindowModality(Qt::WindowModal);
    over.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&over));
    EXPECT_TRUE(platform::runReaderAction(of(ok), QAccessibleActionInterface::pressAction()));
    QCoreApplication::processEvents();
    EXPECT_EQ(heard["OK"], 1);
}

// A closed menu stands in no window: the menu bar, or the control that opens the pop-up menu, is
// what a box stands in front of.
TEST_F(ReaderGateTest, AMenuItemIsJudgedByTheWindowItsMenuBelongsTo)
{
    EXPECT_EQ(platform::readerTarget(itemNamed(of(profiles), QStringLiteral("Bob"))), window.menuBar());
    EXPECT_EQ(platform::readerTarget(itemNamed(of(chartMenu), QStringLiteral("Properties..."))), window.centralWidget());
    QMenu* sub = profiles->addMenu(QStringLiteral("More"));
    sub->addAction(QStringLiteral("Cy"));
    EXPECT_EQ(platform::readerTarget(itemNamed(of(sub), QStringLiteral("Cy"))), window.menuBar());
    EXPECT_EQ(platform::readerTarget(of(tabs)->child(0)), tabs);
}

// A control gone while the reader had its answer is left alone.
TEST_F(ReaderGateTest, AControlGoneBeforeTheActionRunsIsLeftAlone)
{
    QPointer<QPushButton> gone = new QPushButton(QStringLiteral("Gone"), window.centralWidget());
    gone->show();
    int clicks = 0;
    QObject::connect(gone, &QPushButton::clicked, [&] { ++clicks; });
    EXPECT_TRUE(platform::runReaderAction(of(gone), QAccessibleActionInterface::pressAction()));
    delete gone;
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0);
}

// A value the control does not step itself (a scroll bar) is stepped by the reader's Increase and
// Decrease, through the same gate.
TEST_F(ReaderGateTest, AValueIsSteppedThroughTheGate)
{
    auto* bar = new QScrollBar(Qt::Horizontal, window.centralWidget());
    bar->setRange(0, 100);
    bar->show();
    QAccessibleInterface* reader = of(bar);
    ASSERT_TRUE(platform::readerActionNames(reader).contains(QAccessibleActionInterface::increaseAction()));
    EXPECT_TRUE(platform::runReaderAction(reader, QAccessibleActionInterface::increaseAction()));
    QCoreApplication::processEvents();
    EXPECT_GT(bar->value(), 0);
    const int up = bar->value();
    EXPECT_TRUE(platform::runReaderAction(reader, QAccessibleActionInterface::decreaseAction()));
    QCoreApplication::processEvents();
    EXPECT_LT(bar->value(), up);
    EXPECT_FALSE(platform::runReaderAction(reader, QStringLiteral("Jump"))) << "no such action";
}

// The box being left refuses with a box of its own: that box takes the click, as it takes the
// mouse's release, and the button is not pressed (the window would act on the value refused).
TEST_F(ReaderGateTest, APressWhoseWayInBringsABoxDoesNotClick)
{
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Invalid Goal"), platform::Answer::Ok);
    struct Leave : QObject {
        QLineEdit* box;
        explicit Leave(QLineEdit* b) : box(b) { b->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == box && event->type() == QEvent::FocusOut
                && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                platform::Modal::messageBox(QStringLiteral("0 is no goal"), platform::Buttons::Ok,
                                            platform::Icon::Critical, QStringLiteral("Invalid Goal"));
            return false;
        }
    } leave(box);
    EXPECT_TRUE(platform::runReaderAction(of(ok), QAccessibleActionInterface::pressAction()));
    QCoreApplication::processEvents();
    EXPECT_EQ(responder.records().size(), 1);
    EXPECT_EQ(heard["OK"], 0) << "the box took the click";
    box->removeEventFilter(&leave);
    EXPECT_TRUE(platform::runReaderAction(of(ok), QAccessibleActionInterface::pressAction()));
    QCoreApplication::processEvents();
    EXPECT_EQ(heard["OK"], 1) << "a way in without a box clicks";
}

namespace {

// The window system's wait stood in for: each request's fence held until the test lets it pass, as
// the Return typed before the reader's request is handled.
struct HeldFences {
    explicit HeldFences(std::chrono::milliseconds bound = platform::ReaderInputBound)
    {
        platform::setInputFence([this](std::function<void()> drained) { waiting.push_back(std::move(drained)); }, bound);
    }
    ~HeldFences() { platform::setInputFence({}); }
    QList<std::function<void()>> waiting;
};

// A request that counts its runs and whether the last one was let go by its bound.
struct CountedRequest {
    int runs = 0;
    bool late = false;
    void send()
    {
        platform::afterEarlierInput([this] {
            ++runs;
            late = platform::readerRequestsLate();
        });
    }
};

} // namespace

// A Return typed before the reader's text set and press answers the box; the program reads the
// reader's requests first. They wait for it: the text is set and the button pressed, in that order,
// as they would be had the program read the Return first.
TEST_F(ReaderGateTest, ARequestComesAfterTheInputSentBeforeIt)
{
    HeldFences fences;
    const auto over = showBox();
    QStringList order;
    platform::afterEarlierInput([&] {
        order << QStringLiteral("text");
        if (platform::readerReaches(of(box)))
            box->setText(QStringLiteral("abc"));
    });
    platform::afterEarlierInput([&] {
        order << QStringLiteral("press");
        EXPECT_TRUE(platform::runReaderAction(of(ok), QAccessibleActionInterface::pressAction()));
    });
    QCoreApplication::processEvents();
    EXPECT_TRUE(order.isEmpty()) << "judged before the input ahead of it";
    over->hide(); // the Return handled
    ASSERT_EQ(fences.waiting.size(), 2);
    for (const auto& drained : fences.waiting)
        drained();
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (QStringList{QStringLiteral("text"), QStringLiteral("press")}));
    EXPECT_EQ(box->text(), QStringLiteral("abc"));
    EXPECT_EQ(heard["OK"], 1);
}

// The input before a later request includes the input before every earlier one: its fence lets the
// earlier ones run first. A box the input leaves up still refuses them.
TEST_F(ReaderGateTest, ALaterFenceRunsTheEarlierRequestsFirstAndABoxStillUpRefusesThem)
{
    HeldFences fences;
    const auto over = showBox();
    QStringList order;
    for (const char* name : {"first", "second", "third"}) {
        platform::afterEarlierInput([&, name] {
            order << QLatin1String(name);
            EXPECT_FALSE(platform::runReaderAction(of(ok), QAccessibleActionInterface::pressAction()));
        });
    }
    fences.waiting.at(1)();
    EXPECT_EQ(order, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    fences.waiting.at(0)();
    EXPECT_EQ(order.size(), 2) << "run once";
    fences.waiting.at(2)();
    QCoreApplication::processEvents();
    EXPECT_EQ(order.size(), 3);
    EXPECT_EQ(heard["OK"], 0) << "the box the input left up took them";
}

// A window system that never answers holds no reader for ever: past the bound the request runs,
// judged as it stands; the late answer runs nothing twice.
TEST_F(ReaderGateTest, AFenceNeverPassedLetsTheRequestRunAfterItsBound)
{
    HeldFences fences(std::chrono::milliseconds(50));
    CountedRequest request;
    request.send();
    QCoreApplication::processEvents();
    EXPECT_EQ(request.runs, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return request.runs == 1; }, testsupport::EventBoundMs));
    EXPECT_TRUE(request.late) << "let go by its bound, it runs as a late request";
    fences.waiting.at(0)();
    EXPECT_EQ(request.runs, 1);
    EXPECT_FALSE(platform::readerRequestsLate());

    // the window system's answer in time: its own turn
    request.send();
    fences.waiting.at(1)();
    EXPECT_EQ(request.runs, 2);
    EXPECT_FALSE(request.late);
}

// Work that keeps the program away from its events past the bound (the charts painted on a busy
// machine) is not the window system failing to answer: the answer that came meanwhile is taken first,
// and the request runs at its own turn, not before the input ahead of it.
TEST_F(ReaderGateTest, AProgramBusyPastTheBoundTakesTheAnswerThatCameMeanwhileFirst)
{
    HeldFences fences(std::chrono::milliseconds(200));
    CountedRequest request;
    request.send();
    QThread::msleep(600); // busy: no event runs
    ASSERT_EQ(fences.waiting.size(), 1);
    // the answer, come while it was busy; read after the clock, as the window system's events are
    QTimer::singleShot(1, Qt::PreciseTimer, [&] { fences.waiting.at(0)(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return request.runs == 1; }, testsupport::EventBoundMs));
    EXPECT_FALSE(request.late) << "let go by the clock before the answer waiting for it was read";
}

// A program kept busy (a reader asking on and on) may run the bound's timer late: the next request
// that comes judges every request before it whose bound has passed, before it waits itself.
TEST_F(ReaderGateTest, ARequestPastItsBoundRunsWhenTheNextComesThoughItsTimerHasNotRun)
{
    HeldFences fences(std::chrono::milliseconds(0));
    QStringList order;
    platform::afterEarlierInput([&] { order << QStringLiteral("first"); });
    EXPECT_TRUE(order.isEmpty());
    platform::afterEarlierInput([&] { order << QStringLiteral("second"); });
    EXPECT_EQ(order, QStringList{QStringLiteral("first")}) << "judged only when its timer runs";
    for (const auto& drained : fences.waiting)
        drained();
    EXPECT_EQ(order, (QStringList{QStringLiteral("first"), QStringLiteral("second")})) << "each once";
}

// A request stands only on what it was aimed at: not on its window hidden or closed meanwhile (shown
// again later, as a wizard is); run late, past its bound, not past a box that came meanwhile either (at
// its own turn that box came from the input before it, which a click follows too); a box already up
// when it was made and since answered leaves it standing.
TEST_F(ReaderGateTest, ARequestStandsOnlyOnTheWindowAndBoxesItWasAimedAt)
{
    QDialog wizard(&window);
    auto* finish = new QPushButton(QStringLiteral("Finish"), &wizard);
    struct Case {
        const char* name;
        std::function<QAccessibleInterface*()> target;
        std::function<void()> before;
        std::function<void()> meanwhile;
        bool stands;
        bool standsLate;
    };
    std::unique_ptr<QDialog> over;
    tests::Responder responder;
    const auto boxCameAndWent = [&] {
        responder.expectBox(QStringLiteral("Invalid Weight"), platform::Answer::Ok);
        platform::Modal::messageBox(QStringLiteral("Invalid Weight"), platform::Buttons::Ok, platform::Icon::None,
                                    QStringLiteral("Invalid Weight"));
    };
    const QList<Case> cases{
        // stands at its own turn, stands run late past its bound
        {"nothing happened", [&] { return of(finish); }, [] {}, [] {}, true, true},
        {"a box up when made, answered since", [&] { return of(finish); }, [&] { over = showBox(); },
         [&] { over.reset(); }, true, true},
        {"a box came and went", [&] { return of(finish); }, [] {}, boxCameAndWent, true, false},
        {"its window hidden and shown again", [&] { return of(finish); }, [] {},
         [&] { wizard.hide(); wizard.show(); }, false, false},
        {"its window closed", [&] { return of(finish); }, [] {}, [&] { wizard.close(); }, false, false},
        {"no window (the program) and a box came and went", [] { return of(qApp); }, [] {}, boxCameAndWent, true,
         false},
        {"no window (the program), nothing happened", [] { return of(qApp); }, [] {}, [] {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wizard.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
        c.before();
        const platform::ReaderAim aim(c.target());
        c.meanwhile();
        QCoreApplication::processEvents();
        EXPECT_EQ(aim.stands(false), c.stands);
        EXPECT_EQ(aim.stands(true), c.standsLate);
    }
}

// Off X11 there is no stream of input to wait in: the request runs at once.
TEST_F(ReaderGateTest, OffX11ARequestRunsAtOnce)
{
    int runs = 0;
    platform::afterEarlierInput([&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

// A reader's press in a window that is not active (another program's is) does what a click does
// there: the window becomes active, and the box being left hears that the mouse left it, so its
// leave (a correction, a store) runs; then the button is pressed.
TEST_F(ReaderGateTest, APressInAWindowNotActiveLeavesTheBoxAsAClickDoes)
{
    struct Leaves : QObject {
        QList<Qt::FocusReason> reasons;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusOut)
                reasons << static_cast<QFocusEvent*>(event)->reason();
            return false;
        }
    } leaves;
    box->installEventFilter(&leaves);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(window.isActiveWindow());
    leaves.reasons.clear();
    EXPECT_TRUE(platform::runReaderAction(of(ok), QAccessibleActionInterface::pressAction()));
    QCoreApplication::processEvents();
    box->removeEventFilter(&leaves);
    EXPECT_TRUE(window.isActiveWindow());
    EXPECT_EQ(leaves.reasons, QList<Qt::FocusReason>{Qt::MouseFocusReason});
    EXPECT_EQ(heard["OK"], 1);
    EXPECT_EQ(QApplication::focusWidget(), ok);
}

// Long work holds every kind of action as it holds a click: the reader is answered yes, nothing runs
// while the work lets its events run, and once it has ended the action runs once on its target.
TEST_F(ReaderGateTest, LongWorkHoldsEveryKindUntilItEndsThenItRunsOnce)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const int before = kind.effects();
        {
            const platform::LongWorkHold work;
            EXPECT_TRUE(platform::runReaderAction(kind.target(), kind.action));
            for (int paint = 0; paint < 3; ++paint)
                platform::letWorkEventsRun();
            EXPECT_EQ(kind.effects(), before) << "ran inside the work";
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(kind.effects(), before + 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(kind.effects(), before + 1) << "once";
    }
}

// The work's end brings a box (the export's "exported successfully"): what it held is judged under
// that box and dropped, as the click held with it is; nothing runs once the box has gone.
TEST_F(ReaderGateTest, ABoxTheWorkEndsWithRefusesWhatItHeld)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const int before = kind.effects();
        {
            const platform::LongWorkHold work;
            EXPECT_TRUE(platform::runReaderAction(kind.target(), kind.action));
            platform::letWorkEventsRun();
        }
        {
            const auto over = showBox();
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(kind.effects(), before);
    }
}

// A request from the bus waits for the work's end, then again for the input the work held with it
// (a click given before it), so that it comes after that input as it came after it.
TEST_F(ReaderGateTest, ARequestUnderLongWorkComesAfterTheInputHeldWithIt)
{
    HeldFences fences;
    int runs = 0;
    {
        const platform::LongWorkHold work;
        platform::afterEarlierInput([&] { ++runs; });
        ASSERT_EQ(fences.waiting.size(), 1);
        fences.waiting.at(0)(); // the input before it, as far as the work let it run
        platform::letWorkEventsRun();
        EXPECT_EQ(runs, 0) << "ran inside the work";
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "before the input the work held";
    ASSERT_EQ(fences.waiting.size(), 2);
    fences.waiting.at(1)();
    EXPECT_EQ(runs, 1);
    fences.waiting.at(0)();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1) << "once";
}

// A wait the window system answers after long work ended, though the work held input during it (the
// request came under the work, or the work ran while it waited), did not see that input handled: the
// request is taken again behind it, whichever came first.
TEST_F(ReaderGateTest, ARequestWhoseWaitLongWorkCrossedIsTakenAgainAfterIt)
{
    for (const bool cameUnderTheWork : {true, false}) {
        SCOPED_TRACE(cameUnderTheWork ? "came under the work" : "the work ran while it waited");
        HeldFences fences;
        int runs = 0;
        const auto request = [&] { platform::afterEarlierInput([&] { ++runs; }); };
        if (!cameUnderTheWork)
            request();
        {
            const platform::LongWorkHold work;
            if (cameUnderTheWork)
                request();
        }
        ASSERT_EQ(fences.waiting.size(), 1);
        fences.waiting.at(0)(); // answered once the work ended, before the input it held has run
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, 0) << "ran ahead of the input the work held";
        ASSERT_EQ(fences.waiting.size(), 2);
        fences.waiting.at(1)();
        EXPECT_EQ(runs, 1);
    }
}

// The input before a later request includes the input before every earlier one, so its answer is
// theirs too, and they keep their order whichever way it goes: all taken again after long work when
// the later one's turn comes under it; all taken again behind the input the work held when the later
// one's wait crossed the work; all run at once when its wait is clean, an earlier one's crossing or not.
TEST_F(ReaderGateTest, RequestsKeepTheirOrderWhenTheTurnOfALaterOneMeetsLongWork)
{
    enum class Way { TurnUnderTheWork, LaterWaitCrossedTheWork, EarlierWaitCrossedTheWork };
    for (const Way way : {Way::TurnUnderTheWork, Way::LaterWaitCrossedTheWork, Way::EarlierWaitCrossedTheWork}) {
        SCOPED_TRACE(int(way));
        HeldFences fences;
        QStringList order;
        const auto request = [&](const char* name) {
            platform::afterEarlierInput([&order, name] { order << QLatin1String(name); });
        };
        if (way == Way::EarlierWaitCrossedTheWork) {
            request("first");
            { const platform::LongWorkHold work; }
            request("second");
        } else {
            request("first");
            request("second");
        }
        const auto answered = [&] {
            fences.waiting.at(1)(); // the later one's turn first
            fences.waiting.at(0)();
        };
        if (way == Way::TurnUnderTheWork) {
            const platform::LongWorkHold work;
            answered();
        } else {
            if (way == Way::LaterWaitCrossedTheWork) {
                const platform::LongWorkHold work; // run while both waited
            }
            answered(); // once the work has ended
        }
        // taken again: each answered, the later first
        EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 2 || fences.waiting.size() == 4; },
                                    testsupport::EventBoundMs));
        if (fences.waiting.size() == 4) {
            EXPECT_TRUE(order.isEmpty()) << "ran ahead of the input the work held";
            fences.waiting.at(3)();
            fences.waiting.at(2)();
        }
        EXPECT_EQ(order, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    }
}

// A request held by long work keeps its place when the next comes as the work ends and its own input
// is answered before the event loop has run: the held one first, whether its turn or its action met
// the work (the magnified chart before Program Options, both pressed by the reader).
TEST_F(ReaderGateTest, ARequestHeldByLongWorkIsNotOvertakenByOneThatComesAsItEnds)
{
    for (const bool actionMetTheWork : {false, true}) {
        SCOPED_TRACE(actionMetTheWork ? "its action met the work" : "its turn met the work");
        HeldFences fences;
        QStringList order;
        const auto request = [&](const char* name) {
            platform::afterEarlierInput([&order, name] { order << QLatin1String(name); });
        };
        if (actionMetTheWork) // taken before the work, its action posted to run under it
            platform::takeReaderRequest(of(ok), [&](QAccessibleInterface*) { order << QStringLiteral("first"); });
        {
            const platform::LongWorkHold work;
            if (!actionMetTheWork) {
                request("first");
                fences.waiting.at(0)();
            }
            for (int paint = 0; paint < 3; ++paint)
                platform::letWorkEventsRun();
            ASSERT_TRUE(order.isEmpty()) << "ran inside the work";
        }
        request("second"); // the work has just ended; the event loop has not run since
        fences.waiting.last()();
        // every wait answered, in the order asked, until both have run
        int answered = int(fences.waiting.size());
        EXPECT_TRUE(QTest::qWaitFor([&] {
            while (answered < fences.waiting.size())
                fences.waiting.at(answered++)();
            return order.size() == 2;
        }, testsupport::EventBoundMs));
        EXPECT_EQ(order, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    }
}

// A box the work itself shows (a question, an error) is answered by the reader as by the mouse.
TEST_F(ReaderGateTest, ABoxTheWorkShowsIsAnsweredByTheReader)
{
    const platform::LongWorkHold work;
    QDialog over(&window);
    over.setWindowModality(Qt::ApplicationModal);
    auto* answer = new QPushButton(QStringLiteral("OK"), &over);
    int answered = 0;
    QObject::connect(answer, &QPushButton::clicked, [&] { ++answered; });
    over.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&over));
    EXPECT_TRUE(platform::runReaderAction(of(answer), QAccessibleActionInterface::pressAction()));
    QCoreApplication::processEvents();
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(platform::runReaderAction(of(ok), QAccessibleActionInterface::pressAction())) << "the box stands";
}
