// The food setup window's two grids: their columns, the commands that follow the current row,
// editing in place, deletion, keys and mouse, and printing.

#include "catalogue/frmSetupFoods.h"

#include "catalogue/CatalogueControls.h"
#include "catalogue/FoodListQuery.h"
#include "core/GridLeave.h"
#include "core/InputRules.h"
#include "core/Logs.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/SaveError.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/GridColumns.h"
#include "platform/GridKeys.h"
#include "platform/Modal.h"

#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>

namespace catalogue {
namespace {

using Keys = platform::GridKeys;

} // namespace

void frmSetupFoods::wireGrid(platform::DataGrid* grid, platform::DataSource* source, platform::DropDown* groups)
{
    platform::GridEvents& events = grid->events();
    events.initColumnProps = [this, grid] { SetFoodGridColumns(grid); };
    events.rowColChange = [this, grid](auto, int) { UpdateRowCommands(grid); };
    events.beforeColUpdate = [this, grid, source](int col, const QVariant&, bool& cancel) {
        NoteColumnEdit(col, grid, source);
        // The description came back from the guard: the typed text is thrown away.
        cancel = col == 0 && !ColumnEdited;
    };
    events.beforeUpdate = [this, grid](bool&) { MarkFoodModified(grid); };
    events.afterUpdate = [this] { FoodsStored = true; };
    events.beforeDelete = [this, grid](bool& cancel, bool& prompt) { ConfirmFoodDelete(cancel, prompt, grid); };
    events.afterDelete = [this, grid, source] { grdMealsList_AfterUpdate(grid, source); };
    events.keyDown = [this, grid](int& keyCode, int) { gridKeyDown(grid, keyCode); };
    events.keyPress = [](int& keyAscii) {
        core::KeypadDecimalKeyPress(keyAscii);
        core::EnterToTab(keyAscii);
    };
    events.mouseDown = [grid](int button, int, double x, double) { showGridPopup(*grid, button, x); };
    events.mouseMove = [grid](int button, int, double x, double y) { addDraggedRow(*grid, button, x, y); };
    events.scroll = [grid](int&) { grid->setCol(DummyColumn); };
    events.printInitialize = [this, grid](platform::GridPrintInfo& info) { gridPrintInitialize(grid, info); };
    // The grid's own messages are never shown; a refused deletion is told as the Delete button's.
    events.error = [grid](platform::GridError error, const QString& description) {
        core::ShowRefusedCell(*grid, error, description, deletionDoor());
    };
    core::storeRowOnLeavingGrid(grid);
    groups->events().initColumnProps = [grid, groups] {
        const double width = grid->column(GroupColumn).width();
        groups->setListWidth(width);
        groups->columns()[1].setWidth(width);
    };
}

// The group column shows its description through its list; the nutrient columns show the ten
// nutrients of the journal (an empty slot shows nothing).
void frmSetupFoods::SetFoodGridColumns(platform::DataGrid* grid)
{
    grid->column(GroupColumn).setDropDown(grid->objectName() == QLatin1String("grdMealsList") ? ddnMealGroups
                                                                                             : ddnMealGroupsSearch);
    setNutrientColumns(*grid);
    for (int slot = 1; slot <= 10; ++slot) {
        platform::GridColumn& column = grid->column(QStringLiteral("Nut%1").arg(slot));
        column.setAlignment(Qt::AlignRight);
        column.setVisible(!column.dataField().isEmpty());
    }
}

// A pre-loaded food is copied, not deleted; an own food the reverse.
void frmSetupFoods::UpdateRowCommands(platform::DataGrid* grid)
{
    platform::GridActiveCell cell = grid->activeCell();
    cell.setSelStart(0);
    cell.setSelLength(int(cell.text().size()));
    // The buttons follow the grid of the tab shown, once the window stands.
    if (!Loaded || grid != activeGrid())
        return;
    const bool hasRow = grid->dataSource()->recordset().hasCurrent();
    const bool preLoaded = grid->column(QStringLiteral("RecordTypeID")).value().toInt() == PreLoadedFoods;
    grid->setAllowDelete(!preLoaded);
    cmdDeleteMeal->setEnabled(hasRow && !preLoaded);
    cmdCopyMeal->setEnabled(hasRow && preLoaded);
    cmdAllNutrients->setEnabled(hasRow);
}

void frmSetupFoods::NoteColumnEdit(int colIndex, platform::DataGrid* grid, platform::DataSource* source)
{
    if (colIndex != DummyColumn)
        ColumnEdited = true;
    // A description that reads as the group's name came from the group list, not from the user.
    if (grid->column(GroupColumn).text() != grid->column(0).text())
        return;
    const QVariant stored = source->recordset().field(QStringLiteral("MealDesc"));
    if (!stored.isNull() && colIndex != 0)
        grid->column(0).setValue(stored);
    ColumnEdited = false;
}

void frmSetupFoods::MarkFoodModified(platform::DataGrid* grid)
{
    if (ColumnEdited)
        grid->column(QStringLiteral("IsModified")).setValue(true);
    ColumnEdited = false;
}

// After a list rebuild, a row open for editing that nobody typed into is let go.
void frmSetupFoods::CancelUntouchedEdit()
{
    if (ColumnEdited)
        return;
    if (datMealsList->editMode() != platform::Recordset::EditMode::None) {
        grdMealsList->cancelUpdate();
        return;
    }
    if (datMealsSearch->editMode() != platform::Recordset::EditMode::None)
        grdMealsSearch->cancelUpdate();
}

void frmSetupFoods::ConfirmFoodDelete(bool& cancel, bool& dispPromptMsg, platform::DataGrid* grid)
{
    dispPromptMsg = false;
    const QString text = grid->selBookmarks().count() > 1
        ? tr("When you delete these foods from the list, any journal entries containing these foods will also be "
             "deleted.  Are you sure you want to continue?")
        : tr("When you delete this food from the list, any journal entries containing this food will also be deleted.  "
             "Are you sure you want to continue?");
    cancel = platform::Modal::messageBox(text, platform::Buttons::YesNo, platform::Icon::Question,
                                         tr("Warning: Delete Food?")) != platform::Answer::Yes;
}

void frmSetupFoods::grdMealsList_AfterUpdate(platform::DataGrid* grid, platform::DataSource* source)
{
    const platform::Recordset& rs = source->recordset();
    if (!rs.hasCurrent() || grid->column(GroupColumn).text() != grid->column(0).text())
        return;
    grid->column(0).setValue(rs.field(QStringLiteral("MealDesc")));
}

void frmSetupFoods::gridKeyDown(platform::DataGrid* grid, int& keyCode)
{
    // Moving between rows leaves no cell open for typing.
    if (keyCode == Keys::Up || keyCode == Keys::Down || keyCode == Keys::PageUp || keyCode == Keys::PageDown)
        grid->setCol(DummyColumn);
    core::KeypadDecimalKeyDown(keyCode);
    // Delete inside a cell works on its text, never on rows; on selected rows it deletes them as
    // the button does.
    if (keyCode == Keys::Delete && grid->col() != -1)
        grid->selBookmarks().removeAll();
    else if (keyCode == Keys::Delete && grid->allowDelete() && grid->selBookmarks().count() > 0) {
        keyCode = 0;
        cmdDeleteMeal_Click();
    }
}

void frmSetupFoods::gridPrintInitialize(platform::DataGrid* grid, platform::GridPrintInfo& info) const
{
    QFont font(QStringLiteral("MS Sans Serif"), 12);
    font.setBold(true);
    grid->setPageHeaderFont(font);
    info.pageFooter = tr("Page: <page number>");
    if (grid == grdMealsList)
        info.pageHeader = tr("Food List: ") + cboRecordTypeMeals->currentText() + QStringLiteral("     ") +
                          tr("Food Group: ") + cboMealGroups->currentText();
    else
        info.pageHeader = tr("Food Search Results for: ") + QLatin1Char('"') + txtFind->text() + QLatin1Char('"');
}

} // namespace catalogue
