"""The journey's own connection to the X server: keys, text, the pointer, windows and properties,
without starting a program for each (a program a step cost the machine more than the step itself).
Input goes through the XTEST extension, as a real keyboard's and mouse's does."""

import select
import time

from Xlib import X, XK, Xatom, display as xdisplay, error as xerror
from Xlib.ext import xtest

MODIFIERS = {"ctrl": "Control_L", "control": "Control_L", "alt": "Alt_L", "shift": "Shift_L", "super": "Super_L"}
# the state bits of the modifiers a synthetic key carries
SENT_MODIFIERS = {"ctrl": X.ControlMask, "control": X.ControlMask, "alt": X.Mod1Mask, "shift": X.ShiftMask,
                  "super": X.Mod4Mask}
# xdotool's names that X's own keysym table spells otherwise
KEY_NAMES = {"Enter": "Return", "Esc": "Escape"}
# Between two input events: each gets a time of its own, so that Qt never takes a release and the
# next press of the same key for the keyboard's own repeat.
EVENT_GAP = 0.002


class NoKey(Exception):
    """A character that no key of the keyboard map types."""


class XClient:
    def __init__(self, name):
        self.display = xdisplay.Display(name)
        self.root = self.display.screen().root
        self._atoms = {}
        self._probe = None  # an unmapped window of our own, for window_manager_sync

    def close(self):
        self.display.close()

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = self.display.intern_atom(name)
        return self._atoms[name]

    # ---- keys and text ----

    def _keycode(self, keysym):
        """The keycode that makes keysym, and whether Shift is needed for it."""
        for keycode, index in self.display.keysym_to_keycodes(keysym):
            if index in (0, 1):
                return keycode, index == 1
        raise NoKey(keysym)

    def _fake(self, kind, detail):
        xtest.fake_input(self.display, kind, detail)
        self.display.sync()
        time.sleep(EVENT_GAP)

    def _press_release(self, keycodes):
        """Presses the keycodes in order and lets them go in the reverse order."""
        for keycode in keycodes:
            self._fake(X.KeyPress, keycode)
        for keycode in reversed(keycodes):
            self._fake(X.KeyRelease, keycode)

    def _parsed(self, combination):
        """A key in xdotool's names with its modifiers ("alt+f"): its keycode, whether Shift is needed
        for it, and the modifiers' names."""
        *modifiers, name = combination.split("+") if combination != "+" else ["plus"]
        keysym = XK.string_to_keysym(KEY_NAMES.get(name, name))
        if keysym == X.NoSymbol and len(name) == 1:
            keysym = ord(name)
        if keysym == X.NoSymbol:
            raise NoKey(name)
        keycode, shifted = self._keycode(keysym)
        return keycode, shifted, [m.lower() for m in modifiers]

    def _held_with(self, combination):
        """The keycodes pressed in order for the combination: its modifiers', then its own."""
        keycode, shifted, modifiers = self._parsed(combination)
        held = [self._keycode(XK.string_to_keysym(MODIFIERS[m]))[0] for m in modifiers]
        if shifted and "shift" not in modifiers:
            held.append(self._keycode(XK.XK_Shift_L)[0])
        return held + [keycode]

    def key(self, combination):
        """One key in xdotool's names, with its modifiers: "Tab", "alt+F4", "ctrl+a", "shift+Tab"."""
        self._press_release(self._held_with(combination))

    def keys_in_one_instant(self, *combinations):
        """Keys through the server's input as _press_release presses them, with no time between."""
        for combination in combinations:
            keycodes = self._held_with(combination)
            for kind, order in ((X.KeyPress, keycodes), (X.KeyRelease, reversed(keycodes))):
                for keycode in order:
                    xtest.fake_input(self.display, kind, keycode)
        self.display.sync()

    def send_keys(self, window, *combinations):
        """Keys sent to the window as synthetic events (XSendEvent), as on-screen keyboards and macro
        tools send keys, all in one instant: the modifiers in each event's state alone, its time
        CurrentTime. A window gone meanwhile takes none."""
        from Xlib.protocol import event
        w = self.display.create_resource_object("window", window)
        for combination in combinations:
            keycode, shifted, modifiers = self._parsed(combination)
            state = X.ShiftMask if shifted else 0
            for m in modifiers:
                state |= SENT_MODIFIERS[m]
            for kind in (event.KeyPress, event.KeyRelease):
                sent = kind(time=X.CurrentTime, root=self.root, window=w, same_screen=1, child=X.NONE, root_x=1,
                            root_y=1, event_x=1, event_y=1, state=state, detail=keycode)
                w.send_event(sent, event_mask=X.KeyPressMask, propagate=True)
        self.display.sync()

    def type_text(self, text):
        """Types text key by key; NoKey for a character that no key of the map types (the caller
        then types it another way)."""
        codes = []
        for c in text:
            keysym = XK.XK_Return if c == "\n" else XK.XK_Tab if c == "\t" else char_keysym(c)
            codes.append(self._keycode(keysym))  # all looked up first: nothing is typed half
        shift = self._keycode(XK.XK_Shift_L)[0]
        for keycode, shifted in codes:
            self._press_release([shift, keycode] if shifted else [keycode])

    def spare_keycode(self):
        """A keycode to which the keyboard map gives no symbol."""
        first = self.display.display.info.min_keycode
        count = self.display.display.info.max_keycode - first + 1
        for offset, symbols in enumerate(self.display.get_keyboard_mapping(first, count)):
            if not any(symbols):
                return first + offset
        raise NoKey("no spare keycode")

    def map_key(self, keycode, keysym):
        """Gives the keycode the symbol, or takes it back with X.NoSymbol."""
        self.display.change_keyboard_mapping(keycode, [(keysym, keysym)])
        self.display.sync()

    def type_char_on(self, keycode):
        self._press_release([keycode])

    # ---- the pointer ----

    def move(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=int(x), y=int(y))
        self.display.sync()
        time.sleep(EVENT_GAP)

    def button(self, number, down):
        self._fake(X.ButtonPress if down else X.ButtonRelease, number)

    def click(self, x, y, number=1, times=1, between=0.08):
        self.move(x, y)
        for i in range(times):
            if i:
                time.sleep(between)
            self.button(number, True)
            self.button(number, False)

    # ---- windows and properties ----

    def set_root_text(self, name, text):
        self.root.change_property(self.atom(name), Xatom.STRING, 8, text.encode())
        self.display.sync()

    def managed_windows(self):
        """The windows the window manager manages, as ids."""
        prop = self.root.get_full_property(self.atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
        return list(prop.value) if prop else []

    def title(self, window):
        try:
            w = self.display.create_resource_object("window", window)
            prop = w.get_full_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"))
            if prop:
                return prop.value.decode("utf-8", "replace") if isinstance(prop.value, bytes) else str(prop.value)
            name = w.get_wm_name()
            return name.decode("latin-1") if isinstance(name, bytes) else name
        except xerror.XError:
            return None

    def viewable(self, window):
        return viewable_on(self.display, window)

    def windows_titled(self, title, shown=True):
        """The managed windows of that exact title (with shown, only those on the screen)."""
        return [w for w in self.managed_windows() if self.title(w) == title and (not shown or self.viewable(w))]

    def windows_named(self, title):
        """Every X window of that exact title, mapped or not, managed or not, as a script that
        searches by name finds them: the root's children and those of the window manager's frames."""
        found = []
        try:
            tops = self.root.query_tree().children
        except xerror.XError:
            return found
        for top in tops:
            try:
                inner = top.query_tree().children
            except xerror.XError:  # gone meanwhile
                continue
            found += [w.id for w in [top, *inner] if self.title(w.id) == title]
        return found

    def stacking(self):
        """The managed windows from the bottom of the stack to its top (_NET_CLIENT_LIST_STACKING)."""
        prop = self.root.get_full_property(self.atom("_NET_CLIENT_LIST_STACKING"), Xatom.WINDOW)
        return list(prop.value) if prop else []

    def active_window(self):
        prop = self.root.get_full_property(self.atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
        return prop.value[0] if prop and len(prop.value) else 0

    def framed(self, window):
        """Whether the window manager has told the window its frame (_NET_FRAME_EXTENTS)."""
        try:
            w = self.display.create_resource_object("window", window)
            return w.get_full_property(self.atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL) is not None
        except xerror.XError:
            return False

    def splash_at(self, x, y):
        """Whether a shown splash window (_NET_WM_WINDOW_TYPE_SPLASH) covers the point of the screen."""
        splash = self.atom("_NET_WM_WINDOW_TYPE_SPLASH")
        for window in self.managed_windows():
            try:
                w = self.display.create_resource_object("window", window)
                kind = w.get_full_property(self.atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM)
                if not kind or splash not in kind.value or w.get_attributes().map_state != X.IsViewable:
                    continue
                size = w.get_geometry()
                corner = self.root.translate_coords(w, 0, 0)
                if corner.x <= x < corner.x + size.width and corner.y <= y < corner.y + size.height:
                    return True
            except xerror.XError:  # gone meanwhile
                continue
        return False

    def focus_is_given(self):
        """Whether a shown window the window manager manages is active, so that keys reach it."""
        active = self.active_window()
        return active != 0 and active in self.managed_windows() and self.viewable(active)

    def request_activation(self, window):
        """Asks the window manager to activate the window, as a pager does (_NET_ACTIVE_WINDOW)."""
        from Xlib.protocol import event
        w = self.display.create_resource_object("window", window)
        message = event.ClientMessage(window=w, client_type=self.atom("_NET_ACTIVE_WINDOW"),
                                      data=(32, [2, X.CurrentTime, 0, 0, 0]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.sync()


    def window_manager_sync(self, timeout):
        """Returns once the window manager has handled every event that reached it before the call,
        False when it does not answer within timeout. A click on a window reaches the window manager
        first: openbox holds the pointer until its own click actions (focus, raise) have run, then
        lets the press through to the program, so the program alone cannot tell that a click is
        still on its way. The window manager handles events in order and is asked, after them, for the
        frame extents of a window of ours (_NET_REQUEST_FRAME_EXTENTS): it sets them after letting
        the press through, and the server tells us (PropertyNotify) the moment it does."""
        extents = self.atom("_NET_FRAME_EXTENTS")
        if self._probe is None:
            self._probe = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
        self._probe.delete_property(extents)
        from Xlib.protocol import event
        message = event.ClientMessage(window=self._probe, client_type=self.atom("_NET_REQUEST_FRAME_EXTENTS"),
                                      data=(32, [0, 0, 0, 0, 0]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.sync()
        deadline = time.monotonic() + timeout
        while True:
            while self.display.pending_events():
                e = self.display.next_event()
                if (e.type == X.PropertyNotify and e.window.id == self._probe.id and e.atom == extents
                        and e.state == X.PropertyNewValue):
                    return True
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            select.select([self.display.fileno()], [], [], left)

    # ---- requests a window manager, a task bar or another program sends ----

    def send_delete_window(self, window):
        """Asks the program itself to close the window, as several window managers and task bars do:
        WM_DELETE_WINDOW in a WM_PROTOCOLS message to the window, at CurrentTime."""
        from Xlib.protocol import event
        w = self.display.create_resource_object("window", window)
        message = event.ClientMessage(window=w, client_type=self.atom("WM_PROTOCOLS"),
                                      data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        w.send_event(message, event_mask=X.NoEventMask)
        self.display.sync()

    def _to_window_manager(self, window, kind, values):
        from Xlib.protocol import event
        w = self.display.create_resource_object("window", window)
        message = event.ClientMessage(window=w, client_type=self.atom(kind), data=(32, (list(values) + [0] * 5)[:5]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.sync()

    def request_close(self, window):
        """Asks the window manager to close the window, as a pager does (_NET_CLOSE_WINDOW)."""
        self._to_window_manager(window, "_NET_CLOSE_WINDOW", [X.CurrentTime, 2])

    def request_maximised(self, window, on):
        """Asks the window manager to maximise the window or make it normal, as its title bar's
        button does (_NET_WM_STATE add or remove MAXIMIZED_VERT and MAXIMIZED_HORZ)."""
        self._to_window_manager(window, "_NET_WM_STATE", [1 if on else 0, self.atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                                         self.atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1])

    def request_minimised(self, window):
        """Asks the window manager to minimise the window, as a task bar does (WM_CHANGE_STATE to
        IconicState)."""
        self._to_window_manager(window, "WM_CHANGE_STATE", [3])

    def _atom_list(self, window, name, prefix):
        """The atoms of the window's property as names without the prefix; empty once it is gone."""
        try:
            w = self.display.create_resource_object("window", window)
            prop = w.get_full_property(self.atom(name), Xatom.ATOM)
            return {self.display.get_atom_name(a).replace(prefix, "") for a in (prop.value if prop else [])}
        except xerror.XError:
            return set()

    def wm_states(self, window):
        """The window's _NET_WM_STATE as names without their prefix ("MAXIMIZED_VERT", "HIDDEN")."""
        return self._atom_list(window, "_NET_WM_STATE", "_NET_WM_STATE_")

    def allowed_actions(self, window):
        """What the window manager offers for the window (_NET_WM_ALLOWED_ACTIONS), without the prefix."""
        return self._atom_list(window, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_")

    def frame_and_inside(self, window):
        """The window's frame corner on the screen and its inside size: (x, y, width, height), by what
        the window manager reported (_NET_FRAME_EXTENTS); None until it has framed the window."""
        try:
            w = self.display.create_resource_object("window", window)
            extents = w.get_full_property(self.atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
            if extents is None or len(extents.value) != 4:
                return None
            left, _, top, _ = extents.value
            size = w.get_geometry()
            corner = self.root.translate_coords(w, 0, 0)
            return corner.x - left, corner.y - top, size.width, size.height
        except xerror.XError:
            return None


def viewable_on(display, window):
    """Whether the window shows, as the server answers on that connection (a gone window does not)."""
    try:
        return display.create_resource_object("window", window).get_attributes().map_state == X.IsViewable
    except xerror.XError:
        return False


def char_keysym(c):
    keysym = XK.string_to_keysym(c)
    if keysym != X.NoSymbol:
        return keysym
    code = ord(c)
    # Latin-1 characters are their own keysyms; others are 0x1000000 + their code point
    return code if 0x20 <= code <= 0xFF else 0x1000000 + code


class Creations:
    """The windows the X server creates on the root from now on, and the ends of the windows watched,
    told in the server's own order on a connection of their own (XClient's waits drop the events they
    do not wait for)."""

    MARK = "TRIMLOG_JOURNEY_MARK"

    def __init__(self, name, watched=()):
        self.display = xdisplay.Display(name)
        self.display.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask | X.PropertyChangeMask)
        self.display.sync()
        self.ended = set()  # the watched windows unmapped or destroyed, as far as before_mark read
        self._watched = set(watched)
        for window in watched:
            self._watch(window)

    def _watch(self, window):
        self.display.create_resource_object("window", window).change_attributes(
            event_mask=X.StructureNotifyMask, onerror=xerror.CatchError(xerror.BadWindow))
        # asked after the watch began: an end after the answer comes as an event
        if not viewable_on(self.display, window):
            self.ended.add(window)

    def before_mark(self, x, timeout=60):
        """The ids of the windows created before x, the journey's other connection, marked its place
        on the server: the mark comes after every input x sent before it, however late the journey
        reads the events. The watched windows that ended before it are added to ended."""
        mark = self.display.intern_atom(self.MARK)
        x.set_root_text(self.MARK, str(time.monotonic()))
        created, deadline = [], time.monotonic() + timeout
        while True:
            while self.display.pending_events():
                e = self.display.next_event()
                if e.type == X.CreateNotify:
                    created.append(e.window.id)
                elif e.type in (X.UnmapNotify, X.DestroyNotify) and e.window.id in self._watched:
                    self.ended.add(e.window.id)
                elif e.type == X.PropertyNotify and e.atom == mark:
                    return created
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("the X server sent no mark")
            select.select([self.display.fileno()], [], [], left)

    def still_stands(self, x, window):
        """Whether the watched window still stood once every input x sent had reached the server
        (a look now may come after work that ended at once behind the input). Closes the connection."""
        self.before_mark(x)
        self.close()
        return window not in self.ended

    def close(self):
        self.display.close()
