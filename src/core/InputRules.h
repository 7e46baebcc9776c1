#pragma once

#include <QString>

class QKeyEvent;
class QWidget;

// The input rules every data-entry box shares: focus selects the whole text, Enter moves to the
// next control except in multi-line boxes, the keypad's decimal key types "," where the locale's
// decimal separator is a comma, and a number box puts back a default for an entry that is empty,
// negative or no number. Windows wire them with installInputRules (InputRulesFilter.h); the
// procedures below are what a control's own key handlers (the grids') call.
namespace core {

// The original's key codes (KeyDown) and characters (KeyPress) that the program names.
inline constexpr int KeyCodeTab = 9;
inline constexpr int KeyCodeEnter = 13;
inline constexpr int KeyCodeDecimal = 110; // the keypad's decimal key, told apart from "."
inline constexpr int KeyAsciiEnter = 13;
inline constexpr int KeyAsciiComma = 44;

// The key code of a key event: letters and main-row digits as their upper-case character, the
// keypad's digits 96-105 and decimal key 110, Enter 13, Tab 9, Escape 27, PgUp/PgDn 33/34,
// End/Home 35/36, the arrows 37-40, Insert 45, Delete 46, F1-F12 112-123; 0 for other keys.
int keyCodeOf(const QKeyEvent& event);
// The character a key event types: Enter 13, Tab 9, Escape 27, Backspace 8, else the first
// character of its text; 0 when it types none.
int keyAsciiOf(const QKeyEvent& event);

// Whether a control is a one-line text box, a multi-line one, or no text box at all (combo boxes,
// check boxes, buttons, and anything inside a grid, which moves between its cells itself).
enum class LineMode { SingleLine, MultiLine, NotText };
LineMode lineModeOf(const QWidget* control);

// A number box's text after it is left: a number of 0 or more stays as typed; a negative number
// gives the default; anything else is cut at its first character that is not a digit, "." or ","
// and gives the default when nothing is left.
QString cleanNumericText(const QString& text, const QString& defaultText);

// Each acts on the given control; the Part-named forms below act on the focused one.
void selectAllIn(QWidget* control);
void enterToTabIn(QWidget* control, int& keyAscii);
void cleanNumericEntryIn(QWidget* control, const QString& defaultText);

// On the control that has the focus, as the original's handlers called them.
void SelectAllText();
// Enter (13) in a one-line box becomes 0 and the box is sent a Tab at once, so the focus has moved
// on before the next key is handled. Multi-line boxes and controls that are no text box are left
// alone.
void EnterToTab(int& keyAscii);
// KeyDown: remembers whether this key is the keypad's decimal key while DecimalComma is on.
void KeypadDecimalKeyDown(int keyCode);
// KeyPress: that key then types "," (44), whatever the keyboard layout gives it.
void KeypadDecimalKeyPress(int& keyAscii);
void CleanNumericEntry(const QString& defaultText);

} // namespace core
