#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "core/NamedControl.h"

class QAction;
class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class DataGrid;
}

// Small steps the journal windows share while building their controls, and the grids' right
// press.
namespace journal {

class JournalWindow;

// Page coordinates of the journal and the planner, in twips: the button rows under the tab strip,
// the grids below.
inline constexpr double ButtonTop = 450;
inline constexpr double ButtonHeight = 345;
inline constexpr double GridTop = 900;
inline constexpr double LineHeight = 255;

// Twips to whole pixels, halves to even.
int twipsToPx(double twips);

using core::named;

// The window's bindings on MainDB, named as the engine knows them: meals, exercises and the three
// pick lists, and but for the planner the day's note, measurements and water.
void createJournalSources(JournalWindow& frm);

// The view area the journal and the planner are designed for (twips): the main window's
// measured one, or the design's own before it has been measured.
double designViewWidth();
double designViewHeight();

// The main window's two export items, which work on a journal window's grids while the journal
// or the planner is loaded: a window unloading while the other is shown leaves them enabled.
// They are held weakly: a window unloading while the main window goes leaves them alone.
class ExportItems {
public:
    void enable(QWidget* form);
    void disable(const QWidget* form);

private:
    static QList<QPointer<const QWidget>>& loadedWindows();

    QList<QPointer<QAction>> items_;
};

QPushButton* newButton(const char* name, const char* caption, const char* tip, QWidget* parent);
QLabel* newLabel(const QString& name, const QString& caption, QWidget* parent);

// A right press on a journal grid: PopupColumn takes the field of the column under the pointer
// (x in twips), and the main window's grid pop-up menu opens over that grid. Other buttons do
// nothing.
void gridRightPress(platform::DataGrid* grid, int button, double x);

} // namespace journal
