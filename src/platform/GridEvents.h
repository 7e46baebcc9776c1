#pragma once

#include "platform/Recordset.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace platform {

// What a grid's print routine hands to its PrintInitialize handler.
struct GridPrintInfo {
    // Texts laid out as "left<Tab>centre<Tab>right"; "<page number>" becomes the page's number.
    QString pageHeader;
    QString pageFooter;
    // Yes: the page stands upright; No: it lies on its side (wide grids).
    bool portrait = false;
    // Yes: a cell's text wraps over as many lines as it needs; No: one line, cut at the border.
    bool wrapCells = false;
};

// Where a point of the grid lies (whereIs).
enum class GridArea { Outside = 0, Caption = 1, GroupHeader = 2, ColumnHeader = 3, Data = 4, RowSelector = 5 };

// Why the grid raised its Error event.
enum class GridError { Conversion = 1, Write = 2, Delete = 3 };

// The grid's events. Each handler is called directly, before the grid goes on, and may change
// the arguments passed by reference (0 or true cancels). Unset handlers are skipped.
// Positions are in twips from the grid's top left corner; buttons 1 left, 2 right, 4 middle;
// shift bits 1 Shift, 2 Ctrl, 4 Alt.
struct GridEvents {
    using Bookmark = Recordset::Bookmark;

    std::function<void()> initColumnProps;
    std::function<void(Bookmark lastRow, int lastCol)> rowColChange;
    std::function<void(int col, const QVariant& oldValue, bool& cancel)> beforeColUpdate;
    std::function<void(int col)> afterColUpdate;
    std::function<void(bool& cancel)> beforeUpdate;
    std::function<void()> afterUpdate;
    std::function<void(bool& cancel, bool& dispPromptMsg)> beforeDelete;
    std::function<void()> afterDelete;
    // The grid never shows a message of its own; this is the only report of a failure.
    std::function<void(GridError error, const QString& description)> error;
    std::function<void()> btnClick;
    std::function<void()> change;
    std::function<void(int& keyCode, int shift)> keyDown;
    std::function<void(int& keyAscii)> keyPress;
    std::function<void(int& keyCode, int shift)> keyUp;
    std::function<void(int button, int shift, double x, double y)> mouseDown;
    std::function<void(int button, int shift, double x, double y)> mouseMove;
    std::function<void(int button, int shift, double x, double y)> mouseUp;
    std::function<void()> click;
    std::function<void()> dblClick;
    // A screen reader's press of a cell, once its row is current as a click makes it. Only a
    // grid that sets it offers its cells' press to a reader.
    std::function<void()> rowPress;
    // The rows selected with the row selectors changed (selType 2).
    std::function<void(int selType)> selChange;
    // Before the user scrolls the grid (scroll bar or wheel); cancel is 0 or 1.
    std::function<void(int& cancel)> scroll;
    // After the grid scrolled, by the user or by code.
    std::function<void()> afterScroll;
    // The user dragged the splitter; splitterPos() already holds the new position.
    std::function<void()> splitterMove;
    // The user dragged a column's right border; its width already holds the new value.
    std::function<void(int col)> colResize;
    std::function<void(GridPrintInfo& info)> printInitialize;
};

} // namespace platform
