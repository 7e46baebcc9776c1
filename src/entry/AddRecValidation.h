#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace entry {

class frmAddRec;

// A rule that failed: the box that gets the focus, and the message box's text and title.
struct AddRecRefusal {
    QWidget* box = nullptr;
    QString text;
    QString title;
};

// What the visible frame's rules found: nothing (the frame may be stored), a refusal, or a fault
// that stopped the rules (its description; the frame then counts as accepted).
struct AddRecVerdict {
    std::optional<AddRecRefusal> refusal;
    QString fault;
};

// Runs the rules of the frame shown, in their order, stopping at the first that fails. Boxes that
// the rules correct (unusable nutrients, recipe servings, a login id taken from the name) are
// changed in place.
AddRecVerdict validateAddRecFrame(frmAddRec& window);

// A text that reads as a number in the locale (blanks around it allowed; "" is none).
bool isNumericText(const QString& text);

} // namespace entry
