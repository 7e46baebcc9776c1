#include "shell/GridCommandState.h"

#include "core/Logs.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "platform/DataGrid.h"
#include "shell/RowCommandState.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

namespace shell {
namespace {

// An item of a menu or of its submenus by object name (a submenu by its menu action's name).
QAction* findAction(QMenu* menu, const QString& name)
{
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == name || (action->menu() && action->menu()->objectName() == name))
            return action;
        if (QAction* inner = findAction(action->menu(), name))
            return inner;
    }
    return nullptr;
}

void setVisible(QMenu* menu, const char* name, bool visible)
{
    if (QAction* action = findAction(menu, QString::fromLatin1(name)))
        action->setVisible(visible);
}

void setEnabled(QMenu* menu, const char* name, bool enabled)
{
    if (QAction* action = findAction(menu, QString::fromLatin1(name)))
        action->setEnabled(enabled);
}

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// The cell's selection replaced by a text (or the text put in at the caret).
void replaceSelection(platform::DataGrid& grid, const QString& replacement)
{
    platform::GridActiveCell cell = grid.activeCell();
    const QString text = cell.text();
    const int start = qBound(0, cell.selStart(), int(text.size()));
    const int length = qBound(0, cell.selLength(), int(text.size()) - start);
    cell.setText(text.left(start) + replacement + text.mid(start + length));
    cell.setSelStart(start + int(replacement.size()));
    cell.setSelLength(0);
}

// Stepping one column on and back makes the grid show the cell's restored text; a step past
// either end is skipped, and the grid always ends on the column it had.
void stepColumnAndBack(platform::DataGrid& grid)
{
    const int column = grid.col();
    if (column + 1 < grid.columns().count())
        grid.setCol(column + 1);
    if (grid.col() - 1 >= 0)
        grid.setCol(grid.col() - 1);
    grid.setCol(column);
}

void sendEscape(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

GridPopupItems gridPopupItems(const QString& gridName, int selectedRows, const QString& popupColumn)
{
    GridPopupItems items;
    const bool rowsSelected = selectedRows > 0;
    items.cellText = !rowsSelected;
    items.copyRow = rowsSelected;
    items.pasteRow = true;
    items.deleteRow = rowsSelected;
    items.sort = gridName == QLatin1String("grdActivitiesList")
                 || (gridName == QLatin1String("grdActivities") && popupColumn != QLatin1String("ActivityID"))
                 || (gridName == QLatin1String("grdMeals") && popupColumn != QLatin1String("MealID")
                     && popupColumn != QLatin1String("MealTypeID"));
    items.nutrients = gridName == QLatin1String("grdMeals");
    return items;
}

EditRowItems editRowItems(int selectedRows)
{
    const bool rowsSelected = selectedRows > 0;
    return EditRowItems{rowsSelected, true, rowsSelected};
}

void SetGridMenuItems(platform::DataGrid* grid, QMenu* mnuPM1)
{
    if (grid) {
        const GridPopupItems items =
            gridPopupItems(grid->objectName(), grid->selBookmarks().count(), core::mainState().PopupColumn);
        for (const char* name : {"mnuPM1Cut", "mnuPM1Copy", "mnuPM1Paste"})
            setVisible(mnuPM1, name, items.cellText);
        setVisible(mnuPM1, "mnuPM1CopyRow", items.copyRow);
        setVisible(mnuPM1, "mnuPM1PasteRow", items.pasteRow);
        setVisible(mnuPM1, "mnuPM1DeleteRow", items.deleteRow);
        for (const char* name : {"mnuPM1Sep2", "mnuPM1SortAsc", "mnuPM1SortDesc"})
            setVisible(mnuPM1, name, items.sort);
        for (const char* name : {"mnuPM1Sep3", "mnuPM1NutTargets", "mnuPM1NutSelections"})
            setVisible(mnuPM1, name, items.nutrients);
    }
    rowCommandState().ActiveGrid = grid;
}

void SetEditMenuItems(platform::DataGrid* grid, QMenu* mnuEdit)
{
    if (grid) {
        const EditRowItems items = editRowItems(grid->selBookmarks().count());
        setEnabled(mnuEdit, "mnuEditCopyRow", items.copyRow);
        setEnabled(mnuEdit, "mnuEditPasteRow", items.pasteRow);
        setEnabled(mnuEdit, "mnuEditDeleteRow", items.deleteRow);
    }
    rowCommandState().ActiveGrid = grid;
}

void DisableEditMenuItems(QMenu* mnuEdit)
{
    for (const char* name : {"mnuEditCopyRow", "mnuEditPasteRow", "mnuEditDeleteRow"})
        setEnabled(mnuEdit, name, false);
}

void OpenGridPopup(platform::DataGrid* grid, double x)
{
    if (!grid)
        return;
    const int column = grid->colContaining(x);
    if (column >= 0 && column < grid->columns().count())
        core::mainState().PopupColumn = grid->column(column).dataField();
    core::pendingHooks().ShowGridPopupMenu(grid);
}

void copyCellText(platform::DataGrid& grid) { QGuiApplication::clipboard()->setText(grid.activeCell().selText()); }

void cutCellText(platform::DataGrid& grid)
{
    const QString selected = grid.activeCell().selText();
    QGuiApplication::clipboard()->setText(selected);
    if (!selected.isEmpty())
        replaceSelection(grid, QString());
}

void pasteCellText(platform::DataGrid& grid) { replaceSelection(grid, clipboardText()); }

bool undoCellText(platform::DataGrid& grid)
{
    if (!grid.cellEditor())
        return false;
    grid.activeCell().undo();
    stepColumnAndBack(grid);
    return true;
}

void undoRowEdits(platform::DataGrid& grid)
{
    const int column = grid.col();
    // The keys go to the focused control now, before the column moves could store the row.
    if (QWidget* focused = QApplication::focusWidget()) {
        sendEscape(focused);
        sendEscape(focused);
    }
    if (grid.col() != column)
        grid.setCol(column);
    stepColumnAndBack(grid);
}

void CopyGridText()
{
    if (platform::DataGrid* grid = activeGrid())
        copyCellText(*grid);
}

void CutGridText()
{
    if (platform::DataGrid* grid = activeGrid())
        cutCellText(*grid);
}

void PasteGridText()
{
    if (platform::DataGrid* grid = activeGrid())
        pasteCellText(*grid);
}

void UndoGridText()
{
    platform::DataGrid* grid = activeGrid();
    if (!grid || !undoCellText(*grid))
        core::LogError(QStringLiteral("basMain"), QStringLiteral("UndoGridText"),
                       QStringLiteral("No cell of the grid is being edited."));
}

void UndoGridRow()
{
    if (platform::DataGrid* grid = activeGrid())
        undoRowEdits(*grid);
}

} // namespace shell
