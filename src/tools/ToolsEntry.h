#pragma once

#include <QPointer>

class QWidget;

// How the rest of the program reaches the tools window.
namespace tools {

class frmTools;

// The tool list's rows; NoTool leaves the window on the tool it shows.
enum ToolRow { NoTool = -1, GoalPlannerTool = 0, CaloricNeedsTool = 1, BodyFatTool = 2 };

// The Tools menu items (a row) and the navigation frame's Tools button (NoTool): an open window
// is restored and brought to the front, a closed one is loaded and shown beside the main window,
// running its first activation. Then, for a row, the window switches to that tool, unless it
// closed itself on the way.
void ShowTools(int toolRow = NoTool);

// The main window's close, a profile switch, a log-off: the open tools window closes, writing back
// what it holds. False when it stays: what it holds could not be written and the user chose to stay.
bool UnloadTools();

// Help > About the Tools: the notice over the owner, whatever the stored choice.
void ShowToolsNotice(QWidget* owner);

struct ToolsState {
    QPointer<tools::frmTools> frmTools; // while loaded
};
ToolsState& toolsState();
// Closes and deletes a loaded window (tests).
void resetToolsState();

} // namespace tools
