// A screen reader's press or toggle of a button does what the mouse does: the focus as a click
// takes it (the box being typed in is left), then the click that the window's handlers hear.
#include "platform/AccessibleButton.h"
#include "platform/input/ReaderGate.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

class AccessibleButtonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::AccessibleButton::install(); }

    void SetUp() override
    {
        layout->addWidget(box);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }

    template <class Button>
    Button* add(Button* button)
    {
        layout->addWidget(button);
        return button;
    }

    // The reader's action by name through the reader gate, and what the event loop runs after its
    // answer.
    static void act(QWidget* button, const QString& action)
    {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(reader, nullptr);
        ASSERT_NE(reader->actionInterface(), nullptr);
        ASSERT_TRUE(reader->actionInterface()->actionNames().contains(action)) << qPrintable(action);
        platform::runReaderAction(reader, action);
        QCoreApplication::processEvents();
    }

    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    QLineEdit* box = new QLineEdit;
};

} // namespace

TEST_F(AccessibleButtonTest, ToggleChoosesAnOptionAsAClickDoes)
{
    auto* never = add(new QRadioButton(QStringLiteral("Never")));
    auto* daily = add(new QRadioButton(QStringLiteral("Daily, if I Lose:")));
    never->setChecked(true);
    int clicks = 0;
    QObject::connect(daily, &QRadioButton::clicked, [&] { ++clicks; });
    bool leftFirst = false;
    // heard only while the test runs: the fixture's window hands the focus on as it goes
    const QObject listening;
    QObject::connect(qApp, &QApplication::focusChanged, &listening,
                     [&](QWidget* old, QWidget*) { leftFirst |= old == box && clicks == 0; });
    act(daily, QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(daily->isChecked());
    EXPECT_EQ(clicks, 1) << "the handler of the click runs";
    EXPECT_TRUE(daily->hasFocus());
    EXPECT_TRUE(leftFirst) << "the box is left before the click, as by the mouse";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(daily)->role(), QAccessible::RadioButton);
}

TEST_F(AccessibleButtonTest, ToggleTicksACheckBoxAndPressClicksAButton)
{
    auto* check = add(new QCheckBox(QStringLiteral("Show &Gridlines")));
    auto* ok = add(new QPushButton(QStringLiteral("&OK")));
    QStringList heard;
    QObject::connect(check, &QCheckBox::clicked, [&](bool on) { heard << QStringLiteral("check %1").arg(on); });
    QObject::connect(ok, &QPushButton::clicked, [&] { heard << QStringLiteral("ok"); });
    act(check, QAccessibleActionInterface::toggleAction());
    act(check, QAccessibleActionInterface::toggleAction());
    act(ok, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(heard, (QStringList{QStringLiteral("check 1"), QStringLiteral("check 0"), QStringLiteral("ok")}));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(check);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Show Gridlines"));
    EXPECT_EQ(reader->role(), QAccessible::CheckBox);
    EXPECT_EQ(reader->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::toggleAction()),
              QStringList{QStringLiteral("Alt+G")});
}

// A box that refuses to be left keeps the focus, and the click a mouse would lose does not happen.
TEST_F(AccessibleButtonTest, NoClickWhenTheBoxRefusesToBeLeft)
{
    auto* ok = add(new QPushButton(QStringLiteral("&OK")));
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    const QObject listening;
    QObject::connect(qApp, &QApplication::focusChanged, &listening, [this](QWidget* old, QWidget*) {
        if (old == box)
            box->setFocus();
    });
    act(ok, QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(clicks, 0);
}

TEST_F(AccessibleButtonTest, ADisabledButtonOffersNoAction)
{
    auto* ok = add(new QPushButton(QStringLiteral("&OK")));
    ok->setEnabled(false);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(ok);
    EXPECT_FALSE(reader->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// A box that stands over the window takes the mouse's clicks from it; the reader's press of a button
// under it does nothing either (a second box for one press), and reaches the button again once the
// box is gone. The box's own buttons and a window it opened are pressed as ever.
TEST_F(AccessibleButtonTest, NoClickWhileABoxStandsOverTheWindow)
{
    auto* next = add(new QPushButton(QStringLiteral("&Next >")));
    int clicks = 0;
    QObject::connect(next, &QPushButton::clicked, [&] { ++clicks; });
    for (const Qt::WindowModality modality : {Qt::ApplicationModal, Qt::WindowModal}) {
        SCOPED_TRACE(modality == Qt::ApplicationModal ? "application modal" : "window modal");
        clicks = 0;
        QDialog box(&window);
        box.setWindowModality(modality);
        auto* ok = new QPushButton(QStringLiteral("OK"), &box);
        int okClicks = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QDialog opened(&box);
        opened.setWindowFlag(Qt::Window);
        auto* help = new QPushButton(QStringLiteral("Help"), &opened);
        int helpClicks = 0;
        QObject::connect(help, &QPushButton::clicked, [&] { ++helpClicks; });
        opened.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened));
        act(next, QAccessibleActionInterface::pressAction());
        EXPECT_EQ(clicks, 0) << "under the box";
        act(ok, QAccessibleActionInterface::pressAction());
        EXPECT_EQ(okClicks, 1) << "the box's own button";
        act(help, QAccessibleActionInterface::pressAction());
        EXPECT_EQ(helpClicks, 1) << "a window the box opened";
        opened.hide();
        box.hide();
        act(next, QAccessibleActionInterface::pressAction());
        EXPECT_EQ(clicks, 1) << "the box gone";
    }
}
