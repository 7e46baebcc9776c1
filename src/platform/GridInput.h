#pragma once

#include <QPoint>

class QKeyEvent;
class QVariant;
class QString;
class QMouseEvent;
class QWheelEvent;

namespace platform {

class DataGrid;
class DropDown;

// A grid's keyboard and mouse: the handlers' events come first (KeyDown, KeyPress with a
// character that may be replaced or cancelled, MouseDown, ...), then the grid acts. Enter moves
// on as Tab does (except in a column of several lines), Tab past the last cell goes to the next
// row, Esc undoes the cell and then the row, Delete with no current column deletes the selected
// rows, the row selectors select rows (click, Ctrl, Shift, drag), header borders resize columns
// and the splitter can be dragged.
class GridInput {
public:
    explicit GridInput(DataGrid& grid) : grid_(grid) {}

    // True when the key was used (or cancelled) and must not reach the cell editor.
    bool keyPress(QKeyEvent& event, bool fromEditor);
    void keyRelease(QKeyEvent& event);
    void mousePress(QMouseEvent& event);
    void mouseMove(QMouseEvent& event);
    void mouseRelease(QMouseEvent& event);
    void mouseDoubleClick(QMouseEvent& event);
    void wheel(QWheelEvent& event);
    // The current cell's drop-down or value list; a pick becomes the cell's change.
    void openCellList();
    void toggleTick();
    void refreshLists();
    // A row chosen without the mouse (a screen reader's select), as a click on it.
    bool clickRow(int row);

private:
    void cellListPicked(int column, const QVariant& value, const QString& text, bool fromValueList);
    bool act(QKeyEvent& event, bool fromEditor);
    bool nextCell(bool forward);
    void tab(bool forward);
    void moveRows(int delta);
    bool caretAtEdge(bool start) const;
    void passToWindow(const QKeyEvent& event);
    void typeCharacter(int keyAscii);
    void pressOnSelector(int row, int shift);
    void pressOnCell(int row, int column, const QPoint& at);
    void dragSelect(int y);
    double twipsX(int viewportX) const;
    double twipsY(int viewportY) const;

    DataGrid& grid_;
    DropDown* valueList_ = nullptr; // the fixed value lists' drop-down, made when first needed
    bool selecting_ = false;
    int anchorRow_ = -1;
    int resizing_ = -1;
    bool movingSplitter_ = false;
    bool pressedInside_ = false;
};

} // namespace platform
