#include <gtest/gtest.h>

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "platform/DataGrid.h"
#include "platform/GridGeometry.h"
#include "shell/GridCommandState.h"
#include "shell/RowCommandState.h"
#include "shell/frmSetupLinks.h"
#include "support/MainDbCopy.h"
#include "support/TempFolders.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QTest>

using shell::GridPopupItems;
using shell::gridPopupItems;

namespace {

struct PopupCase {
    const char* grid;
    int selected;
    const char* column;
    bool cellText, copyRow, deleteRow, sort, nutrients;
};

TEST(GridPopupItemsTest, FollowTheGridTheSelectionAndTheColumn)
{
    const PopupCase cases[] = {
        {"grdMeals", 0, "Calories", true, false, false, true, true},
        {"grdMeals", 2, "Amount", false, true, true, true, true},
        {"grdMeals", 0, "MealID", true, false, false, false, true},
        {"grdMeals", 1, "MealTypeID", false, true, true, false, true},
        {"grdActivities", 0, "Duration", true, false, false, true, false},
        {"grdActivities", 0, "ActivityID", true, false, false, false, false},
        {"grdActivitiesList", 3, "ActivityID", false, true, true, true, false},
        {"grdActivitiesList", 0, "", true, false, false, true, false},
        {"grdNotes", 0, "Notes", true, false, false, false, false},
        {"grdMeasurements", 1, "Waist", false, true, true, false, false},
        {"grdMealsList", 0, "Calories", true, false, false, false, false},
        {"grdMealsSearch", 1, "Calories", false, true, true, false, false},
        {"grdLinksEdit", 0, "Description", true, false, false, false, false},
        {"grdmeals", 0, "Calories", true, false, false, false, false},
    };
    for (const PopupCase& c : cases) {
        SCOPED_TRACE(std::string(c.grid) + " " + std::to_string(c.selected) + " " + c.column);
        const GridPopupItems items = gridPopupItems(c.grid, c.selected, c.column);
        EXPECT_EQ(items.cellText, c.cellText);
        EXPECT_EQ(items.copyRow, c.copyRow);
        EXPECT_TRUE(items.pasteRow);
        EXPECT_EQ(items.deleteRow, c.deleteRow);
        EXPECT_EQ(items.sort, c.sort);
        EXPECT_EQ(items.nutrients, c.nutrients);
    }
}

TEST(EditRowItemsTest, PasteIsOnWhateverIsSelected)
{
    EXPECT_FALSE(shell::editRowItems(0).copyRow);
    EXPECT_TRUE(shell::editRowItems(0).pasteRow);
    EXPECT_FALSE(shell::editRowItems(0).deleteRow);
    EXPECT_TRUE(shell::editRowItems(4).copyRow);
    EXPECT_TRUE(shell::editRowItems(4).pasteRow);
    EXPECT_TRUE(shell::editRowItems(4).deleteRow);
}

// The main window's grid pop-up and Edit items, named as the main window names them.
struct Menus {
    Menus()
    {
        for (const char* name : {"mnuPM1Cut", "mnuPM1Copy", "mnuPM1Paste"})
            add(mnuPM1, name);
        QMenu* copyRow = mnuPM1.addMenu("Copy Row(s)");
        copyRow->setObjectName("mnuPM1CopyRow");
        copyRow->menuAction()->setObjectName("mnuPM1CopyRow");
        add(*copyRow, "mnuPM1CopyRowNormal");
        add(*copyRow, "mnuPM1CopyRowExternal");
        for (const char* name : {"mnuPM1PasteRow", "mnuPM1DeleteRow", "mnuPM1Sep1", "mnuPM1UndoField", "mnuPM1UndoRow",
                                 "mnuPM1Sep2", "mnuPM1SortAsc", "mnuPM1SortDesc", "mnuPM1Sep3", "mnuPM1NutTargets",
                                 "mnuPM1NutSelections"})
            add(mnuPM1, name);
        QMenu* editCopyRow = mnuEdit.addMenu("C&opy Row(s)");
        editCopyRow->menuAction()->setObjectName("mnuEditCopyRow");
        add(mnuEdit, "mnuEditPasteRow");
        add(mnuEdit, "mnuEditDeleteRow");
    }
    static void add(QMenu& menu, const char* name) { menu.addAction(name)->setObjectName(name); }
    QAction* item(QMenu& menu, const char* name) const
    {
        for (QAction* action : menu.findChildren<QAction*>())
            if (action->objectName() == name)
                return action;
        for (QAction* action : menu.actions())
            if (action->objectName() == name)
                return action;
        return nullptr;
    }
    bool shown(const char* name) { return item(mnuPM1, name)->isVisible(); }
    bool enabled(const char* name) { return item(mnuEdit, name)->isEnabled(); }

    QMenu mnuPM1;
    QMenu mnuEdit;
};

class GridCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openMainDbCopy());
        core::mainState().ErrorLogPath = core::errorLogFile();
        shell::resetRowCommandState();
        setup = std::make_unique<shell::frmSetupLinks>();
        setup->show();
        QApplication::setActiveWindow(setup.get());
        grid = setup->grdLinksEdit;
        grid->setFocus();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        setup.reset();
        shell::resetRowCommandState();
        core::resetPendingHooks();
    }
    QPoint cell(int row, int column) const { return platform::GridGeometry(*grid).cellRect(row, column).center(); }
    // The cell opened for typing, with its caret placed and nothing selected.
    void openCell(int row, int column, int caret)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(row, column));
        ASSERT_NE(grid->cellEditor(), nullptr);
        grid->activeCell().setSelStart(caret);
        grid->activeCell().setSelLength(0);
        shell::rowCommandState().ActiveGrid = grid;
    }

    testsupport::TempFolders folders;
    std::unique_ptr<shell::frmSetupLinks> setup;
    platform::DataGrid* grid = nullptr;
};

TEST_F(GridCommandTest, SetGridMenuItemsShowsTheItemsAndTakesTheGrid)
{
    Menus menus;
    shell::SetGridMenuItems(grid, &menus.mnuPM1);
    EXPECT_TRUE(menus.shown("mnuPM1Cut"));
    EXPECT_TRUE(menus.shown("mnuPM1PasteRow"));
    EXPECT_FALSE(menus.shown("mnuPM1CopyRow"));
    EXPECT_FALSE(menus.shown("mnuPM1DeleteRow"));
    EXPECT_FALSE(menus.shown("mnuPM1SortAsc"));
    EXPECT_FALSE(menus.shown("mnuPM1NutTargets"));
    EXPECT_TRUE(menus.shown("mnuPM1UndoField")) << "items without a rule keep their state";
    EXPECT_EQ(shell::rowCommandState().ActiveGrid, grid);

    grid->selBookmarks().add(grid->rowBookmark(1));
    shell::SetGridMenuItems(grid, &menus.mnuPM1);
    EXPECT_FALSE(menus.shown("mnuPM1Cut"));
    EXPECT_TRUE(menus.shown("mnuPM1CopyRow"));
    EXPECT_TRUE(menus.shown("mnuPM1DeleteRow"));
}

TEST_F(GridCommandTest, EditItemsFollowTheSelectionAndDisablingKeepsTheGrid)
{
    Menus menus;
    shell::SetEditMenuItems(grid, &menus.mnuEdit);
    EXPECT_FALSE(menus.enabled("mnuEditCopyRow"));
    EXPECT_TRUE(menus.enabled("mnuEditPasteRow"));
    EXPECT_FALSE(menus.enabled("mnuEditDeleteRow"));
    grid->selBookmarks().add(grid->rowBookmark(0));
    shell::SetEditMenuItems(grid, &menus.mnuEdit);
    EXPECT_TRUE(menus.enabled("mnuEditCopyRow"));
    EXPECT_TRUE(menus.enabled("mnuEditDeleteRow"));
    shell::DisableEditMenuItems(&menus.mnuEdit);
    EXPECT_FALSE(menus.enabled("mnuEditCopyRow"));
    EXPECT_FALSE(menus.enabled("mnuEditPasteRow"));
    EXPECT_FALSE(menus.enabled("mnuEditDeleteRow"));
    EXPECT_EQ(shell::rowCommandState().ActiveGrid, grid);
}

TEST_F(GridCommandTest, ARightPressOnTheLinksGridOpensThePopupForIt)
{
    Menus menus;
    // What the main window does with the hook: its items for the grid, then the menu shown.
    core::pendingHooks().ShowGridPopupMenu = [&menus](QWidget* grid) {
        shell::SetGridMenuItems(qobject_cast<platform::DataGrid*>(grid), &menus.mnuPM1);
        menus.mnuPM1.popup(QCursor::pos());
    };
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell(1, 3));
    EXPECT_EQ(core::mainState().PopupColumn, "Address");
    EXPECT_EQ(shell::rowCommandState().ActiveGrid, grid);
    EXPECT_TRUE(menus.mnuPM1.isVisible());
    EXPECT_FALSE(menus.shown("mnuPM1SortAsc"));
    menus.mnuPM1.hide();
}

TEST_F(GridCommandTest, PasteInsertsAtTheCaretOrReplacesTheSelection)
{
    const QString text = grid->column("Description").cellText(grid->rowBookmark(0));
    QGuiApplication::clipboard()->setText("<<");
    openCell(0, 2, 0);
    shell::PasteGridText();
    EXPECT_EQ(grid->activeCell().text(), "<<" + text);
    grid->activeCell().setSelStart(int(grid->activeCell().text().size()));
    shell::PasteGridText();
    EXPECT_EQ(grid->activeCell().text(), "<<" + text + "<<");
    grid->activeCell().setSelStart(0);
    grid->activeCell().setSelLength(2);
    QGuiApplication::clipboard()->setText("[");
    shell::PasteGridText();
    EXPECT_EQ(grid->activeCell().text(), "[" + text + "<<");
}

TEST_F(GridCommandTest, CopyAndCutTakeTheSelectedTextOnly)
{
    openCell(0, 3, 0);
    const QString text = grid->activeCell().text();
    grid->activeCell().setSelLength(5);
    shell::CopyGridText();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text.left(5));
    EXPECT_EQ(grid->activeCell().text(), text);

    grid->activeCell().setSelStart(2);
    grid->activeCell().setSelLength(0);
    shell::CutGridText();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "") << "nothing selected: an empty text";
    EXPECT_EQ(grid->activeCell().text(), text);

    grid->activeCell().setSelStart(0);
    grid->activeCell().setSelLength(8);
    shell::CutGridText();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text.left(8));
    EXPECT_EQ(grid->activeCell().text(), text.mid(8));
}

TEST_F(GridCommandTest, UndoFieldOnTheLastColumnEndsThere)
{
    openCell(0, 3, 0);
    const QString text = grid->activeCell().text();
    QTest::keyClicks(grid->cellEditor(), "zz");
    ASSERT_NE(grid->activeCell().text(), text);
    shell::UndoGridText();
    EXPECT_EQ(grid->col(), 3);
    EXPECT_EQ(grid->column(3).text(), text);
}

TEST_F(GridCommandTest, UndoRowThrowsTheRowsEditsAway)
{
    openCell(0, 2, 0);
    const QString description = grid->column(2).text();
    QTest::keyClicks(grid->cellEditor(), "one");
    QTest::keyClick(grid->cellEditor(), Qt::Key_Tab);
    ASSERT_EQ(grid->col(), 3);
    QTest::keyClicks(grid->cellEditor(), "two");
    shell::UndoGridRow();
    EXPECT_EQ(grid->col(), 3);
    EXPECT_EQ(grid->column(2).text(), description);
    EXPECT_EQ(core::MainDB().scalar("SELECT Description FROM links WHERE LinkID = 1").toString(), description);
}

TEST_F(GridCommandTest, UndoFieldWithoutAnOpenCellIsLogged)
{
    shell::rowCommandState().ActiveGrid = grid;
    grid->setCol(-1);
    shell::UndoGridText();
    QFile log(core::errorLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("basMain, UndoGridText, "));
}

} // namespace
