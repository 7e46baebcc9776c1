#include "tools/ToolsEntry.h"

#include "core/MainState.h"
#include "platform/Modal.h"
#include "tools/frmMedicalDisclaimer.h"
#include "tools/frmTools.h"

#include <QCoreApplication>

namespace tools {
namespace {

void bringToFront(frmTools& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

ToolsState& toolsState()
{
    static ToolsState state;
    return state;
}

void resetToolsState()
{
    if (frmTools* window = toolsState().frmTools) {
        window->close();
        delete window;
    }
    toolsState() = ToolsState{};
}

void ShowTools(int toolRow)
{
    ToolsState& state = toolsState();
    if (core::mainState().ToolsOpen && state.frmTools) {
        bringToFront(*state.frmTools);
    } else {
        state.frmTools = new frmTools;
        bringToFront(*state.frmTools);
        // Showing a window runs its first activation before the caller goes on.
        state.frmTools->Form_Activate();
    }
    if (toolRow == NoTool)
        return;
    QCoreApplication::processEvents();
    if (!core::mainState().ToolsOpen || !state.frmTools)
        return;
    state.frmTools->chooseTool(toolRow);
}

bool UnloadTools()
{
    if (core::mainState().ToolsOpen && toolsState().frmTools)
        return toolsState().frmTools->close();
    return true;
}

void ShowToolsNotice(QWidget* owner)
{
    frmMedicalDisclaimer notice(owner);
    platform::Modal::showModal(notice, owner);
}

} // namespace tools
