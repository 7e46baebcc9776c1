#pragma once

#include "core/ValueRefusal.h"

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
    // A value out of its range, refused as every window refuses that kind of value ("Invalid Entry").
    bool outOfRange = false;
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

// The rule of target-set box k (1 to 35) where its column holds a limited range (the calorie
// percentages), named by the box's caption; none for the other boxes.
core::ValueRule targetBoxRule(const frmAddRec& window, int box);

} // namespace entry
