#include "shell/PopupCommands.h"

#include "core/Logs.h"
#include "core/MainState.h"
#include "platform/DataGrid.h"
#include "platform/Modal.h"
#include "shell/CopiedRows.h"
#include "shell/GridRowCommands.h"
#include "shell/PasteRows.h"
#include "shell/RowCommandState.h"
#include "shell/ShellState.h"

#include <QApplication>

namespace shell {
namespace {

using core::mainState;


QString commandWindowName(bool recipesCount)
{
    if (mainState().SetupFormOpen)
        return QStringLiteral("frmSetup");
    if (recipesCount && mainState().RecipesOpen)
        return QStringLiteral("frmRecipes");
    return mainState().CurrentFormName;
}

struct PasteWindow {
    const char* grid;
    const char* binding;
    const char* window; // nullptr: the journal window rule
};

constexpr PasteWindow PasteWindows[] = {
    {"grdNotes", "datNotes", nullptr},
    {"grdMeals", "datMeals", nullptr},
    {"grdActivities", "datActivities", nullptr},
    {"grdMeasurements", "datMeasurements", nullptr},
    {"grdMealsList", "datMealsList", "frmSetupFoods"},
    {"grdActivitiesList", "datActivitiesList", "frmSetupExercises"},
    {"grdLinksEdit", "datLinks", "frmSetupLinks"},
};

const PasteWindow* pasteWindowFor(const QString& gridName)
{
    for (const PasteWindow& entry : PasteWindows) {
        if (gridName == QLatin1String(entry.grid))
            return &entry;
    }
    return nullptr;
}

// Over the calendar the quick journal's grids are the ones in use.
QWidget* journalWindow()
{
    if (mainState().CurrentFormName == QLatin1String("frmData"))
        return shellState().frmQuickDiary;
    return shellState().CurrentForm;
}

// A list-setup window is open over the main window while its grid is in use.
QWidget* openWindowNamed(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

void refuseOtherKind()
{
    platform::Modal::messageBox(QStringLiteral("The data that was last copied was not of this type.  Please select and "
                                               "copy the corresponding data that you would like to paste first."),
                                platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Unable to Copy Data"));
}

void sortActiveGrid(int order) { SortGridData(activeGrid(), mainState().PopupColumn, order); }

} // namespace

QString pasteBindingFor(const QString& gridName)
{
    const PasteWindow* entry = pasteWindowFor(gridName);
    return entry ? QLatin1String(entry->binding) : QString();
}

void mnuPM1CopyRowNormal_Click() { CopyGridRows(activeGrid(), commandWindowName(true), NormalCopy); }

void mnuPM1CopyRowExternal_Click() { CopyGridRows(activeGrid(), commandWindowName(false), ExternalCopy); }

void mnuPM1DeleteRow_Click() { DeleteGridRows(activeGrid(), commandWindowName(false)); }

void mnuPM1SortAsc_Click() { sortActiveGrid(1); }

void mnuPM1SortDesc_Click() { sortActiveGrid(2); }

void mnuPM1PasteRow_Click()
{
    const QList<CopiedGridRow>& copied = rowCommandState().CopiedRows;
    platform::DataGrid* grid = activeGrid();
    if (copied.isEmpty() || !grid) {
        core::LogError(QStringLiteral("frmMDI"), QStringLiteral("mnuPM1PasteRow_Click"),
                       copied.isEmpty() ? QStringLiteral("No rows have been copied yet.")
                                        : QStringLiteral("The grid to paste into is gone."));
        return;
    }
    const QString gridName = grid->objectName();
    if (copied.first().GridName != gridName) {
        refuseOtherKind();
        return;
    }
    const PasteWindow* entry = pasteWindowFor(gridName);
    QWidget* window = entry && entry->window ? openWindowNamed(QLatin1String(entry->window)) : journalWindow();
    PasteGridRow(window, pasteBindingFor(gridName));
}

} // namespace shell
