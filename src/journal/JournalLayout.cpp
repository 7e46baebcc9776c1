#include "journal/JournalLayout.h"

#include "core/Logs.h"
#include "core/MainState.h"
#include "journal/JournalColumns.h"
#include "journal/JournalViews.h"
#include "journal/JournalWindow.h"
#include "platform/DataGrid.h"
#include "platform/StepBar.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <initializer_list>

namespace journal {
namespace {

using platform::DataGrid;

// One step of a scaling pass: a control that refuses its place keeps its old one, and the pass
// goes on.
template <typename Step>
void tolerant(Step&& step)
{
    try {
        step();
    } catch (const LayoutRefused&) {
    }
}

void scaleVisibleColumns(DataGrid* grid, double ratio)
{
    if (!grid)
        return;
    for (int i = 0; i < grid->columns().count(); ++i) {
        platform::GridColumn& column = grid->column(i);
        if (column.isVisible())
            tolerant([&] { column.setWidth(column.width() / ratio); });
    }
}

// A column that FixGridWidths relies on; a missing one ends the pass.
platform::GridColumn& columnAt(DataGrid* grid, int index)
{
    if (!grid || index < 0 || index >= grid->columns().count())
        throw LayoutRefused("Invalid column index");
    return grid->column(index);
}

struct GridMargins {
    DataGrid* grid;
    double width;  // the tab's width less this
    double height; // the tab's height less the grid's top and this
};

void stretchGridsToTab(JournalWindow& frm, double tabWidth, double tabHeight, double rx)
{
    ControlPlaces& p = frm.places;
    for (const GridMargins& m : {GridMargins{frm.grdActivities, 300, 660}, GridMargins{frm.grdMeals, 300, 975},
                                 GridMargins{frm.grdMeasurements, 480, 765}, GridMargins{frm.grdNotes, 480, 480}}) {
        if (!m.grid)
            continue;
        tolerant([&] { p.setWidth(m.grid, tabWidth - m.width); });
        tolerant([&] { p.setHeight(m.grid, tabHeight - p.top(m.grid) - m.height); });
        if (m.grid == frm.grdMeals) {
            tolerant([&] { fitMealColumn(frm); });
        } else {
            scaleVisibleColumns(m.grid, rx);
            if (m.grid == frm.grdNotes)
                tolerant([&] { fitNoteColumn(frm); });
        }
    }
}

void scaleJournalPanels(JournalWindow& frm, const ScaleRatios& r)
{
    ControlPlaces& p = frm.places;
    for (QWidget* control : {static_cast<QWidget*>(frm.txtNotes), frm.pnlNotes}) {
        if (!control)
            continue;
        tolerant([&] { p.setWidth(control, p.width(control) / r.x); });
        tolerant([&] { p.setHeight(control, p.height(control) / r.y); });
    }
    if (QWidget* check = static_cast<QWidget*>(frm.chkBodyFat)) {
        tolerant([&] { p.setLeft(check, scaledLeft(p.left(check), r.x)); });
        tolerant([&] { p.setTop(check, p.top(check) / r.y); });
    }
    for (QWidget* panel : {frm.pnlBodyTotals1, frm.pnlBodyTotals2}) {
        if (panel)
            tolerant([&] { p.setTop(panel, p.top(panel) / r.y); });
    }
}

void scaleViewArea(JournalWindow& frm, const ScaleRatios& r)
{
    QWidget* tab = frm.SSTab1;
    if (!tab)
        return;
    ControlPlaces& p = frm.places;
    tolerant([&] { p.setWidth(tab, p.width(tab) / r.x); });
    tolerant([&] { p.setHeight(tab, p.height(tab) / r.y); });
    stretchGridsToTab(frm, p.width(tab), p.height(tab), r.x);
    if (frm.isJournal())
        scaleJournalPanels(frm, r);
}

void alignHelpButtons(JournalWindow& frm)
{
    if (!frm.SSTab1 || !frm.cmdHelp)
        return;
    ControlPlaces& p = frm.places;
    tolerant([&] { p.setLeft(frm.cmdHelp, p.right(frm.SSTab1) - p.width(frm.cmdHelp)); });
    if (frm.cmdTips)
        tolerant([&] { p.setLeft(frm.cmdTips, p.left(frm.cmdHelp) - p.width(frm.cmdTips) - 120); });
}

// ---- FixGridWidths, page by page ----

// Right-aligns a row of buttons, given from right to left, with an edge; missing buttons are
// not in the row.
void alignButtonRow(ControlPlaces& p, double rightEdge, std::initializer_list<QPushButton*> rightToLeft)
{
    double edge = rightEdge;
    for (QPushButton* button : rightToLeft) {
        if (!button)
            continue;
        p.setLeft(button, edge - p.width(button));
        edge = p.left(button) - 105;
    }
}

// Never wider than its page: columns beyond it scroll, and what hangs off the grid's right edge
// (the button row, the totals) stays in sight.
void fitGridToColumns(JournalWindow& frm, DataGrid* grid)
{
    if (!grid)
        return;
    ControlPlaces& p = frm.places;
    double width = visibleColumnsWidth(*grid) + gridAllowance(frm);
    if (frm.SSTab1)
        width = std::min(width, p.width(frm.SSTab1) - 2 * p.left(grid) - 60);
    p.setWidth(grid, width);
}

void placeNotesPage(JournalWindow& frm)
{
    ControlPlaces& p = frm.places;
    if (frm.grdNotes && frm.pnlNotes) {
        p.setWidth(frm.pnlNotes, p.width(frm.grdNotes));
        p.setHeight(frm.pnlNotes, p.height(frm.grdNotes));
    }
    if (!frm.pnlNotes)
        return;
    if (frm.txtNotes) {
        const QRectF panel = p.of(frm.pnlNotes);
        p.place(frm.txtNotes, {panel.left() + 15, panel.top() + 15, panel.width() - 30, panel.height() - 30});
    }
    alignButtonRow(p, p.right(frm.pnlNotes), {frm.cmdPrintNote, frm.cmdDeleteNote, frm.cmdNewNote});
    if (frm.grdNotes && frm.pnlNotesLines) {
        p.setLeft(frm.pnlNotesLines, p.right(frm.grdNotes) - p.width(frm.pnlNotesLines));
        p.setTop(frm.pnlNotesLines, p.bottom(frm.grdNotes));
    }
}

void placeWater(JournalWindow& frm)
{
    ControlPlaces& p = frm.places;
    DataGrid* grid = frm.grdMeals;
    // The line runs up to the totals label, which naming a day in the all-dates view can reach
    // past the grid's left edge; the line then has no length.
    if (frm.pnlWater2 && frm.lblTotalsMeals) {
        const double length = std::max(0.0, p.left(frm.lblTotalsMeals) - p.left(grid));
        p.place(frm.pnlWater2, {p.left(grid), p.bottom(grid) - 15, length, 15});
    }
    if (!frm.pnlWater)
        return;
    p.setTop(frm.pnlWater, p.bottom(grid) + 120);
    if (frm.sclWater)
        p.setTop(static_cast<QWidget*>(frm.sclWater), p.top(frm.pnlWater));
    for (QWidget* control : {static_cast<QWidget*>(frm.txtWater), static_cast<QWidget*>(frm.lblWater1),
                             static_cast<QWidget*>(frm.lblWater2)}) {
        if (control)
            p.setTop(control, p.top(frm.pnlWater) + 60);
    }
}

void placeMealsPage(JournalWindow& frm)
{
    DataGrid* grid = frm.grdMeals;
    if (!grid)
        return;
    ControlPlaces& p = frm.places;
    alignButtonRow(p, p.right(grid),
                   {frm.cmdPlannedMeals, frm.cmdMealSetup, frm.cmdPrintMeal, frm.cmdDeleteMeal, frm.cmdNewMeal});
    if (grid->columns().indexOf(QStringLiteral("Meal")) < 0)
        throw LayoutRefused("Invalid column key");
    const platform::GridColumn& meal = grid->column(QStringLiteral("Meal"));
    const double x = p.left(grid) + meal.left() + meal.width();
    const double sb = scrollBarAllowance();
    if (DataGrid* totals = frm.grdMealTotals) {
        p.place(totals, {x, p.bottom(grid), p.right(grid) - x - sb, p.height(totals)});
        if (DataGrid* targets = frm.grdMealTargets)
            p.place(targets, {x, p.bottom(totals) - 15, p.right(grid) - x - sb, p.height(targets)});
        if (QLabel* label = frm.lblTotalsMeals) {
            p.setLeft(label, x - p.width(label) + 15);
            p.setTop(label, frm.isQuickJournal() ? p.top(totals) - 15 : p.top(totals));
        }
    }
    if (frm.isQuickJournal())
        return;
    if (QLabel* label1 = frm.lblTotalsMeals1; label1 && frm.lblTotalsMeals) {
        p.setLeft(label1, x - p.width(label1) + 15);
        p.setTop(label1, p.bottom(frm.lblTotalsMeals) - 15);
        if (frm.pnlLearnMore) {
            p.setLeft(frm.pnlLearnMore, p.right(grid) - p.width(frm.pnlLearnMore));
            p.setTop(frm.pnlLearnMore, p.bottom(label1) + 75);
        }
        // The net-calorie line starts at the grid's edge, as on the exercises page: under the
        // water box there is the whole width up to the link.
        if (frm.lblTotalsMeals2 && frm.pnlLearnMore) {
            p.place(frm.lblTotalsMeals2, {p.left(grid), p.bottom(label1) + 75,
                                          p.left(frm.pnlLearnMore) - p.left(grid) - 60, p.height(frm.lblTotalsMeals2)});
        }
    }
    if (frm.isJournal())
        placeWater(frm);
}

void placeExercisesPage(JournalWindow& frm)
{
    DataGrid* grid = frm.grdActivities;
    if (!grid)
        return;
    ControlPlaces& p = frm.places;
    alignButtonRow(p, p.right(grid),
                   {frm.cmdPlannedActivities, frm.cmdExerciseSetup, frm.cmdPrintActivity, frm.cmdDeleteActivity,
                    frm.cmdNewActivity});
    const double left = p.left(grid);
    if (frm.isQuickJournal()) {
        if (frm.lblMinutes) {
            const platform::GridColumn& minutes = columnAt(grid, 2);
            p.place(frm.lblMinutes, {left + minutes.left(), p.bottom(grid), minutes.width(), p.height(frm.lblMinutes)});
        }
        if (frm.lblCaloriesActivities) {
            const platform::GridColumn& calories = columnAt(grid, 4);
            p.place(frm.lblCaloriesActivities, {left + calories.left() - 45, p.bottom(grid), calories.width(),
                                                p.height(frm.lblCaloriesActivities)});
        }
        if (frm.lblTotalsActivities && frm.lblMinutes) {
            p.setLeft(frm.lblTotalsActivities, p.left(frm.lblMinutes) - p.width(frm.lblTotalsActivities) + 15);
            p.setTop(frm.lblTotalsActivities, p.top(frm.lblMinutes));
        }
        return;
    }
    if (!frm.lblMinutes)
        return;
    const platform::GridColumn& minutes = columnAt(grid, 2);
    p.place(frm.lblMinutes, {left + minutes.left(), p.bottom(grid) - 15, minutes.width() + 15, p.height(frm.lblMinutes)});
    if (frm.lblCaloriesActivities) {
        p.place(frm.lblCaloriesActivities, {p.right(frm.lblMinutes) - 15, p.top(frm.lblMinutes),
                                            columnAt(grid, 3).width() + columnAt(grid, 4).width() + 15,
                                            p.height(frm.lblCaloriesActivities)});
    }
    QLabel* totals = frm.lblTotalsActivities;
    if (!totals)
        return;
    if (isAllDatesView(frm)) {
        const platform::GridColumn& first = columnAt(grid, 0);
        p.place(totals, {left + first.left(), p.top(frm.lblMinutes), first.width() + columnAt(grid, 1).width() + 15,
                         p.height(totals)});
    } else {
        const platform::GridColumn& second = columnAt(grid, 1);
        p.place(totals, {left + second.left(), p.top(frm.lblMinutes), second.width() + 15, p.height(totals)});
    }
    if (QLabel* net = frm.lblTotalsActivities2)
        p.place(net, {p.left(totals), p.bottom(totals) + 45, p.right(grid) - p.left(totals), p.height(net)});
}

void placeMeasurementsPage(JournalWindow& frm)
{
    DataGrid* grid = frm.grdMeasurements;
    if (!grid)
        return;
    ControlPlaces& p = frm.places;
    alignButtonRow(p, p.right(grid), {frm.cmdPrintMeasurement, frm.cmdDeleteMeasurement, frm.cmdNewMeasurement});
    if (QWidget* panel = frm.pnlMeasurements; panel && frm.SSTab1) {
        double left = (p.width(frm.SSTab1) - p.width(panel)) / 2;
        if (p.left(panel) < 0)
            left -= HiddenPageOffset;
        p.setLeft(panel, left);
        p.setTop(panel, (p.height(frm.SSTab1) - p.height(panel)) / 2);
    }
    QWidget* totals = frm.pnlBodyTotals1;
    if (!totals)
        return;
    p.place(totals, {p.left(grid), p.bottom(grid), p.width(grid), p.height(totals)});
    if (QWidget* check = static_cast<QWidget*>(frm.chkBodyFat)) {
        p.setLeft(check, p.right(grid) - p.width(check));
        p.setTop(check, p.bottom(totals) + 30);
    }
    for (int j = 1; j <= grid->columns().count() - 2; ++j) {
        QLabel* label = std::size_t(j) < frm.lblBodyTotals.size() ? frm.lblBodyTotals[std::size_t(j)] : nullptr;
        if (!label)
            throw LayoutRefused("Control array element does not exist");
        const platform::GridColumn& column = grid->column(j);
        p.setLeft(label, column.left());
        p.setWidth(label, column.width() + 15);
        // A difference under a column scrolled out of sight would stand cut at the grid's edge.
        label->setVisible(column.isVisible() && column.left() + column.width() + 15 <= p.width(grid));
    }
    if (QWidget* overall = frm.pnlBodyTotals2) {
        const double first = columnAt(grid, 0).left();
        p.setLeft(overall, first);
        if (QLabel* label = frm.lblBodyTotals[1])
            p.setWidth(overall, p.left(label) + 15 - first);
    }
}

} // namespace

std::optional<ScaleRatios> scaleRatios(double lastWidth, double lastHeight, double width, double height)
{
    if (width == 0 || height == 0)
        return std::nullopt;
    return ScaleRatios{lastWidth / width, lastHeight / height};
}

double scaledLeft(double left, double ratio)
{
    if (left < 0)
        return (left + HiddenPageOffset) / ratio - HiddenPageOffset;
    return left / ratio;
}

double scrollBarAllowance()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) * units::TwipsPerPixel;
}

double gridAllowance(const JournalWindow& frm)
{
    if (frm.isQuickJournal())
        return scrollBarAllowance() + 315;
    return double(units::roundToLong(scrollBarAllowance() + 330));
}

double visibleColumnsWidth(const platform::DataGrid& grid)
{
    long long total = 0;
    for (int i = 0; i < grid.columns().count(); ++i) {
        const platform::GridColumn& column = grid.columns()[i];
        if (column.isVisible())
            total = units::roundToLong(double(total) + column.width());
    }
    return double(total);
}

void fitMealColumn(JournalWindow& frm)
{
    DataGrid* grid = frm.grdMeals;
    if (!grid || grid->columns().indexOf(QStringLiteral("Meal")) < 0)
        return;
    const double total = double(units::roundToLong(visibleColumnsWidth(*grid) + scrollBarAllowance() + 330));
    const double width = frm.places.width(grid);
    if (width > total) {
        platform::GridColumn& meal = grid->column(QStringLiteral("Meal"));
        meal.setWidth(meal.width() + (width - total));
    }
}

void fitNoteColumn(JournalWindow& frm)
{
    DataGrid* grid = frm.grdNotes;
    if (!grid)
        return;
    constexpr double LeastNoteWidth = 1500;
    platform::GridColumn& note = columnAt(grid, NoteTextColumn);
    const double beside = visibleColumnsWidth(*grid) - note.width();
    note.setWidth(std::max(LeastNoteWidth, frm.places.width(grid) - gridAllowance(frm) - beside));
}

void ResizeControls(JournalWindow& frm)
{
    core::MainState& state = core::mainState();
    QWidget* window = frm.form();
    // The moves are not drawn one by one.
    const bool updates = window->updatesEnabled();
    window->setUpdatesEnabled(false);
    if (state.LastViewWidth != 0) {
        const auto ratios = scaleRatios(state.LastViewWidth, state.LastViewHeight, state.ViewAreaWidth, state.ViewAreaHeight);
        if (ratios && (ratios->x != 1 || ratios->y != 1))
            scaleViewArea(frm, *ratios);
    }
    state.LastViewWidth = state.ViewAreaWidth;
    state.LastViewHeight = state.ViewAreaHeight;
    if (frm.isJournal())
        alignHelpButtons(frm);
    window->setUpdatesEnabled(updates);
}

void ResizeQuickJournalControls(JournalWindow& frm, QuickJournalSize& size)
{
    const auto r = scaleRatios(size.lastWidth, size.lastHeight, size.width, size.height);
    if (r && (r->x != 1 || r->y != 1) && frm.SSTab1) {
        ControlPlaces& p = frm.places;
        const double h = size.height - p.top(frm.SSTab1) - 360;
        tolerant([&] { p.setWidth(frm.SSTab1, p.width(frm.SSTab1) / r->x); });
        tolerant([&] { p.setHeight(frm.SSTab1, h); });
        struct Stretch {
            QWidget* control;
            double margin; // below the control, from the tab's height
        };
        for (const Stretch& s : {Stretch{frm.grdMeals, 285}, Stretch{frm.grdActivities, 285}, Stretch{frm.pnlNotes, 120},
                                 Stretch{frm.txtNotes ? static_cast<QWidget*>(frm.txtNotes) : nullptr, 135}}) {
            if (!s.control)
                continue;
            tolerant([&] { p.setWidth(s.control, p.width(s.control) / r->x); });
            tolerant([&] { p.setHeight(s.control, h - p.top(s.control) - s.margin); });
        }
        scaleVisibleColumns(frm.grdActivities, r->x);
        if (frm.cmdClose)
            tolerant([&] { p.setLeft(frm.cmdClose, size.width - p.width(frm.cmdClose) - 135); });
    }
    size.lastWidth = size.width;
    size.lastHeight = size.height;
}

void FitViewColumns(JournalWindow& frm)
{
    const core::MainState& state = core::mainState();
    if (state.ViewAreaWidth == 0)
        return;
    const double ratio = double(state.DesignViewWidth) / state.ViewAreaWidth;
    tolerant([&] { fitMealColumn(frm); });
    if (ratio != 0)
        scaleVisibleColumns(frm.grdActivities, ratio);
}

bool FixGridWidths(JournalWindow& frm)
{
    try {
        fitNoteColumn(frm);
        placeNotesPage(frm);
        placeMealsPage(frm);
        fitGridToColumns(frm, frm.grdActivities);
        placeExercisesPage(frm);
        fitGridToColumns(frm, frm.grdMeasurements);
        placeMeasurementsPage(frm);
        return true;
    } catch (const LayoutRefused& error) {
        core::LogError(frm.formName(), QStringLiteral("FixGridWidths"), QString::fromUtf8(error.what()));
        return false;
    }
}

} // namespace journal
