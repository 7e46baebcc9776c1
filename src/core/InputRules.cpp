/*
 * Turns Qt key events into numeric key and character codes, and applies the entry rules to
 * widgets: selecting, leaving on Enter, the keypad's comma and repairing number text. The
 * functions ending in "In" do the work on a given control, and their capitalised counterparts pass
 * the focused one, which may be null; a null control is left alone. The keypad rule takes two
 * calls for the same key, KeypadDecimalKeyDown before KeypadDecimalKeyPress, joined by a flag in
 * mainState().
 */
#include "core/InputRules.h"

#include "core/MainState.h"
#include "units/NumberText.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cmath>

namespace core {
namespace {

bool insideGrid(const QWidget* control)
{
    // The climb ends at the control's own window, so a dialog whose parent is a grid does not
    // count as inside it.
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
    }
    return false;
}

bool isMultiLine(const QWidget* control)
{
    return qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

bool isOneLineBox(const QWidget* control)
{
    // Only a combo's edit line is excluded below; the edit line inside a spin box still counts as
    // a one-line box.
    if (qobject_cast<const QAbstractSpinBox*>(control))
        return true;
    // A combo box's own edit line belongs to the combo, which is no text box.
    return qobject_cast<const QLineEdit*>(control) && !qobject_cast<const QComboBox*>(control->parentWidget());
}

// The text box a control shows its text in, when it has one.
QLineEdit* lineEditOf(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit;
    // Null for a combo box that is not editable, in which case selectAllIn selects nothing.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return nullptr;
}

// Only ASCII digits count; QChar::isDigit would also accept the digits of other scripts.
bool isNumberCharacter(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == u'.' || c == u','; }

int keypadKeyCode(int key)
{
    // Qt numbers the digit keys in sequence, so keypad 7 gives 96 + 7 = 103.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    // The keyboard layout decides whether this key arrives as a period or a comma, so both give
    // the one code.
    if (key == Qt::Key_Period || key == Qt::Key_Comma)
        return KeyCodeDecimal;
    return 0;
}

int namedKeyCode(int key)
{
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return KeyCodeTab;
    case Qt::Key_Return: case Qt::Key_Enter: return KeyCodeEnter;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: break;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key; // Qt's codes for these are their ASCII upper-case characters, as the original's
    // The function keys are consecutive too: F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 112 + (key - Qt::Key_F1);
    return 0;
}

} // namespace

int keyCodeOf(const QKeyEvent& event)
{
    // Keypad keys without a code of their own, such as its Enter or its arrows, go on to
    // namedKeyCode. A main-row period lacks the modifier and gives 0, so it never passes for the
    // decimal key.
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const int code = keypadKeyCode(event.key()))
            return code;
    }
    return namedKeyCode(event.key());
}

int keyAsciiOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return KeyAsciiEnter;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    const QString text = event.text();
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

LineMode lineModeOf(const QWidget* control)
{
    // The grid test comes first because a cell's editor can itself be a QLineEdit, which would
    // otherwise count as a one-line box and have its Enter turned into Tab.
    if (!control || insideGrid(control))
        return LineMode::NotText;
    if (isMultiLine(control))
        return LineMode::MultiLine;
    return isOneLineBox(control) ? LineMode::SingleLine : LineMode::NotText;
}

QString cleanNumericText(const QString& text, const QString& defaultText)
{
    // An infinite or NaN value is not accepted as a number here and goes on to the character scan.
    if (const std::optional<double> value = units::parseNumber(text); value && std::isfinite(*value))
        return *value >= 0 ? text : defaultText;
    // Keeps the leading run of number characters: if "12 kg" does not parse, kept stops at 2 and
    // "12" remains, while "abc" stops at 0 and gives the default.
    qsizetype kept = 0;
    while (kept < text.size() && isNumberCharacter(text.at(kept)))
        ++kept;
    return kept > 0 ? text.left(kept) : defaultText;
}

void selectAllIn(QWidget* control)
{
    if (QLineEdit* edit = lineEditOf(control))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(control))
        text->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
}

void enterToTabIn(QWidget* control, int& keyAscii)
{
    if (keyAscii != KeyAsciiEnter || lineModeOf(control) != LineMode::SingleLine)
        return;
    // Zero marks the key as used: InputRulesFilter::keyPress sees the change and keeps the Enter
    // from the control.
    keyAscii = 0;
    // At once, not queued: keys typed after Enter that reach a busy program in the same batch
    // must find the focus moved on already, not type into the box being left.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The Tab passes through the control's event filters as well; its character is 9, not 13, so
    // it does not come back into this rule.
    QCoreApplication::sendEvent(control, &tab);
}

void cleanNumericEntryIn(QWidget* control, const QString& defaultText)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit)
        return;
    const QString cleaned = cleanNumericText(edit->text(), defaultText);
    // setText moves the cursor and clears the undo history, so text that is already right is not
    // set again.
    if (cleaned != edit->text())
        edit->setText(cleaned);
}

void SelectAllText() { selectAllIn(QApplication::focusWidget()); }

void EnterToTab(int& keyAscii) { enterToTabIn(QApplication::focusWidget(), keyAscii); }

void KeypadDecimalKeyDown(int keyCode)
{
    // Cleared on each key down, so a decimal key whose key press never followed cannot turn a
    // later character into a comma.
    mainState().KeypadDecimal = false;
    if (mainState().DecimalComma && keyCode == KeyCodeDecimal)
        mainState().KeypadDecimal = true;
}

void KeypadDecimalKeyPress(int& keyAscii)
{
    // The flag serves one character: it is cleared once the comma has been given.
    if (mainState().KeypadDecimal && mainState().DecimalComma) {
        keyAscii = KeyAsciiComma;
        mainState().KeypadDecimal = false;
    }
}

void CleanNumericEntry(const QString& defaultText) { cleanNumericEntryIn(QApplication::focusWidget(), defaultText); }

} // namespace core
