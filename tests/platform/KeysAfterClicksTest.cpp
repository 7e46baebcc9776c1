#include "platform/input/KeysAfterClicks.h"

#include "platform/input/InputFence.h"
#include "platform/XcbAtom.h"

#include "support/EventBound.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <xcb/xproto.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// What a busy program reads when the window manager still holds a click: the keys typed after the
// click first, sent by the X server with the button down (its state bit), then the click itself.

namespace {

// The X server's state bit of the first mouse button, as it sends it with a key.
constexpr quint32 ButtonOneDown = 0x100;

class KeysAfterClicksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        filter = platform::keepKeysAfterClicks(*qApp);
        left->setGeometry(10, 10, 120, 24);
        clicked->setGeometry(10, 50, 120, 24);
        moves->setGeometry(10, 90, 120, 24);
        left->setText(QStringLiteral("185.25"));
        window.resize(300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        left->setFocus();
        left->selectAll();
    }
    void TearDown() override { delete filter; }

    // The X server's clock: each key and click takes the next moment when made, and a click the
    // window manager holds reaches the program later with the moment it was made.
    int made() { return now += 10; }

    // A key as the X server sends it to the window that has the focus, with the button down or up.
    void key(Qt::Key code, const QString& text, bool buttonDown, QWidget* to = nullptr)
    {
        const int at = made();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, code, Qt::NoModifier, 0, 0, buttonDown ? ButtonOneDown : 0, text);
            event.setTimestamp(at);
            QCoreApplication::sendEvent((to ? to : &window)->windowHandle(), &event);
        }
    }
    // Digits and the point, whose keys are their characters.
    void type(const QString& text, bool buttonDown, QWidget* to = nullptr)
    {
        for (const QChar c : text)
            key(Qt::Key(c.unicode()), c, buttonDown, to);
    }
    // A click as the window system gives it: to the window, which passes it to the control there.
    // madeAt: the moment it was made, if before it reaches the program.
    void click(QWidget* control, QPoint at = {}, int madeAt = 0)
    {
        const QPoint point = control->mapTo(control->window(), at.isNull() ? control->rect().center() : at);
        // the test's clicks take their moment from QTest's clock, one step on
        QTest::lastMouseTimestamp = (madeAt ? madeAt : made()) - 1;
        QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, {}, point, 1);
    }
    // The deliveries the event loop was given have run, with the rounds they wait for.
    static void settle()
    {
        for (int round = 0; round <= platform::InputDrainRounds + 1; ++round)
            QCoreApplication::sendPostedEvents();
    }

    // The keys ask a window system the test plays: the window manager holds the clicks while
    // serverDown, and the events queued before a fence count as handled once the test runs it.
    void holdClicksInTest()
    {
        delete filter;
        filter = platform::keepKeysAfterClicks(
            *qApp, {[this] { return serverDown; }, [this](std::function<void()> drained) {
                        fences.push_back(std::move(drained));
                        return true;
                    }});
    }
    void runFences()
    {
        std::vector<std::function<void()>> now;
        now.swap(fences);
        for (const auto& drained : now)
            drained();
        settle();
    }

    // A box of another window, shown.
    QLineEdit* showOtherWindowsBox()
    {
        auto* box = new QLineEdit(&otherWindow);
        otherWindow.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&otherWindow));
        return box;
    }
    // A third box in the window, right of the first.
    QLineEdit* addThirdBox()
    {
        auto* box = new QLineEdit(&window);
        box->setGeometry(150, 10, 120, 24);
        box->show();
        return box;
    }

    QObject* filter = nullptr;
    int now = 1000;
    bool serverDown = false;
    std::vector<std::function<void()>> fences;
    QWidget window;
    QLineEdit* left = new QLineEdit(&window);
    QLineEdit* clicked = new QLineEdit(&window);
    QPushButton* moves = new QPushButton(QStringLiteral("Next"), &window);
    QWidget otherWindow;
};

} // namespace

// Each door a click opens: the box clicked, a button whose click puts the focus in another box,
// and a box of another window. The first keys come before the click, the rest after it.
TEST_F(KeysAfterClicksTest, KeysSentBeforeTheClickGoWhereTheClickPutsTheFocus)
{
    QLineEdit* otherBox = showOtherWindowsBox();
    QObject::connect(moves, &QPushButton::clicked, clicked, [this] { clicked->setFocus(Qt::OtherFocusReason); });
    struct Door {
        const char* name;
        QWidget* click;
        QLineEdit* box;
    };
    for (const Door& door : {Door{"a box", clicked, clicked}, Door{"a button that moves the focus", moves, clicked},
                             Door{"a box of another window", otherBox, otherBox}}) {
        left->setText(QStringLiteral("185.25"));
        left->selectAll();
        clicked->clear();
        otherBox->clear();
        const int pressed = made();
        type(QStringLiteral("15"), true);
        click(door.click, {}, pressed);
        type(QStringLiteral("0.5"), false, door.box->window());
        settle();
        EXPECT_EQ(door.box->text(), QStringLiteral("150.5")) << door.name;
        EXPECT_EQ(left->text(), QStringLiteral("185.25")) << door.name << ": the box left";
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        left->setFocus();
    }
}

// A click the window manager keeps (on another program, on a frame): the keys go where the focus
// is, in order, at the next key sent with the button up, or once the button is found up.
TEST_F(KeysAfterClicksTest, KeysOfAClickThatNeverComesGoWhereTheFocusIs)
{
    type(QStringLiteral("15"), true);
    type(QStringLiteral("0"), false);
    settle();
    EXPECT_EQ(left->text(), QStringLiteral("150"));

    left->selectAll();
    type(QStringLiteral("16"), true);
    settle();
    EXPECT_EQ(left->text(), QStringLiteral("150")) << "the keys wait while the button is down";
    EXPECT_TRUE(QTest::qWaitFor([this] { return left->text() == QStringLiteral("16"); }, testsupport::EventBoundMs))
        << left->text().toStdString();
}

// A key of those that waited opens a box: the keys after it go on while the box is open, into
// it, as they would have, instead of waiting behind the box for its end.
TEST_F(KeysAfterClicksTest, AKeyThatOpensABoxLeavesTheNextKeysToTheBox)
{
    QString typedInBox;
    QObject::connect(moves, &QPushButton::clicked, &window, [&] {
        QDialog box(&window);
        auto* entry = new QLineEdit(&box);
        QObject::connect(entry, &QLineEdit::textChanged, &box, [&](const QString& text) {
            typedInBox = text;
            box.reject();
        });
        entry->setFocus();
        // a box the keys never reach ends the case instead of the run
        QTimer::singleShot(testsupport::EventBoundMs, &box, &QDialog::reject);
        box.exec();
    });
    moves->setFocus();
    const int pressed = made();
    key(Qt::Key_Space, QStringLiteral(" "), true);
    type(QStringLiteral("7"), true);
    // a click on the window's bare background: the focus stays on the button
    click(&window, QPoint(250, 180), pressed);
    settle();
    EXPECT_EQ(typedInBox, QStringLiteral("7")) << "the key after the one that opened the box";
}

// Several clicks the window manager holds, the keys typed after the last one: the program reads the
// keys, then the clicks one by one. The keys go to where the last click put the focus, once the
// server has the buttons up and the events it sent before have been handled; every other box
// keeps its text. Clicks on boxes of the window, on a box of another window, and last on a button
// that moves the focus.
TEST_F(KeysAfterClicksTest, KeysFollowTheLastOfSeveralHeldClicks)
{
    holdClicksInTest();
    QLineEdit* otherBox = showOtherWindowsBox();
    QLineEdit* third = addThirdBox();
    QObject::connect(moves, &QPushButton::clicked, clicked, [this] { clicked->setFocus(Qt::OtherFocusReason); });
    struct Case {
        const char* name;
        std::vector<QWidget*> clicks;
        QLineEdit* box;
    };
    const std::vector<Case> cases{
        {"one box", {clicked}, clicked},
        {"two boxes", {third, clicked}, clicked},
        {"a box of another window, then a box", {otherBox, third}, third},
        {"three boxes over two windows", {clicked, otherBox, third}, third},
        {"two boxes, then a button that moves the focus", {third, otherBox, moves}, clicked},
    };
    for (const Case& c : cases) {
        const std::vector<QLineEdit*> boxes{left, clicked, third, otherBox};
        // a click places the caret: the boxes clicked start empty, the one left holds its weight
        for (QLineEdit* box : boxes)
            box->setText(box == left ? QStringLiteral("185.25") : QString());
        const auto before = [&](QLineEdit* box) { return box == left ? QStringLiteral("185.25") : QString(); };
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        left->setFocus();
        left->selectAll();
        serverDown = true;
        std::vector<int> madeAt;
        for (std::size_t k = 0; k < c.clicks.size(); ++k)
            madeAt.push_back(made());
        type(QStringLiteral("150.5"), true);
        for (std::size_t k = 0; k < c.clicks.size(); ++k) {
            QWidget* target = c.clicks[k];
            // the server lets the buttons go with the last click's release
            serverDown = target != c.clicks.back();
            click(target, {}, madeAt[k]);
            settle();
            for (QLineEdit* box : boxes)
                EXPECT_EQ(box->text(), before(box)) << c.name << ": keys gone before the fence";
        }
        bool noneWaits = false;
        platform::afterKeysWaiting([&] { noneWaits = true; });
        EXPECT_FALSE(noneWaits) << c.name;
        runFences();
        for (QLineEdit* box : boxes)
            EXPECT_EQ(box->text(), box == c.box ? QStringLiteral("150.5") : before(box)) << c.name;
        EXPECT_TRUE(noneWaits) << c.name;
    }
}

// A key sent with a button down after the server had the buttons up belongs to a click sent after
// the fence was asked: it waits for that click, while the keys before it go to the one before.
TEST_F(KeysAfterClicksTest, KeysOfALaterClickWaitForItsFence)
{
    holdClicksInTest();
    clicked->clear();
    moves->setFocusPolicy(Qt::NoFocus);
    QLineEdit* third = addThirdBox();
    const int clickedAt = made();
    type(QStringLiteral("15"), true);
    click(clicked, {}, clickedAt);
    ASSERT_EQ(fences.size(), 1U);
    const int later = made();
    type(QStringLiteral("0"), true);
    std::vector<std::function<void()>> first;
    first.swap(fences);
    serverDown = true;
    first.front()();
    settle();
    EXPECT_EQ(clicked->text(), QStringLiteral("15"));
    serverDown = false;
    click(third, {}, later);
    runFences();
    EXPECT_EQ(clicked->text(), QStringLiteral("15"));
    EXPECT_EQ(third->text(), QStringLiteral("0"));
}

// Clicks the window manager holds with keys typed between them: the program reads all the keys
// first, then the clicks one by one, each with the moment it was made. The keys go where the last
// click made before them put the focus, and a click made after them acts once they have gone.
TEST_F(KeysAfterClicksTest, AClickMadeAfterTheKeysActsAfterThem)
{
    holdClicksInTest();
    QLineEdit* otherBox = showOtherWindowsBox();
    QLineEdit* third = addThirdBox();
    QObject::connect(moves, &QPushButton::clicked, clicked, [this] { clicked->setFocus(Qt::OtherFocusReason); });
    // a click made, then what is typed before the next one
    struct Step {
        QWidget* click;
        QString typed;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        QLineEdit* focusAfter;
    };
    const std::vector<Case> cases{
        {"a box, the keys, a box", {{third, "150.5"}, {clicked, ""}}, clicked},
        {"a box, the keys, a box of another window", {{clicked, "150.5"}, {otherBox, ""}}, otherBox},
        {"a box, the keys, a button that moves the focus", {{third, "150.5"}, {moves, ""}}, clicked},
        {"keys on both sides of a click", {{third, "150"}, {clicked, ".5"}}, clicked},
        {"two boxes, the keys, two boxes", {{otherBox, ""}, {third, "150.5"}, {otherBox, ""}, {clicked, ""}}, clicked},
    };
    const std::vector<QLineEdit*> boxes{left, clicked, third, otherBox};
    for (const auto& [box, name] :
         {std::pair{left, "left"}, {clicked, "clicked"}, {third, "third"}, {otherBox, "other"}})
        box->setObjectName(QLatin1String(name));
    for (const Case& c : cases) {
        for (QLineEdit* box : boxes)
            box->setText(box == left ? QStringLiteral("185.25") : QString());
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        left->setFocus();
        left->selectAll();
        serverDown = true;
        std::vector<int> madeAt;
        for (const Step& step : c.steps) {
            madeAt.push_back(made());
            type(step.typed, true);
        }
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            serverDown = k + 1 < c.steps.size();
            click(c.steps[k].click, {}, madeAt[k]);
            settle();
        }
        runFences();
        // each box holds the keys typed after the click on it, every other its own text
        std::map<QLineEdit*, QString> typedInto;
        for (const Step& step : c.steps) {
            if (!step.typed.isEmpty())
                typedInto[qobject_cast<QLineEdit*>(step.click)] = step.typed;
        }
        for (QLineEdit* box : boxes) {
            const QString own = box == left ? QStringLiteral("185.25") : QString();
            EXPECT_EQ(box->text(), typedInto.count(box) ? typedInto[box] : own)
                << c.name << ": " << box->objectName().toStdString();
        }
        EXPECT_EQ(c.focusAfter->window()->focusWidget(), c.focusAfter) << c.name << ": the last click's focus";
    }
}

// A held key opens a box, and a click made after it on the window behind reaches the program
// first: the box refuses the click, as it would have in the click's turn, and it never runs later.
TEST_F(KeysAfterClicksTest, AClickMadeAfterAKeyThatOpensABoxMeetsTheBox)
{
    holdClicksInTest();
    bool boxShown = false;
    QObject::connect(moves, &QPushButton::clicked, &window, [&] {
        boxShown = true;
        QDialog box(&window);
        // closed once the input that waited has gone, or at the bound
        QTimer::singleShot(0, &box, [&box] { platform::afterKeysWaiting([&box] { box.reject(); }); });
        QTimer::singleShot(testsupport::EventBoundMs, &box, &QDialog::reject);
        box.exec();
    });
    moves->setFocus();
    const int bare = made();
    key(Qt::Key_Space, QStringLiteral(" "), true);
    const int later = made();
    // a click on the window's bare background, then one on the box left
    click(&window, QPoint(250, 180), bare);
    click(left, {}, later);
    runFences();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return boxShown && !QApplication::activeModalWidget(); }, testsupport::EventBoundMs));
    settle();
    EXPECT_EQ(window.focusWidget(), moves) << "the click the box refused gave the focus";
    EXPECT_EQ(left->text(), QStringLiteral("185.25"));
}

// A key the X server sent to a window the program has closed since (a progress window that had the
// focus when a click was made elsewhere, a box the key before it answered) is handed to the window
// with the focus, where one made with a click's button down follows the click; Qt would drop it.
TEST_F(KeysAfterClicksTest, AKeyAfterAClickForAClosedWindowGoesToAWindowStillThere)
{
    otherWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&otherWindow));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const xcb_window_t focused = xcb_window_t(window.windowHandle()->winId());
    const xcb_window_t other = xcb_window_t(otherWindow.windowHandle()->winId());
    xcb_window_t closed = 0;
    {
        QWidget progress;
        progress.show();
        closed = xcb_window_t(progress.winId());
    }
    struct Case {
        const char* name;
        uint8_t type;
        quint32 state;
        xcb_window_t sentTo;
        xcb_window_t handedTo;
    };
    const Case cases[] = {
        {"press, button down, window closed", XCB_KEY_PRESS, ButtonOneDown, closed, focused},
        {"release, button down, window closed", XCB_KEY_RELEASE, ButtonOneDown, closed, focused},
        {"press, buttons up, window closed", XCB_KEY_PRESS, 0, closed, focused},
        {"press, button down, another window still there", XCB_KEY_PRESS, ButtonOneDown, other, other},
    };
    for (const Case& c : cases) {
        xcb_key_press_event_t key{};
        key.response_type = c.type;
        key.state = uint16_t(c.state);
        key.event = c.sentTo;
        QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"), &key,
                                                                nullptr);
        EXPECT_EQ(key.event, c.handedTo) << c.name;
    }
}

namespace {

// A listening reader's registry as Qt's bridge meets it: the bridge takes every key the program is
// given (its filter installed after the program's, so run first), asks the registry, and posts a
// copy to the window it was sent to with the answer. The registry answers one connection in order,
// the program's own questions among the keys'.
class LateRegistry : public QObject {
public:
    bool ask(std::function<void()> answered)
    {
        questions.push_back({std::move(answered), false});
        return true;
    }
    // The next keys asked about are a reader's own: the registry answers that it keeps them.
    void keepNext(int keys) { kept = keys; }
    void answerAll()
    {
        while (!questions.empty()) {
            const std::function<void()> answer = std::move(questions.front().answer);
            questions.pop_front();
            answer();
        }
    }
    // The bridge hands on every key it asked about, past its own bound, the program's questions
    // not yet answered.
    void handOnKeys()
    {
        for (const Question& question : questions) {
            if (question.key)
                question.answer();
        }
        std::erase_if(questions, [](const Question& question) { return question.key; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!event->spontaneous() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        std::shared_ptr<QEvent> copy(event->clone());
        const bool keptByReader = kept > 0;
        kept -= keptByReader ? 1 : 0;
        questions.push_back({[target = QPointer<QObject>(watched), copy, keptByReader] {
                                 if (target && !keptByReader)
                                     QCoreApplication::postEvent(target, copy->clone());
                             },
                             true});
        return true;
    }

private:
    struct Question {
        std::function<void()> answer;
        bool key;
    };
    std::deque<Question> questions;
    int kept = 0;
};

class ReaderKeysBeforeClicksTest : public KeysAfterClicksTest {
protected:
    void SetUp() override
    {
        KeysAfterClicksTest::SetUp();
        delete filter;
        filter = platform::keepKeysAfterClicks(
            *qApp, {[] { return false; }, [](const std::function<void()>&) { return false; },
                    [this](std::function<void()> answered) {
                        return listening && registry.ask(std::move(answered));
                    }});
        qApp->installEventFilter(&registry);
    }
    // No reader listens: the bridge holds no key, and the registry is not asked.
    void noReader()
    {
        listening = false;
        qApp->removeEventFilter(&registry);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&registry);
        KeysAfterClicksTest::TearDown();
    }

    // Keys as the X server gives them: seen by the program's native filters, then sent to the window.
    void typeGiven(const QString& text, QWidget* to)
    {
        for (const QChar c : text) {
            for (const auto kind : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
                xcb_key_press_event_t x{};
                x.response_type = uint8_t(kind);
                QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &x, nullptr);
                QTest::sendKeyEvent(kind == XCB_KEY_PRESS ? QTest::Press : QTest::Release, to->windowHandle(),
                                    Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
            }
        }
    }
    void answered()
    {
        registry.answerAll();
        auto none = std::make_shared<bool>(false);
        platform::afterKeysWaiting([none] { *none = true; });
        ASSERT_TRUE(QTest::qWaitFor([none] { return *none; }, testsupport::EventBoundMs));
        settle();
    }

    LateRegistry registry;
    bool listening = true;
};

} // namespace

// Keys typed into a box, then a click, while the registry has not answered: the keys reach the box
// they were typed into before the click acts, the keys after the click its box. Each door a click
// opens: a box, a button whose click reads the box typed into, a box of another window.
TEST_F(ReaderKeysBeforeClicksTest, AClickWaitsForTheKeysTheRegistryHolds)
{
    QLineEdit* otherBox = showOtherWindowsBox();
    QString readByButton;
    QObject::connect(moves, &QPushButton::clicked, left, [this, &readByButton] {
        readByButton = left->text();
        clicked->setFocus(Qt::OtherFocusReason);
    });
    struct Case {
        const char* name;
        QString before;
        QWidget* click;
        QString after;
        QLineEdit* box; // where the keys after the click go
    };
    for (const Case& c : {Case{"a box", "150.5", clicked, "", clicked},
                          Case{"a box, keys after it", "150", clicked, ".5", clicked},
                          Case{"a button that reads the box", "151.5", moves, "2", clicked},
                          Case{"a box of another window", "152.5", otherBox, "7", otherBox}}) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        left->setText(QStringLiteral("185.25"));
        left->setFocus();
        left->selectAll();
        clicked->clear();
        otherBox->clear();
        readByButton.clear();
        typeGiven(c.before, &window);
        click(c.click);
        typeGiven(c.after, c.box->window());
        answered();
        EXPECT_EQ(left->text(), c.before) << c.name << ": the box typed into";
        EXPECT_EQ(c.box->text(), c.after) << c.name << ": the box clicked";
        EXPECT_EQ(c.box->window()->focusWidget(), c.box) << c.name << ": the click's focus";
        if (c.click == moves) {
            EXPECT_EQ(readByButton, c.before) << c.name << ": what the button read";
        }
    }
}

// Where no reader's bus is reached, a click after keys acts at once, as it always did.
TEST_F(ReaderKeysBeforeClicksTest, WithoutAReaderAClickIsNotHeld)
{
    noReader();
    typeGiven(QStringLiteral("150"), &window);
    EXPECT_EQ(left->text(), QStringLiteral("150"));
    click(clicked);
    EXPECT_EQ(clicked->window()->focusWidget(), clicked);
    typeGiven(QStringLiteral("2"), &window);
    EXPECT_EQ(clicked->text(), QStringLiteral("2"));
}

// A key a reader keeps for itself never reaches a window: the click after it waits only for the
// registry's answer, and the clicks after that are not held for it.
TEST_F(ReaderKeysBeforeClicksTest, AKeyAReaderKeepsHoldsTheClickOnlyUntilTheAnswer)
{
    registry.keepNext(2); // a press and its release
    typeGiven(QStringLiteral("1"), &window);
    click(clicked);
    EXPECT_EQ(window.focusWidget(), left) << "the click acted before the registry answered";
    answered();
    EXPECT_EQ(window.focusWidget(), clicked);
    EXPECT_EQ(left->text(), QStringLiteral("185.25"));
    click(left);
    EXPECT_EQ(window.focusWidget(), left) << "a click after the answer was held";
}

// A drag and a double click after keys the registry holds act after them, each of their events in
// its order: the drag selects what it went over, the double click a word.
TEST_F(ReaderKeysBeforeClicksTest, ADragAndADoubleClickWaitInTheirOrder)
{
    QWindow* handle = window.windowHandle();
    const auto at = [this](int x) { return clicked->mapTo(&window, QPoint(x, clicked->height() / 2)); };
    clicked->setText(QStringLiteral("one two"));
    typeGiven(QStringLiteral("150"), &window);
    QTest::mousePress(handle, Qt::LeftButton, {}, at(1));
    QTest::mouseMove(handle, at(clicked->width() - 2));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at(clicked->width() - 2));
    EXPECT_EQ(window.focusWidget(), left) << "the drag acted before the registry answered";
    answered();
    EXPECT_EQ(left->text(), QStringLiteral("150"));
    EXPECT_EQ(clicked->selectedText(), QStringLiteral("one two")) << "what the drag went over";

    left->setFocus();
    typeGiven(QStringLiteral("7"), &window);
    const int two = clicked->width() - 6;
    QTest::mouseDClick(handle, Qt::LeftButton, {}, at(two));
    answered();
    EXPECT_EQ(left->text(), QStringLiteral("1507"));
    EXPECT_EQ(clicked->selectedText(), QStringLiteral("two")) << "the word double-clicked";
}

// The bridge hands on the keys typed after a click before the registry answers the program's
// question (its own bound is shorter): they wait behind the click all the same.
TEST_F(ReaderKeysBeforeClicksTest, KeysHandedOnEarlyAfterAClickWaitBehindIt)
{
    typeGiven(QStringLiteral("150"), &window);
    click(clicked);
    typeGiven(QStringLiteral(".5"), &window);
    registry.handOnKeys();
    settle();
    EXPECT_EQ(left->text(), QStringLiteral("150"));
    EXPECT_EQ(clicked->text(), QString()) << "keys typed after the click went ahead of it";
    answered();
    EXPECT_EQ(left->text(), QStringLiteral("150"));
    EXPECT_EQ(clicked->text(), QStringLiteral(".5"));
    EXPECT_EQ(window.focusWidget(), clicked);
}

// A key the X server sent to a window the program has closed since (a box the key before it
// answered), read with no button down: it reaches the window with the focus and is counted once, so
// the click after it, once the registry has handed the key on, waits for nothing.
TEST_F(ReaderKeysBeforeClicksTest, AKeyForAClosedWindowReachesTheFocusAndHoldsNoClickAfterIt)
{
    xcb_window_t closed = 0;
    {
        QWidget box;
        box.show();
        closed = xcb_window_t(box.winId());
    }
    for (const auto kind : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
        xcb_key_press_event_t x{};
        x.response_type = uint8_t(kind);
        x.event = closed;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &x, nullptr);
        // Qt gives a key to a window of its own only
        if (QWindow* aimed = platform::windowWithXid(x.event))
            QTest::sendKeyEvent(kind == XCB_KEY_PRESS ? QTest::Press : QTest::Release, aimed, Qt::Key_5,
                                QStringLiteral("5"), Qt::NoModifier);
    }
    registry.handOnKeys();
    settle();
    EXPECT_EQ(left->text(), QStringLiteral("5")) << "the key was lost";
    click(clicked);
    EXPECT_EQ(window.focusWidget(), clicked) << "the click waited for a key that will not come";
}
