#pragma once

#include <QString>

namespace platform {

class DataGrid;

// The grid's current cell as its editor holds it: text and selection. Setting the text counts
// as the user's edit of the cell (BeforeColUpdate fires when the cell is left).
class GridActiveCell {
public:
    explicit GridActiveCell(DataGrid& grid) : grid_(grid) {}

    QString text() const;
    void setText(const QString& text);
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    // Undoes the last change typed into the cell's editor.
    void undo();

private:
    DataGrid& grid_;
};

} // namespace platform
