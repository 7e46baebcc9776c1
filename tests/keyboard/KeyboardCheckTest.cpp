// The keyboard checks on small windows: what they must find, and what they must let pass.
#include "support/KeyboardCheck.h"
#include "support/QStringPrint.h"

#include "platform/DataGrid.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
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

// A box disabled until its option is chosen is read as it stands, and the focus reaches it once the
// option is: it is judged as an enabled one.
TEST(NamelessControls, ABoxDisabledForNowIsJudgedToo)
{
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named" : "without a name");
        Window w;
        w.add(new QRadioButton(QStringLiteral("Use Another Age:")));
        auto* age = w.add(new QLineEdit);
        age->setObjectName(QStringLiteral("txtBMRAge"));
        age->setEnabled(false);
        if (named)
            age->setAccessibleName(QStringLiteral("Use Another Age:"));
        w.show();
        EXPECT_EQ(tests::namelessControls(&w.main),
                  named ? QStringList()
                        : QStringList{QStringLiteral("QMainWindow: txtBMRAge has no name a reader can say")});
    }
}

// Where the keys are as a window opens: on a control to use that a reader names, or nowhere in a
// window with nothing to use; a button that only parks the focus out of sight, a nameless one and
// none at all are faults.
TEST(OpeningFocusFaults, TheKeysStartOnAControlToUse)
{
    enum class Focus { Ok, Parking, Nameless, Nothing };
    const struct {
        const char* what;
        Focus focus;
        bool controls;
        const char* fault; // nullptr: none
    } cases[]{
        {"on OK", Focus::Ok, true, nullptr},
        {"on a button out of sight", Focus::Parking, true, "opens with the keys on SSCommand1, which no one sees"},
        {"on a button without a name", Focus::Nameless, true, "opens with the keys on cmdPicture \"...\", which has no name a reader can say"},
        {"on nothing", Focus::Nothing, true, "opens with the keys on nothing"},
        {"on a button out of sight, nothing else to use", Focus::Parking, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        auto* parking = new QPushButton(w.client);
        parking->setObjectName(QStringLiteral("SSCommand1"));
        parking->setGeometry(0, 0, 1, 1);
        parking->setFlat(true);
        parking->setFocusPolicy(Qt::ClickFocus);
        QPushButton* ok = c.controls ? w.add(new QPushButton(QStringLiteral("&OK"))) : nullptr;
        QPushButton* picture = c.controls ? w.add(new QPushButton(QStringLiteral("..."))) : nullptr;
        if (picture)
            picture->setObjectName(QStringLiteral("cmdPicture"));
        w.show();
        switch (c.focus) {
        case Focus::Ok: ok->setFocus(); break;
        case Focus::Parking: parking->setFocus(); break;
        case Focus::Nameless: picture->setFocus(); break;
        case Focus::Nothing:
            if (QWidget* focus = QApplication::focusWidget())
                focus->clearFocus();
            break;
        }
        EXPECT_EQ(tests::openingFocusFaults(&w.main),
                  c.fault ? QStringList{QStringLiteral("QMainWindow: ") + QString::fromLatin1(c.fault)} : QStringList());
    }
}

// A grid's cells a reader tells apart: a column with no caption and nothing in it is a fault where
// the reader is told of it and the keys stop in it; drawn as a spacer it is neither, and a column
// without a caption that holds something is read by what it holds.
TEST(GridCellFaults, AColumnWithNothingToSayIsNoStop)
{
    enum class Gap { Spacer, Published, Filled };
    for (const Gap gap : {Gap::Spacer, Gap::Published, Gap::Filled}) {
        SCOPED_TRACE(gap == Gap::Spacer ? "a spacer" : gap == Gap::Published ? "an empty column told" : "a column that holds something");
        Window w;
        auto* grid = w.add(new platform::DataGrid);
        grid->setObjectName(QStringLiteral("grdLinks"));
        grid->setAccessibleName(QStringLiteral("Links"));
        grid->setAllowUpdate(false);
        grid->columns().assign({platform::GridColumnProps::make(QStringLiteral("LinkID")),
                                platform::GridColumnProps::make(QStringLiteral("Spacer"), QStringLiteral(" ")),
                                platform::GridColumnProps::make(QStringLiteral("Description"))});
        grid->column(0).setVisible(false);
        grid->column(1).setSpacer(gap == Gap::Spacer);
        const QString gapText = gap == Gap::Filled ? QStringLiteral("*") : QString();
        grid->addItem(QStringLiteral("1	%1	A site").arg(gapText));
        grid->addItem(QStringLiteral("2	%1	Another").arg(gapText));
        auto* ok = w.add(new QPushButton(QStringLiteral("&OK")));
        w.show();
        ok->setFocus();
        const QStringList expected =
            gap != Gap::Published
                ? QStringList()
                : QStringList{QStringLiteral("QMainWindow: column 0 of grdLinks \"Links\" is told to a reader with no caption and nothing in it"),
                              QStringLiteral("QMainWindow: grdLinks \"Links\" stops the keys at cell 0 of its first row, which a reader hears with nothing to say")};
        EXPECT_EQ(tests::gridCellFaults(&w.main), expected);
        EXPECT_TRUE(ok->hasFocus()) << "the focus put back";
        EXPECT_EQ(grid->col(), 0) << "the grid's place put back";
    }
}

// Swallows Tab in the grid: the keys stay on the cell the reader was told of.
class TabSwallower : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab;
    }
};

// A Tab that leaves the keys where they were, inside the grid, is a press the reader hears nothing of.
TEST(GridCellFaults, ATabThatMovesNothingIsAFault)
{
    Window w;
    auto* grid = w.add(new platform::DataGrid);
    grid->setObjectName(QStringLiteral("grdLinks"));
    grid->setAccessibleName(QStringLiteral("Links"));
    grid->setAllowUpdate(false);
    grid->columns().assign({platform::GridColumnProps::make(QStringLiteral("Description")),
                            platform::GridColumnProps::make(QStringLiteral("Address"))});
    grid->addItem(QStringLiteral("A site\thttps://example.org"));
    w.show();
    TabSwallower swallower;
    grid->installEventFilter(&swallower);
    EXPECT_EQ(tests::gridCellFaults(&w.main),
              QStringList{QStringLiteral("QMainWindow: Tab from cell 0 of grdLinks \"Links\"'s first row stops where a reader hears the same cell")});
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

// A list box whose choice rebuilds a list and puts the keys somewhere first, as a window that lets
// the waiting events run inside the rebuild does.
TEST(ChoiceFaults, TheKeysStayWhereAUserGoesOnFrom)
{
    enum class Park { None, Holder, Nameless };
    const struct {
        const char* what;
        Park park;
        QStringList faults;
    } cases[]{
        {"left on the box", Park::None, {}},
        {"parked on a holder no one sees", Park::Holder,
         {"a choice in cboSort \"Sort by\" by Down leaves the keys on SSCommand1, which no one sees",
          "Tab after a choice in cboSort \"Sort by\" by Down reaches cmdHelp \"Help\", not cmdOK \"OK\" as from the box",
          "a choice in cboSort \"Sort by\" by its list leaves the keys on SSCommand1, which no one sees",
          "Tab after a choice in cboSort \"Sort by\" by its list reaches cmdHelp \"Help\", not cmdOK \"OK\" as from the box"}},
        {"parked on a button a reader cannot name", Park::Nameless,
         {"a choice in cboSort \"Sort by\" by Down leaves the keys on cmdPicture \"...\", which has no name a reader can say",
          "Tab after a choice in cboSort \"Sort by\" by Down reaches cmdHelp \"Help\", not cmdOK \"OK\" as from the box",
          "a choice in cboSort \"Sort by\" by its list leaves the keys on cmdPicture \"...\", which has no name a reader can say",
          "Tab after a choice in cboSort \"Sort by\" by its list reaches cmdHelp \"Help\", not cmdOK \"OK\" as from the box"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        w.add(new QLineEdit)->setAccessibleName(QStringLiteral("Find"));
        auto* sort = w.add(new QComboBox);
        sort->setObjectName(QStringLiteral("cboSort"));
        sort->setAccessibleName(QStringLiteral("Sort by"));
        sort->addItems({QStringLiteral("Description"), QStringLiteral("Calories"), QStringLiteral("Fat")});
        w.add(new QPushButton(QStringLiteral("&OK")))->setObjectName(QStringLiteral("cmdOK"));
        auto* picture = w.add(new QPushButton(QStringLiteral("...")));
        picture->setObjectName(QStringLiteral("cmdPicture"));
        picture->setFocusPolicy(Qt::ClickFocus);
        auto* holder = new QPushButton(w.client);
        holder->setObjectName(QStringLiteral("SSCommand1"));
        holder->setGeometry(0, 0, 1, 1);
        holder->setFlat(true);
        holder->setFocusPolicy(Qt::ClickFocus);
        w.add(new QPushButton(QStringLiteral("&Help")))->setObjectName(QStringLiteral("cmdHelp"));
        QObject::connect(sort, &QComboBox::activated, sort, [&c, holder, picture] {
            if (c.park == Park::Holder)
                holder->setFocus(Qt::OtherFocusReason);
            else if (c.park == Park::Nameless)
                picture->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
        });
        w.show();
        sort->setFocus();
        QStringList expected;
        for (const QString& fault : c.faults)
            expected << QStringLiteral("QMainWindow: ") + fault;
        EXPECT_EQ(tests::choiceFaults(&w.main, sort), expected);
        EXPECT_EQ(sort->currentIndex(), 0) << "the choice put back";
        EXPECT_TRUE(sort->hasFocus()) << "the focus put back";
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

