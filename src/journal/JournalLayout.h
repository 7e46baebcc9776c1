#pragma once

#include <optional>

namespace platform {
class DataGrid;
}

// The layout rules the journal, the quick journal and the planner share. None of the three has a
// layout manager: these move and size the controls of the JournalWindow contract by their places
// in twips (JournalWindow::places), and skip every control a window does not carry.
namespace journal {

class JournalWindow;

// Ratios of the last laid-out size to the current one; a place is scaled by dividing by them.
struct ScaleRatios {
    double x = 1;
    double y = 1;
};
// Nothing when a current size is 0.
std::optional<ScaleRatios> scaleRatios(double lastWidth, double lastHeight, double width, double height);

// A tab control keeps the controls of its inactive pages 75000 twips to the left of their place;
// scaling such a Left keeps that offset.
inline constexpr double HiddenPageOffset = 75000;
double scaledLeft(double left, double ratio);

// The width of a vertical scroll bar's thumb, in twips.
double scrollBarAllowance();
// What a fitted grid needs beyond its columns: the scroll bar's allowance and 330 twips, whole
// twips, on the journal and the planner; the allowance and 315 on the quick journal.
double gridAllowance(const JournalWindow& frm);
// The sum of the widths of the grid's visible columns, accumulated in whole twips.
double visibleColumnsWidth(const platform::DataGrid& grid);

// The meals grid's food column (keyed Meal) takes the width the grid has beyond its visible
// columns, the scroll bar's allowance and 330 twips; it never shrinks here.
void fitMealColumn(JournalWindow& frm);
// The notes grid's text column takes the width the grid has beside its date, the scroll bar's
// allowance and 330 twips, growing or shrinking with it (never below 1500 twips): neither the date
// nor a note is scrolled out of sight, and a note wraps inside what shows.
void fitNoteColumn(JournalWindow& frm);

// The journal's and the planner's resize pass, by the main window's view area: scales the tab
// control, stretches the grids to it with fixed margins and scales the notes panel and the
// measurement totals, from the size of the last pass (LastViewWidth/Height) to ViewAreaWidth/
// Height, which it then records. The journal also right-aligns its help buttons with the tab.
void ResizeControls(JournalWindow& frm);

// The quick journal's sizes: the window's current outer size and the size its controls were
// last laid out at, in twips.
struct QuickJournalSize {
    double width = 0;
    double height = 0;
    double lastWidth = 0;
    double lastHeight = 0;
};
// The quick journal's resize pass: widths in proportion, heights from the window's height; the
// close button 135 twips short of the right edge. Records the size as laid out.
void ResizeQuickJournalControls(JournalWindow& frm, QuickJournalSize& size);

// After a change of view reloaded the column layouts at their design widths (journal and planner):
// the food column takes the free width and the exercise columns follow the view's width against
// the design width.
void FitViewColumns(JournalWindow& frm);

// Fits the notes' text column to its grid and the exercises and measurements grids to their
// columns, then places, page by page,
// what hangs off each grid: button rows, totals and targets, labels, notes box, water, measurement
// panel and body totals. The first control that refuses its place ends the pass with one line in
// the error log; false then.
bool FixGridWidths(JournalWindow& frm);

} // namespace journal
