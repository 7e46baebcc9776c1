// The keyboard checks on small windows: what they must find, and what they must let pass.
#include "support/KeyboardCheck.h"
#include "support/QStringPrint.h"

#include "platform/DataGrid.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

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

// A control the focus stops at that takes no input (a surface of its own, a scroll area) is no
// stop; a scroll area's own bar the keys move is one.
TEST(TabChainFaults, AStopThatTakesNoInput)
{
    Window w;
    w.add(new QLineEdit);
    auto* surface = w.add(new QWidget);
    surface->setObjectName(QStringLiteral("gphGraph1"));
    surface->setFocusPolicy(Qt::StrongFocus);
    surface->setMinimumSize(40, 40);
    auto* pane = w.add(new QScrollArea);
    pane->setObjectName(QStringLiteral("SSScroll2"));
    auto* content = new QWidget;
    content->setMinimumSize(600, 30);
    pane->setWidget(content);
    pane->setFocusPolicy(Qt::NoFocus);
    pane->horizontalScrollBar()->setFocusPolicy(Qt::TabFocus);
    w.add(new QPushButton(QStringLiteral("&OK")));
    w.main.resize(300, 300);
    w.show();
    ASSERT_TRUE(pane->horizontalScrollBar()->isVisible());
    EXPECT_EQ(tests::tabChainFaults(&w.main),
              QStringList{QStringLiteral("QMainWindow: Tab stops on gphGraph1, which takes no input")});
}

// Every control the focus reaches, by Tab or a click, has a name a reader can say: one with a
// letter or a digit, and more than the unit a caption beside it gives.
TEST(NamelessControls, EveryControlTheFocusReachesHasANameToSay)
{
    const struct {
        const char* name;
        const char* fault; // nullptr: none
    } cases[]{
        {"Previous Chest", nullptr},
        {"Height, Inches", nullptr},
        {"in.", "is named by a unit alone"},
        {"LBS", "is named by a unit alone"},
        {"kg", "is named by a unit alone"},
        {"%", "has no name a reader can say"},
        {"", "has no name a reader can say"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        auto* day = w.add(new QLineEdit);
        day->setAccessibleName(QStringLiteral("Chest"));
        auto* previous = w.add(new QLineEdit(QStringLiteral("41.5")));
        previous->setObjectName(QStringLiteral("txtChest2"));
        previous->setReadOnly(true);
        previous->setFocusPolicy(Qt::ClickFocus); // no Tab stop: a click enters it
        previous->setAccessibleName(QString::fromLatin1(c.name));
        w.show();
        const QString named = c.name[0] ? QStringLiteral(" \"%1\"").arg(QString::fromLatin1(c.name)) : QString();
        EXPECT_EQ(tests::namelessControls(&w.main),
                  c.fault ? QStringList{QStringLiteral("QMainWindow: txtChest2%1 %2").arg(named, QString::fromLatin1(c.fault))}
                          : QStringList());
    }
}

// Takes the name of every control that gains the focus inside the grid: a cell editor a reader
// hears without a name.
class EditorNameTaker : public QObject {
public:
    explicit EditorNameTaker(QWidget* grid) : grid_(grid) { qApp->installEventFilter(this); }
    ~EditorNameTaker() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != grid_ && event->type() == QEvent::FocusIn && grid_->isAncestorOf(w))
            w->setAccessibleName(QString());
        return false;
    }

private:
    QWidget* grid_;
};

// A grid the user types into has its cell editors opened, one of each kind (a cell of one line,
// one of several), and judged as any control the focus reaches; the grid keeps its column.
TEST(NamelessControls, AGridsCellEditorsAreOpenedAndJudged)
{
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "the editors as the grid names them" : "the editors heard without a name");
        Window w;
        auto* grid = w.add(new platform::DataGrid);
        grid->setObjectName(QStringLiteral("grdExercises"));
        grid->setAccessibleName(QStringLiteral("Exercises"));
        grid->columns().assign({platform::GridColumnProps::make(QStringLiteral("Description")),
                                platform::GridColumnProps::make(QStringLiteral("Minutes")),
                                platform::GridColumnProps::make(QStringLiteral("Notes"))});
        grid->column(0).setLocked(true);
        grid->column(2).setFieldLen(-1);
        grid->addItem(QStringLiteral("Walking\t30\tbrisk"));
        w.show();
        grid->setFocus();
        const std::optional<EditorNameTaker> taker = named ? std::nullopt : std::make_optional<EditorNameTaker>(grid);
        const QStringList expected = named ? QStringList()
                                           : QStringList{QStringLiteral("QMainWindow: the cell editor (QLineEdit) of grdExercises "
                                                                        "\"Exercises\" has no name a reader can say"),
                                                         QStringLiteral("QMainWindow: the cell editor (QPlainTextEdit) of grdExercises "
                                                                        "\"Exercises\" has no name a reader can say")};
        EXPECT_EQ(tests::namelessControls(&w.main), expected);
        EXPECT_EQ(grid->col(), 0) << "the grid's column put back";
    }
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

