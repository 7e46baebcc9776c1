#pragma once

class QApplication;

namespace platform {

// The menus take no late copy of an Alt that worked them. While a reader listens, Qt's bridge holds
// each key it is given and posts a copy once the reader's registry has answered; but the shortcut an
// Alt chord makes, and the menu bar's own watch on Alt, see the keys from the X server before the
// bridge: Alt+P opened its menu, and Alt's copy came behind and closed it (Alt then P: the copies of
// Alt's press and release turned the menu bar's keys off again). A copy of Alt or Meta read before a
// menu opened or closed, or the menu bar took or gave back the keys, is dropped: its work on the
// menus was done as it was read. An Alt read while a menu is open still reaches it and closes it.
// Off X11 nothing is read and nothing dropped. Installed before KeysAfterClicks, so that its count of
// keys sees every copy.
void keepMenusFromLateAltCopies(QApplication& app);

} // namespace platform
