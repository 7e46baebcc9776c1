#include "GridFixture.h"

#include "platform/GridAccessible.h"
#include "platform/Modal.h"
#include "platform/input/ReaderGate.h"
#include "support/Responder.h"

#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>
#include <ostream>
#include <utility>

using platform::GridColumnProps;

namespace {

QAccessibleTableInterface* tableOf(platform::DataGrid* grid)
{
    QAccessibleInterface* grid_ = QAccessible::queryAccessibleInterface(grid);
    return grid_ ? grid_->tableInterface() : nullptr;
}

// A reader's select of a row as the reader gate takes it from the bus.
bool readerSelects(platform::DataGrid* grid, int row)
{
    return platform::takeReaderRequest(QAccessible::queryAccessibleInterface(grid), [row](QAccessibleInterface* table) {
        table->tableInterface()->selectRow(row);
    });
}

} // namespace

TEST_F(GridTest, ScreenReadersSeeTheRowsTheVisibleColumnsAndTheirCaptions)
{
    grid->columns().assign({GridColumnProps::make(QStringLiteral("Description"), QStringLiteral("Exercise")),
                            GridColumnProps::make(QStringLiteral("ActivityID")),
                            GridColumnProps::make(QStringLiteral("Minutes"))});
    grid->column(1).setVisible(false);
    grid->addItem(QStringLiteral("Walking\t7\t30"));
    grid->addItem(QStringLiteral("Running\t8\t20"));
    showWindow();

    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->role(), QAccessible::Table);
    QAccessibleTableInterface* table = tableOf(grid);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnCount(), 2) << "the hidden column is left out";
    EXPECT_EQ(table->columnDescription(0), QStringLiteral("Exercise"));
    EXPECT_EQ(table->columnDescription(1), QStringLiteral("Minutes"));
    EXPECT_EQ(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Running"));
    EXPECT_EQ(table->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("20"));
    EXPECT_EQ(table->cellAt(2, 0), nullptr);
    EXPECT_EQ(shown->childCount(), 4);
    EXPECT_EQ(shown->indexOfChild(table->cellAt(1, 1)), 3);
    EXPECT_FALSE(table->cellAt(0, 0)->rect().isEmpty()) << "a shown cell has its place on the screen";
}

TEST_F(GridTest, TheCurrentCellIsTheFocusedAndSelectedOneAndCellsFollowEdits)
{
    grid->columns().assign({GridColumnProps::make(QStringLiteral("Description")),
                            GridColumnProps::make(QStringLiteral("NewDuration"))});
    grid->addItem(QStringLiteral("Walking\t30"));
    grid->addItem(QStringLiteral("Running\t20"));
    showWindow();
    grid->setFocus();
    ASSERT_TRUE(grid->moveLast());
    grid->setCol(1);

    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(grid);
    QAccessibleInterface* current = shown->focusChild();
    ASSERT_NE(current, nullptr);
    ASSERT_NE(current->tableCellInterface(), nullptr);
    EXPECT_EQ(current->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(current->tableCellInterface()->columnIndex(), 1);
    EXPECT_TRUE(current->state().selected);
    EXPECT_FALSE(tableOf(grid)->cellAt(0, 1)->state().selected);
    EXPECT_EQ(tableOf(grid)->selectedCells(), QList<QAccessibleInterface*>{current});

    typeIntoCell(QStringLiteral("45"));
    EXPECT_EQ(current->text(QAccessible::Name), QStringLiteral("45")) << "the open edit is what the cell shows";
}

// The editor that takes the focus in a cell is read as what it edits: the column's caption and the
// row, as the grid tells a reader the cell; a column without a caption by the grid's name.
TEST_F(GridTest, ACellsEditorIsReadAsItsColumnAndRow)
{
    bindMeals();
    grid->setAccessibleName(QStringLiteral("Meals"));
    grid->column(QStringLiteral("Nut1")).setCaption(QString());
    showWindow();
    const auto heard = [this] {
        QWidget* editor = grid->cellEditor();
        return editor && editor->hasFocus() ? QAccessible::queryAccessibleInterface(editor)->text(QAccessible::Name)
                                            : QStringLiteral("(no editor with the focus)");
    };
    grid->setCol(3);
    EXPECT_EQ(heard(), QStringLiteral("Amount, row 1"));
    press(Qt::Key_Down);
    EXPECT_EQ(heard(), QStringLiteral("Amount, row 2"));
    press(Qt::Key_Tab);
    EXPECT_EQ(heard(), QStringLiteral("Meals, row 2"));

    grid->column(3).setFieldLen(-1);
    grid->setCol(3);
    ASSERT_TRUE(qobject_cast<QPlainTextEdit*>(grid->cellEditor()));
    EXPECT_EQ(heard(), QStringLiteral("Amount, row 2")) << "the editor of several lines";
}

namespace {

// What a screen reader hears of the grid: each announced cell as (event, row, published column).
struct HeardCell {
    QAccessible::Event type;
    int row;
    int column;
    bool operator==(const HeardCell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HeardCell& cell)
{
    return out << "(event " << std::hex << int(cell.type) << std::dec << ", row " << cell.row << ", column " << cell.column << ")";
}

class ReaderListener {
public:
    ReaderListener()
    {
        platform::setGridReaderListener([this](QAccessibleEvent& event) {
            QAccessibleInterface* cell = event.accessibleInterface();
            QAccessibleTableCellInterface* place = cell ? cell->tableCellInterface() : nullptr;
            heard.append({event.type(), place ? place->rowIndex() : -1, place ? place->columnIndex() : -1});
        });
    }
    ~ReaderListener() { platform::setGridReaderListener({}); }
    QList<HeardCell> take() { return std::exchange(heard, {}); }

    QList<HeardCell> heard;
};

} // namespace

// Every move of the current cell reaches a screen reader as the focus of the new cell, whatever
// moved it, also where the current column is one the reader does not see (a hidden key column
// first, as most of the program's grids have).
TEST_F(GridTest, EveryMoveOfTheCurrentCellIsHeard)
{
    grid->columns().assign({GridColumnProps::make(QStringLiteral("ActivityID")),
                            GridColumnProps::make(QStringLiteral("Description"), QStringLiteral("Exercise")),
                            GridColumnProps::make(QStringLiteral("Minutes"))});
    grid->column(0).setVisible(false);
    grid->setAllowUpdate(false); // a list, as the picker's: the arrow keys never move a caret
    for (const char* row : {"7\tWalking\t30", "8\tRunning\t20", "9\tRowing\t10"})
        grid->addItem(QString::fromLatin1(row));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(grid->moveFirst());
    ASSERT_EQ(grid->col(), 0) << "the hidden column is current";

    grid->clearFocus();
    QCoreApplication::processEvents();
    ReaderListener reader;
    const QAccessible::Event focus = QAccessible::Focus;
    grid->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(reader.take(), (QList<HeardCell>{{focus, 0, 0}})) << "reaching the grid: its current row's first shown cell";

    const struct {
        const char* move;
        std::function<void()> act;
        HeardCell heard;
    } moves[]{
        {"Down", [&] { press(Qt::Key_Down); }, {focus, 1, 0}},
        {"Down again", [&] { press(Qt::Key_Down); }, {focus, 2, 0}},
        {"Up", [&] { press(Qt::Key_Up); }, {focus, 1, 0}},
        {"Right, out of the hidden column", [&] { press(Qt::Key_Right); }, {focus, 1, 0}},
        {"Right", [&] { press(Qt::Key_Right); }, {focus, 1, 1}},
        {"Left", [&] { press(Qt::Key_Left); }, {focus, 1, 0}},
        {"Tab inside the grid", [&] { press(Qt::Key_Tab); }, {focus, 1, 1}},
        {"Tab past the row's end", [&] { press(Qt::Key_Tab); }, {focus, 2, 0}},
        {"a click on a cell", [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellPoint(0, 2)); }, {focus, 0, 1}},
        {"code moving the row", [&] { grid->moveLast(); }, {focus, 2, 1}},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.move);
        move.act();
        QCoreApplication::processEvents();
        EXPECT_EQ(reader.take(), QList<HeardCell>{move.heard});
    }

    // A grid without the focus tells the reader nothing of its moves.
    auto* other = new QLineEdit(&window);
    other->show();
    other->setFocus();
    QCoreApplication::processEvents();
    reader.take();
    grid->moveFirst();
    QCoreApplication::processEvents();
    EXPECT_TRUE(reader.take().isEmpty());
}

// A reader's select of a row does what a click on it does, once the reader has its answer: the
// box being typed in is left first, the row becomes current and the grid's Click follows, so
// every window that follows a click follows the reader too. A box that refuses to be left keeps
// the focus, and nothing moves.
TEST_F(GridTest, AReadersSelectOfARowIsAClickOnIt)
{
    grid->columns().assign({GridColumnProps::make(QStringLiteral("Description")),
                            GridColumnProps::make(QStringLiteral("Minutes"))});
    grid->setAllowUpdate(false);
    for (const char* row : {"Walking\t30", "Running\t20", "Rowing\t10"})
        grid->addItem(QString::fromLatin1(row));
    auto* box = new QLineEdit(&window);
    window.layout()->addWidget(box);
    showWindow();
    ASSERT_TRUE(grid->moveFirst());
    box->setFocus();
    QCoreApplication::processEvents();
    QStringList heard;
    QObject listening; // goes before what it fills
    QObject::connect(qApp, &QApplication::focusChanged, &listening, [&](QWidget* old, QWidget*) {
        if (old == box)
            heard << QStringLiteral("box left");
    });
    grid->events().rowColChange = [&](auto, int) { heard << QStringLiteral("row %1").arg(grid->absolutePosition()); };
    grid->events().click = [&] { heard << QStringLiteral("click on row %1").arg(grid->absolutePosition()); };

    QAccessibleTableInterface* table = tableOf(grid);
    EXPECT_FALSE(table->selectRow(3)) << "no such row";
    EXPECT_TRUE(readerSelects(grid, 2));
    EXPECT_TRUE(heard.isEmpty()) << "nothing before the reader has its answer";
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, (QStringList{QStringLiteral("box left"), QStringLiteral("row 2"), QStringLiteral("click on row 2")}));
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_TRUE(table->cellAt(2, 0)->state().focused);

    heard.clear();
    box->setFocus();
    QCoreApplication::processEvents();
    QObject::connect(qApp, &QApplication::focusChanged, &listening, [box](QWidget* old, QWidget*) {
        if (old == box)
            box->setFocus();
    });
    heard.clear();
    EXPECT_TRUE(readerSelects(grid, 0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(grid->absolutePosition(), 2) << "the refused leave keeps the row";
    EXPECT_FALSE(heard.contains(QStringLiteral("click on row 0")));
    grid->events() = {};
}

// A box standing over the grid's window takes the mouse's clicks, and the reader's select of a row
// under it does nothing either; once the box is gone the select is a click again.
TEST_F(GridTest, AReadersSelectUnderABoxDoesNothing)
{
    grid->columns().assign({GridColumnProps::make(QStringLiteral("Description"))});
    grid->setAllowUpdate(false);
    for (const char* row : {"Walking", "Running"})
        grid->addItem(QString::fromLatin1(row));
    showWindow();
    ASSERT_TRUE(grid->moveFirst());
    int clicks = 0;
    grid->events().click = [&] { ++clicks; };
    QDialog box(&window);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_FALSE(readerSelects(grid, 1)) << "refused as it comes";
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(grid->absolutePosition(), 0) << "the row stays";
    box.hide();
    EXPECT_TRUE(readerSelects(grid, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(grid->absolutePosition(), 1);
    grid->events() = {};
}

// A grid whose rows open (the links) offers a reader's press of a cell: a click on its row, then the
// press. Under a box nothing moves and nothing opens; a box that the way in brings (the box being
// left refuses) takes the press as it takes a click; a box that comes after the reader's answer
// takes it too.
TEST_F(GridTest, AReadersPressOfACellIsAClickOnItsRowThenThePress)
{
    grid->columns().assign({GridColumnProps::make(QStringLiteral("Description"))});
    grid->setAllowUpdate(false);
    for (const char* row : {"Walking", "Running", "Rowing"})
        grid->addItem(QString::fromLatin1(row));
    auto* box = new QLineEdit(&window);
    window.layout()->addWidget(box);
    showWindow();
    ASSERT_TRUE(grid->moveFirst());
    QStringList pressed;
    grid->events().rowPress = [&] { pressed << QStringLiteral("row %1").arg(grid->absolutePosition()); };
    const auto press = [&](int row) {
        QAccessibleInterface* cell = tableOf(grid)->cellAt(row, 0);
        return platform::runReaderAction(cell, QAccessibleActionInterface::pressAction());
    };

    EXPECT_TRUE(press(1));
    EXPECT_TRUE(pressed.isEmpty()) << "nothing inside the reader's call";
    QCoreApplication::processEvents();
    EXPECT_EQ(pressed, QStringList{QStringLiteral("row 1")});

    {
        QDialog over(&window);
        over.setWindowModality(Qt::ApplicationModal);
        over.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&over));
        EXPECT_FALSE(press(2)) << "under a box";
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(press(2));
    {
        QDialog over(&window);
        over.setWindowModality(Qt::ApplicationModal);
        over.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&over));
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(pressed, QStringList{QStringLiteral("row 1")}) << "the box took both presses";
    EXPECT_EQ(grid->absolutePosition(), 1) << "the row stays";

    tests::Responder responder;
    responder.expectBox(QStringLiteral("Invalid Entry"), platform::Answer::Ok);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QObject refusing;
    QObject::connect(qApp, &QApplication::focusChanged, &refusing, [box](QWidget* old, QWidget*) {
        if (old == box)
            platform::Modal::messageBox(QStringLiteral("Too much"), platform::Buttons::Ok, platform::Icon::Critical,
                                        QStringLiteral("Invalid Entry"));
    });
    EXPECT_TRUE(press(2));
    QCoreApplication::processEvents();
    EXPECT_EQ(responder.records().size(), 1);
    EXPECT_EQ(pressed, QStringList{QStringLiteral("row 1")}) << "the way in brought a box";
    EXPECT_EQ(grid->absolutePosition(), 1);
    grid->events() = {};
}

// When the keys bring the focus to a grid, the cell a reader is told of is one a user sees, and
// the keys act there: a current column scrolled out of sight, or a hidden one (a parking column,
// which stands for the row's first shown cell), is scrolled into view. A click picks its own cell.
TEST_F(GridTest, TheCellAReaderIsToldOfShowsWhenTheKeysBringTheFocus)
{
    grid->columns().assign({GridColumnProps::make(QStringLiteral("Date"), QStringLiteral("Date"), {}, 1200),
                            GridColumnProps::make(QStringLiteral("Exercise"), QStringLiteral("Exercise"), {}, 3000),
                            GridColumnProps::make(QStringLiteral("Minutes"), QStringLiteral("Minutes"), {}, 3000),
                            GridColumnProps::make(QStringLiteral("Calories"), QStringLiteral("Calories"), {}, 3000),
                            GridColumnProps::make(QStringLiteral("Dummy"), QStringLiteral("Dummy"), {}, 15)});
    grid->column(4).setVisible(false);
    for (const char* row : {"3/5/24\tWalking\t30\t90\t", "3/6/24\tRunning\t20\t160\t"})
        grid->addItem(QString::fromLatin1(row));
    auto* before = new QLineEdit(&window);
    auto* after = new QLineEdit(&window);
    static_cast<QVBoxLayout*>(window.layout())->insertWidget(0, before);
    window.layout()->addWidget(after);
    QWidget::setTabOrder(before, grid);
    QWidget::setTabOrder(grid, after);
    window.resize(300, 260);
    showWindow();
    ASSERT_EQ(grid->leftCol(), 0);

    const struct {
        const char* state;
        int column;
        int heard; // the published column the reader is told of
    } states[]{{"a current column scrolled out of sight", 1, 1}, {"a parked, hidden current column", 4, 0}};
    const struct {
        const char* door;
        QLineEdit* from;
        Qt::Key key;
    } doors[]{{"Tab from the control before", before, Qt::Key_Tab}, {"Shift+Tab from the one after", after, Qt::Key_Backtab}};
    QAccessibleTableInterface* table = tableOf(grid);
    const QRect viewport(grid->viewport()->mapToGlobal(QPoint()), grid->viewport()->size());
    for (const auto& state : states) {
        for (const auto& door : doors) {
            SCOPED_TRACE(std::string(state.state) + ", " + door.door);
            door.from->setFocus();
            ASSERT_TRUE(grid->moveLast());
            grid->setCol(state.column);
            grid->horizontalScrollBar()->setValue(2); // the user scrolls sideways: the date goes
            ASSERT_EQ(grid->leftCol(), 2);
            QCoreApplication::processEvents();
            ReaderListener reader;
            QTest::keyClick(door.from, door.key);
            QCoreApplication::processEvents();
            ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || grid->hasFocus());
            EXPECT_EQ(reader.take(), (QList<HeardCell>{{QAccessible::Focus, 1, state.heard}}));
            const QRect cell = table->cellAt(1, state.heard)->rect();
            EXPECT_FALSE(cell.isEmpty()) << "the cell told of is in sight";
            EXPECT_TRUE(viewport.contains(cell)) << "whole";
        }
    }

    // A click on a cell while the focus is elsewhere: the grid stays as it was scrolled.
    before->setFocus();
    grid->setCol(1);
    grid->horizontalScrollBar()->setValue(2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellPoint(0, 2));
    EXPECT_EQ(grid->col(), 2);
    EXPECT_EQ(grid->leftCol(), 2);
}

// The grid's Scroll event parks the current cell as the user scrolls (here on a hidden column,
// which stands for the row's first shown cell). With the focus in the grid, a reader is told of a
// park only when it moves the cell the reader is on, and only once the view has moved, so that
// every cell told of is one in sight; a park scrolled away is told once it is scrolled back.
TEST_F(GridTest, AScrollWithTheFocusInTheGridTellsOnlyOfACellInSight)
{
    grid->columns().assign({GridColumnProps::make(QStringLiteral("Exercise"), QStringLiteral("Exercise"), {}, 3000),
                            GridColumnProps::make(QStringLiteral("Minutes"), QStringLiteral("Minutes"), {}, 1500),
                            GridColumnProps::make(QStringLiteral("Dummy"), QStringLiteral("Dummy"), {}, 15)});
    grid->column(2).setVisible(false);
    for (int i = 0; i < 30; ++i)
        grid->addItem(QStringLiteral("Walk %1\t%2\t").arg(i).arg(i));
    grid->events().scroll = [this](int&) { grid->setCol(2); };
    window.resize(400, 200);
    showWindow();
    ASSERT_GE(grid->visibleRows(), 5);
    const auto wheel = [this](int notches) {
        const QPointF at(50, 50);
        QWheelEvent turn(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &turn);
    };
    const auto pageDown = [this] { grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); };
    const QAccessible::Event focus = QAccessible::Focus;
    const struct {
        const char* scroll;
        int row;
        int column;
        std::function<void()> act;
        QList<HeardCell> heard;
        QList<HeardCell> heardScrolledBack;
    } cases[]{
        {"the park moves the reader's cell, its row stays in sight", 4, 1, [&] { wheel(-1); }, {{focus, 4, 0}}, {}},
        {"the park moves the reader's cell out of sight", 0, 1, [&] { wheel(-1); }, {}, {{focus, 0, 0}}},
        {"the same by the scroll bar", 0, 1, pageDown, {}, {{focus, 0, 0}}},
        {"the park stands for the reader's cell, out of sight", 0, 0, [&] { wheel(-1); }, {}, {{focus, 0, 0}}},
        {"the cell is parked already", 0, 2, [&] { wheel(-1); }, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scroll);
        grid->setTopRow(0);
        ASSERT_TRUE(grid->moveFirst());
        for (int row = 0; row < c.row; ++row)
            grid->moveNext();
        grid->setCol(c.column);
        QCoreApplication::processEvents();
        ReaderListener reader;
        c.act();
        QCoreApplication::processEvents();
        EXPECT_EQ(reader.take(), c.heard);
        for (const HeardCell& cell : c.heard)
            EXPECT_FALSE(tableOf(grid)->cellAt(cell.row, cell.column)->rect().isEmpty()) << "told in sight";
        grid->setTopRow(0); // scrolled back by code, as by the user
        QCoreApplication::processEvents();
        EXPECT_EQ(reader.take(), c.heardScrolledBack) << "scrolled back";
    }
}
