"""One started program: its windows and controls over AT-SPI, and what it leaves in the data folder."""

import configparser
import os
import sqlite3
import subprocess

from desktop import DesktopError, accessible_children, process_state, wait_for, WAIT_TIMEOUT


def is_showing(accessible):
    import pyatspi
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


_children = accessible_children


_ACCESSIBLE = "org.a11y.atspi.Accessible"
CALL_TIMEOUT_MS = 800  # libatspi's own bound on a call: a program busy past it is read again later
_walk_bus = {}  # this process's own connection to the accessibility bus, by session bus


def accessibility_bus_address(session_address):
    """The address of the accessibility bus that the session bus at session_address names."""
    import dbus
    session = dbus.bus.BusConnection(session_address)
    try:
        return str(session.call_blocking("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", "", ()))
    finally:
        session.close()


def accessibility_bus(session_address):
    """A new GDBus connection to the accessibility bus, for calls that go out without waiting."""
    from gi.repository import Gio
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    return Gio.DBusConnection.new_for_address_sync(accessibility_bus_address(session_address), flags, None, None)


def _ask(name, path, method):
    """A walk's question, on a libdbus connection of the process's own: a call that waits costs the
    journey about half what it costs through GDBus, which hands each call to a thread of its own."""
    import dbus
    key = (os.getpid(), os.environ["DBUS_SESSION_BUS_ADDRESS"])
    if key not in _walk_bus:
        _walk_bus[key] = dbus.bus.BusConnection(accessibility_bus_address(key[1]))
    return _walk_bus[key].call_blocking(name, path, _ACCESSIBLE, method, "", (), timeout=CALL_TIMEOUT_MS / 1000)


def _role_of(name, path):
    """The role's name as pyatspi gives it: libatspi names the role's number itself, and asks the
    program's own name only for a role it does not know. Asked on every walk, never kept: the
    program gives a path again to a new object once the object that had it is gone."""
    from gi.repository import Atspi
    role = _ask(name, path, "GetRole")
    known = 0 <= role < int(Atspi.Role.LAST_DEFINED) and role != int(Atspi.Role.EXTENDED)
    return Atspi.role_get_name(Atspi.Role(role)) if known else _ask(name, path, "GetRoleName")


def _states_of(name, path):
    """The object's states as one number: bit n is Atspi's state n."""
    return sum(word << (32 * i) for i, word in enumerate(_ask(name, path, "GetState")))


class _Met:
    """An object met on a walk: where it is, and its pyatspi object once that is asked for."""

    def __init__(self, name, path, parent=None, index=None, accessible=None):
        self.name, self.path, self.parent, self.index = name, path, parent, index
        self._accessible = accessible

    def accessible(self):
        """The parent's child at its index, or, should the parent's children have changed since the
        walk asked them, the one at its path; None once it is gone."""
        if self._accessible is None:
            parent = self.parent.accessible()
            if parent is not None:
                self._accessible = next((c for c in _child_at(parent, self.index) if c.path == self.path), None) \
                    or next((c for c in _children(parent) if c.path == self.path), None)
        return self._accessible


def _child_at(parent, index):
    try:
        child = parent.getChildAtIndex(index)
    except Exception:  # gone from the program
        return []
    return [child] if child is not None else []


def descendants(root, showing=True, wanted=None, state=None):
    """The objects under root, breadth first; with showing, only those on screen and under shown parents.
    A table's cells are left out (a grid may hold thousands): read them with App.table_rows or find_cell.
    wanted, a test on an object's role, and state, an Atspi state, pick the objects given; the walk
    still goes through the others. Each question is a call over the bus, which costs the program and
    both buses as much as the harness: the walk asks an object's children in one call, which pyatspi
    cannot, on a connection of its own, and makes pyatspi objects only of those it gives."""
    import pyatspi
    showing_bit = 1 << int(pyatspi.STATE_SHOWING)
    state_bit = 0 if state is None else 1 << int(state)
    top = _Met(root.app.bus_name, root.path, accessible=root)
    try:
        queue = [(top, _ask(top.name, top.path, "GetChildren"))]
    except Exception:  # gone from the program, or busy past the bound
        return
    while queue:
        parent, children = queue.pop(0)
        for index, (name, path) in enumerate(children):
            try:
                role = _role_of(name, path)
                picked = wanted is None or wanted(role)
                below = [] if role == "table" else None
                if not picked:  # worth a look only for what is under it
                    below = below if below is not None else _ask(name, path, "GetChildren")
                    if not below:
                        continue
                states = _states_of(name, path) if showing or state_bit else 0
                if showing and not states & showing_bit:
                    continue
                below = below if below is not None else _ask(name, path, "GetChildren")
            except Exception:  # gone from the program, or busy past the bound
                continue
            met = _Met(name, path, parent, index)
            if picked and states & state_bit == state_bit and met.accessible() is not None:
                yield met.accessible()
            if below:
                queue.append((met, below))


def has_focus(accessible):
    import pyatspi
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def _focused_or_gone(accessible):
    try:
        return has_focus(accessible)
    except Exception:  # gone from the program
        return "gone"


def caption_names(accessible):
    """The texts of the labels that caption a control (AT-SPI's labelled-by relation): Qt names a combo
    box by its current item and tells its caption this way."""
    import pyatspi
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def text_of(accessible):
    """What a control shows: a box's text, a value, otherwise its name."""
    try:
        text = accessible.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    try:
        return str(accessible.queryValue().currentValue)
    except NotImplementedError:
        return accessible.name


class App:
    def __init__(self, desktop, process, program, pid=None):
        """process: the Popen of a program started by the journey; without one, pid names a program
        another one started (Desktop.attach)."""
        self.desktop = desktop
        self.process = process
        self.program = program
        self.pid = process.pid if process is not None else pid
        self._found = {}  # what find gave, by what it was asked

    # ---- the process ----

    def running(self):
        if self.process is not None:
            return self.process.poll() is None
        return process_state(self.pid) not in (None, "Z")

    def wait_exit(self, timeout=WAIT_TIMEOUT):
        """Waits for the program to end by itself and gives its exit code (None for one it did not
        start itself)."""
        if self.process is None:
            wait_for(lambda: not self.running(), f"{self.program} to end", timeout)
            return None
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise DesktopError(f"{self.program} did not end within {timeout:.0f} s")

    # ---- AT-SPI ----

    def accessible(self):
        """The program's application object on the accessibility bus."""
        import pyatspi
        from gi.repository import Atspi

        def look():
            if not self.running():
                raise DesktopError(f"{self.program} ended")
            desktop = pyatspi.Registry.getDesktop(0)
            for app in _children(desktop):
                if app.get_process_id() == self.pid:
                    # read what the window shows now, never a cached copy; only roles never change
                    app.set_cache_mask(Atspi.Cache.ROLE)
                    return app
            return None
        return wait_for(look, f"{self.program} on the accessibility bus")

    def windows(self):
        return [w for w in _children(self.accessible()) if is_showing(w)]

    def window(self, title, timeout=WAIT_TIMEOUT):
        """The shown top-level window of that title, once the X server shows it too."""
        self.desktop.wait_framed(self.desktop.wait_window(title, timeout), timeout)
        return wait_for(lambda: next((w for w in self.windows() if w.name == title), None),
                        f'the window "{title}" over AT-SPI', timeout)

    def find_all(self, role=None, name=None, within=None, showing=True, description=None):
        """Controls by role ("push button", "text", "label", "table", "page tab", "check box", ...) and
        accessible name or caption (a text, or a test on it), among the shown ones."""
        test = name if callable(name) else (lambda n: name is None or n == name)

        # the walk picks by the role the program gives now: a path the program gave again to a new
        # object can still hold the old object's role in pyatspi's cache
        def matches(node):
            try:
                return ((test(node.name) or (name is not None and any(test(c) for c in caption_names(node))))
                        and (description is None or node.description == description))
            except Exception:  # gone from the program since the walk gave it
                return False
        roots = [within] if within is not None else self.windows()
        found = []
        for root in roots:
            found += [node for node in descendants(root, showing, wanted=None if role is None else (lambda r: r == role))
                      if matches(node)]
        return found

    def find(self, role=None, name=None, within=None, timeout=WAIT_TIMEOUT, description=None):
        """The one shown control of that role and name (and description); waits for it to show.
        A control found before by the same question is given again while it still shows as asked:
        a few calls over the bus instead of a walk through every window."""
        key = None if callable(name) else (role, name, within, description)
        if key is not None and key in self._found and self._still_as_found(self._found[key], role, name, description):
            return self._found[key]

        def look():
            found = self.find_all(role, name, within, description=description)
            if len(found) > 1:
                raise DesktopError(f'{len(found)} controls are {role} "{name}"')
            return found[0] if found else None
        result = wait_for(look, f'a {role or "control"} named "{name}"', timeout)
        if key is not None:
            self._found[key] = result
        return result

    @staticmethod
    def _still_as_found(node, role, name, description):
        """Judged by the role the program gives now, as the walk judges it."""
        try:
            return (is_showing(node) and (role is None or _role_of(node.app.bus_name, node.path) == role)
                    and (name is None or node.name == name or name in caption_names(node))
                    and (description is None or node.description == description))
        except Exception:  # gone from the program
            return False

    def wait_text(self, accessible, expected, timeout=WAIT_TIMEOUT):
        """Waits until the control shows expected (a text, or a test on the text) and gives the text."""
        test = expected if callable(expected) else (lambda text: text == expected)

        seen = []

        def look():
            seen[:] = [text_of(accessible)]
            return (seen[0],) if test(seen[0]) else None
        try:
            return wait_for(look, f'"{accessible.name}" to show {expected!r}', timeout)[0]
        except DesktopError as error:
            raise self.desktop.failure(error, f"it shows {seen[0] if seen else None!r}",
                                       f"focused: {_focused_or_gone(accessible)}") from None

    def type_exactly(self, box, text, tries=3):
        """Types text over what the focused box holds until it shows exactly that. xdotool types a
        character that no key makes (emoji, Hebrew) by mapping a spare key to it for a moment; a loaded
        program can read that key after the map has changed back, so such text is typed again."""
        for attempt in range(tries):
            self.desktop.key("ctrl+a")
            self.desktop.type_text(text)
            try:
                return self.wait_text(box, text, timeout=5 if attempt < tries - 1 else WAIT_TIMEOUT)
            except DesktopError:
                if attempt == tries - 1:
                    raise

    @staticmethod
    def table_rows(table):
        """A table's cells as texts, row by row (all rows, also those scrolled out of sight)."""
        t = table.queryTable()
        return [[t.getAccessibleAt(r, c).name for c in range(t.nColumns)] for r in range(t.nRows)]

    def find_cell(self, table, text, timeout=WAIT_TIMEOUT):
        """The first cell of the table that shows text; waits for it."""
        def look():
            t = table.queryTable()
            for r in range(t.nRows):
                for c in range(t.nColumns):
                    cell = t.getAccessibleAt(r, c)
                    if cell is not None and cell.name == text:
                        return cell
            return None
        return wait_for(look, f'a cell showing "{text}"', timeout)

    def answer(self, title, button):
        """Clicks a button of the box or window of that title once it shows; gives the box."""
        box = self.window(title)
        self.desktop.click(self.find("push button", button, within=box))
        return box

    def choose(self, combo, item):
        """Picks an item of a combo box with the pointer."""
        self.desktop.click(combo)
        def look():
            found = self.find_all("list item", item, within=combo) or self.find_all("list item", item)
            return found[0] if found else None
        self.desktop.click(wait_for(look, f'"{item}" in the open list'))

    def menu(self, *path):
        """Picks a menu item with the pointer: menu("File", "Exit"), from the window's menu bar; each
        item's menu opens as its child."""
        item = self.find("menu item", path[0], within=self.find("menu bar"))
        for name in path[1:]:
            self.desktop.click(item)
            popup = self.find("popup menu", None, within=item)
            item = self.find("menu item", name, within=popup)
        self.desktop.click(item)

    def focused(self):
        import pyatspi
        windows = self.windows()
        # only the active window holds the keys: a walk of the others is a walk in vain
        for window in [w for w in windows if w.getState().contains(pyatspi.STATE_ACTIVE)] or windows:
            for node in descendants(window, state=pyatspi.STATE_FOCUSED):
                return node
        return None

    # ---- the data folder ----

    def data_file(self):
        return os.path.join(self.desktop.data_dir, "tlg.dat")

    def db(self):
        """A read-only connection to the data file, to check what was stored."""
        path = self.data_file()
        if not os.path.exists(path):
            raise DesktopError(f"no data file at {path}")
        return sqlite3.connect(f"file:{path}?mode=ro", uri=True)

    def query(self, sql, *params):
        with self.db() as db:
            return db.execute(sql, params).fetchall()

    def ini(self):
        ini = configparser.ConfigParser(interpolation=None, strict=False)
        ini.optionxform = str
        ini.read(os.path.join(self.desktop.data_dir, "trimlog.ini"))
        return ini

    def error_log(self):
        path = os.path.join(self.desktop.data_dir, "errorlog.txt")
        if not os.path.exists(path):
            return ""
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
