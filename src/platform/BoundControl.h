#pragma once

namespace platform {

// A control bound to a DataSource that can hold edits not yet written to the current row
// (a grid's row, a box's text). The source asks each one to write before its cursor leaves
// the row, on refresh, on updateRecord, and when the window closes or the database closes.
class BoundControl {
public:
    virtual ~BoundControl() = default;
    virtual bool hasPendingEdits() const = 0;
    // Writes the pending edits to the current row; false when they were refused or failed
    // (they are then still pending).
    virtual bool writePendingEdits() = 0;
    // Throws the pending edits away and shows the stored values again.
    virtual void discardPendingEdits() = 0;
};

} // namespace platform
