#pragma once

class QKeyEvent;
class QMouseEvent;

namespace platform {

// Key and button codes as the program's handlers know them: virtual-key codes (Tab 9, Enter 13,
// PgUp 33, PgDn 34, Left 37, Up 38, Right 39, Down 40, Delete 46, the keypad's decimal key 110
// told apart from "." 190), character codes for KeyPress, and shift bits 1 Shift, 2 Ctrl, 4 Alt.
class GridKeys {
public:
    enum Code {
        Backspace = 8, Tab = 9, Enter = 13, Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35,
        Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, F2 = 113, F4 = 115,
        KeypadDecimal = 110
    };

    static int keyCode(const QKeyEvent& event);
    // The character code the key types (Enter 13, Tab 9, Escape 27, Backspace 8, Ctrl+letter
    // its control code); 0 for none.
    static int keyAscii(const QKeyEvent& event);
    static int shift(const QKeyEvent& event);
    static int shift(const QMouseEvent& event);
    static int button(const QMouseEvent& event);
};

} // namespace platform
