#pragma once

#include "platform/GridColumn.h"

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// A reference, not a floor: what Qt itself costs for a window of ours. The census takes the
// kinds, places, texts and pictures of a real window's controls; the bare copy builds the same
// controls in a plain QDialog, with none of the program's logic, data or event handling (a grid
// is the program's own grid, given its columns and no rows).
namespace bench {

struct BareControl {
    enum class Kind { Widget, Frame, Label, LineEdit, PlainTextEdit, PushButton, ToolButton, CheckBox, RadioButton,
                      ComboBox, TabWidget, TabPage, Grid };
    Kind kind = Kind::Widget;
    int parent = -1; // index of the control it stands in, -1 for the window
    QRect geometry;
    bool hidden = false;
    QString text;       // caption, box text, or a tab page's title
    QPixmap picture;    // a label's picture
    int frameStyle = 0; // frames and labels
    QStringList items;  // a combo box's items
    QList<platform::GridColumnProps> columns; // a grid's columns; the copy is bound to no rows
    int splitterPos = 0;                      // a grid's frozen columns
};

struct BareWindow {
    QString title;
    QFont font; // the window's own face, which its controls inherit
    QSize size;
    bool fixedSize = false;
    QList<BareControl> controls;
};

// The controls of the window as they stand now; the inner parts of a control (a combo's
// list, a grid's scroll bars) come with the control.
BareWindow takeCensus(const QWidget& window);
// "12 QLabel, 40 QLineEdit, ...", for the benchmark's output.
QString describeCensus(const BareWindow& census);
// Builds the bare copy, shows it, lets it paint, hides it and destroys it, as the program's
// modal windows are in the benchmarks.
void showBareWindow(const BareWindow& census);

} // namespace bench
