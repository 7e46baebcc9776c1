#pragma once

#include <QString>

#include <functional>

class QLineEdit;

// A value out of its range is refused the same way in every window that takes it: by the one rule
// of its kind, when its box is left and again before anything is stored, with the one "Invalid
// Entry" box naming the limit, and the focus back in the box with its text selected.
namespace core {

// Why a text cannot be stored ("" when it can).
using ValueRule = std::function<QString(const QString& text)>;

// Refuses the box's text by its rule; false when the text passes. While one refusal is being told,
// another box reached meanwhile is refused without a second message.
bool refuseByRule(QLineEdit* box, const ValueRule& rule);

// Leaving the box for another control of its window (not for another window or a pop-up) checks it
// by its rule once the focus has moved, so that the click that left it ends first.
void refuseWhenLeft(QLineEdit* box, ValueRule rule);

} // namespace core
