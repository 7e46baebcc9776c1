// The keyboard checks on small windows: what they must find, and what they must let pass.
#include "support/KeyboardCheck.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct Window {
    QMainWindow main;
    QWidget* client = new QWidget;
    QVBoxLayout* layout = new QVBoxLayout(client);

    Window() { main.setCentralWidget(client); }

    template <class Control>
    Control* add(Control* control)
    {
        layout->addWidget(control);
        return control;
    }

    void show()
    {
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
};

TEST(AccessKeyClashes, AButtonAndAMenuOfOneLetter)
{
    Window w;
    w.main.menuBar()->addMenu(QStringLiteral("&Tools"))->addAction(QStringLiteral("&Goal Planner..."));
    w.add(new QPushButton(QStringLiteral("    &Tips...")));
    w.add(new QPushButton(QStringLiteral("&OK")));
    w.show();
    EXPECT_EQ(tests::accessKeyClashes(&w.main),
              QStringList{QStringLiteral("QMainWindow: Alt+T is held by menu Tools, button Tips...")});
}

// Qt takes a key for every title of a menu bar, shown or not.
TEST(AccessKeyClashes, AHiddenMenuTitleHoldsItsKey)
{
    Window w;
    w.main.menuBar()->addMenu(QStringLiteral("&Profiles"));
    w.main.menuBar()->addMenu(QStringLiteral("&PopupMenu1"))->menuAction()->setVisible(false);
    w.show();
    EXPECT_EQ(tests::accessKeyClashes(&w.main).size(), 1);
}

TEST(AccessKeyClashes, TwoItemsOfOneMenu)
{
    Window w;
    QMenu* tools = w.main.menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addAction(QStringLiteral("&Goal Planner..."));
    tools->addAction(QStringLiteral("&Grow..."));
    tools->addAction(QStringLiteral("&Hidden"))->setVisible(false);
    tools->addAction(QStringLiteral("&Help"));
    w.show();
    EXPECT_EQ(tests::accessKeyClashes(&w.main),
              QStringList{QStringLiteral("QMainWindow > menu Tools: Alt+G is held by item Goal Planner..., item Grow...")});
}

TEST(AccessKeyClashes, NoneWhereEachLetterIsHeldOnce)
{
    Window w;
    w.main.menuBar()->addMenu(QStringLiteral("&Tools"));
    w.add(new QPushButton(QStringLiteral("T&ips...")));
    w.add(new QPushButton(QStringLiteral("Save && &Close")));
    w.add(new QPushButton(QStringLiteral("&Close")))->hide();
    w.show();
    EXPECT_EQ(tests::accessKeyClashes(&w.main), QStringList());
    EXPECT_EQ(tests::accessKeysOf(&w.main).size(), 3);
}

TEST(TabChainFaults, EveryControlReachedBothWays)
{
    Window w;
    w.add(new QLineEdit);
    w.add(new QPushButton(QStringLiteral("&OK")));
    w.add(new QPushButton(QStringLiteral("&Cancel")));
    w.show();
    EXPECT_EQ(tests::tabChainFaults(&w.main), QStringList());
}

TEST(TabChainFaults, AButtonOutOfTheTabOrder)
{
    Window w;
    w.add(new QLineEdit);
    auto* picture = w.add(new QPushButton(QStringLiteral("&Picture")));
    picture->setObjectName(QStringLiteral("cmdPicture"));
    picture->setFocusPolicy(Qt::ClickFocus);
    w.add(new QPushButton(QStringLiteral("&OK")));
    w.show();
    EXPECT_EQ(tests::tabChainFaults(&w.main),
              QStringList{QStringLiteral("QMainWindow: cmdPicture \"Picture\" is not reached by Tab")});
}

TEST(TabChainFaults, AStopNoOneSees)
{
    Window w;
    w.add(new QLineEdit);
    auto* tiny = new QPushButton(w.client);
    tiny->setObjectName(QStringLiteral("cmdTemp"));
    tiny->setGeometry(0, 0, 1, 1);
    w.add(new QPushButton(QStringLiteral("&OK")));
    w.show();
    EXPECT_EQ(tests::tabChainFaults(&w.main),
              QStringList{QStringLiteral("QMainWindow: Tab stops on cmdTemp, which is out of sight")});
}

// A box whose leave sends the focus on to another control, from inside the move Tab makes.
class SendsFocusOnLeaving : public QLineEdit {
public:
    QWidget* onward = nullptr;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (onward && event->reason() == Qt::TabFocusReason)
            onward->setFocus(Qt::OtherFocusReason);
    }
};

TEST(TabChainFaults, ALeaveThatSendsTheFocusOn)
{
    Window w;
    auto* date = w.add(new SendsFocusOnLeaving);
    date->setObjectName(QStringLiteral("txtDate"));
    w.add(new QPushButton(QStringLiteral("&Pick")))->setObjectName(QStringLiteral("cmdDate"));
    auto* chest = w.add(new QLineEdit);
    chest->setObjectName(QStringLiteral("txtChest1"));
    date->onward = chest;
    w.show();
    chest->setFocus();
    const QStringList faults = tests::tabChainFaults(&w.main);
    EXPECT_TRUE(faults.contains(QStringLiteral(
        "QMainWindow: Tab from txtDate: a reader is told cmdDate \"Pick\" while the keys go to txtChest1")))
        << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults.contains(QStringLiteral("QMainWindow: cmdDate \"Pick\" is not reached by Tab")))
        << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace

