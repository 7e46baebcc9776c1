#include "GridFixture.h"

#include <QAccessible>

using platform::GridColumnProps;

namespace {

QAccessibleTableInterface* tableOf(platform::DataGrid* grid)
{
    QAccessibleInterface* grid_ = QAccessible::queryAccessibleInterface(grid);
    return grid_ ? grid_->tableInterface() : nullptr;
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
