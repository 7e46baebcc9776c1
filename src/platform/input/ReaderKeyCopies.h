#pragma once

class QApplication;

namespace platform {

// The menus take no late copy of an Alt the keyboard gave before they took the keys. While a reader
// listens, Qt's bridge holds each key it is given and posts a copy once the reader's registry has
// answered; but the shortcut an Alt chord makes, and the menu bar's own Alt watch, see the keys from
// the X server before the bridge: Alt+P opened its menu, and Alt's copy came behind and closed it
// (Alt then P: the copies of Alt's press and release turned the menu bar's keys off again). A copy of
// Alt or Meta that would reach a menu, or the menu bar with the keys, that took the keyboard after the
// key was read is dropped: its work on the menus was done as it was read. An Alt read while a menu
// had the keys still reaches it. Off X11 nothing is read and nothing dropped. Installed before
// KeysAfterClicks, so that its count of keys sees every copy.
void keepMenusFromLateAltCopies(QApplication& app);

} // namespace platform
