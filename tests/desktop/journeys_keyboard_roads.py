"""Every road a key can come by does what the keyboard does. The same keys, in the same windows, come
by the X server's keyboard, by a screen reader that listens for every key on the accessibility bus
(answering at once, and slowly, past the bridge's own bound), by events sent to the window
(XSendEvent, as on-screen keyboards and macro tools send them), by the real screen reader Orca, and
through the input method IBus; each road in one start of the program. Each key's result, read once the program has handled it, is
the plain keyboard's: an Alt chord and Alt then a letter open their menu (and keep it open), Alt on
an open menu closes it, F10 opens none (no menu key of this program's), text typed shows in its box,
Return on a box acts, an access key does its work."""

import glob
import os
import shutil
import subprocess
import sys

from desktop import Desktop, DesktopError, wait_for
from journeys_first_start import MAIN_TITLE, WIZARD_TITLE
from journeys_key_roads import return_and_access_key
from journeys_keyboard import FIRST_ITEMS, HELP_TITLE
from journeys_reader_gate import print_table
from journeys_typed import march_box, start_on_profile, stored_weight

OPTIONS_TITLE = "Program Options"
REWARD_TITLE = "Daily Reward"
READER_KEYS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reader_keys.py")
# s: how long a window a key opens may take to show (a key that opens none waits it out)
OPEN_WAIT = 10
# ms a slow reader takes to answer each key: past the bridge's own tenth of a second
SLOW_READER = 150
# boxes answered by Return and an access key in one instant
ONE_INSTANT_ROUNDS = 3


class Keyboard:
    """The X server's keyboard (XTest)."""

    def __init__(self, d):
        self.d = d

    def key(self, *keys):
        for key in keys:
            self.d.x.key(key)
        self.d.sync()

    def type_text(self, text):
        self.d.x.type_text(text)
        self.d.sync()

    def keys_in_one_instant(self, *keys):
        self.d.x.keys_in_one_instant(*keys)


class SentToWindow(Keyboard):
    """Key events sent to the active window as synthetic events (XSendEvent), as on-screen keyboards
    and macro tools send them: the modifiers in each key's state alone. (xdotool's --window sends by
    XTEST to the window with the focus, and leaves a key held down in the server when the window goes
    on its press.)"""

    def key(self, *keys):
        self.d.x.send_keys(self.d.x.active_window(), *keys)
        self.d.sync()

    def type_text(self, text):
        self.d.x.send_keys(self.d.x.active_window(), *text)
        self.d.sync()

    def keys_in_one_instant(self, *keys):
        self.d.x.send_keys(self.d.x.active_window(), *keys)


def listening_reader(d, delay_ms):
    """A client that listens for every key on the accessibility bus as screen readers register
    (reader_keys.py), before the program starts; gives its log's path."""
    log = os.path.join(d.temp, f"reader-keys-{delay_ms}.log")
    d.start_system([sys.executable, READER_KEYS, str(delay_ms), log])
    wait_for(lambda: os.path.exists(log) and "listening" in open(log).read(), "the reader to listen")
    return log


def keystroke_listeners(d):
    """The clients listening for keys that the registry knows."""
    import dbus
    from app import accessibility_bus_address
    bus = dbus.bus.BusConnection(accessibility_bus_address(d.env["DBUS_SESSION_BUS_ADDRESS"]))
    try:
        return list(bus.call_blocking("org.a11y.atspi.Registry", "/org/a11y/atspi/registry/deviceeventcontroller",
                                      "org.a11y.atspi.DeviceEventController", "GetKeystrokeListeners", "", ()))
    finally:
        bus.close()


def start_orca(d):
    """The screen reader Orca, with its own preferences in the run's home, speech and braille off (it
    listens all the same); once it listens for keys."""
    prefs = os.path.join(d.temp, "orca")
    os.makedirs(prefs)
    d.start_system(["orca", "--replace", "--disable", "speech", "--disable", "braille", "--user-prefs", prefs])
    wait_for(lambda: keystroke_listeners(d), "Orca to listen for keys", 60)


def start_ibus(d):
    """The input method IBus (no engine: it hands every key back), and the program set to use it; once
    its daemon gives its address."""
    d.start_system(["ibus-daemon", "--single", "--panel", "disable", "--emoji-extension", "disable", "--replace"])
    wait_for(lambda: subprocess.run(["ibus", "address"], env=d.env, capture_output=True, text=True).stdout.strip()
             not in ("", "(null)"), "IBus to run", 60)
    d.env["QT_IM_MODULE"] = "ibus"
    d.env["QT_LOGGING_RULES"] = "qt.qpa.input.methods=true"


def reader_heard(log):
    """How many keys the listening client heard."""
    def heard(d):
        with open(log) as f:
            return sum(1 for line in f if line.startswith(("press", "release")))
    return heard


def ibus_handed_back(d):
    """How many keys the program had back from IBus, as its input-method log tells."""
    count = 0
    for path in glob.glob(os.path.join(d.temp, "*-trimlog.log")):
        with open(path, errors="replace") as f:
            count += sum(1 for line in f if "filterEventFinished" in line)
    return count


def open_menus(app):
    return [title for title, first in FIRST_ITEMS.items() if app.find_all("menu item", first)]


def menus_shown(app):
    shown = open_menus(app)
    return f"{', '.join(shown)} menu open" if shown else "no menu"


def close_menus(d, app):
    """Escape until no menu is open and the menu bar has let the keys go; the plain keyboard's."""
    for _ in range(3):
        d.x.key("Escape")
        d.sync()
    assert not open_menus(app), open_menus(app)


def menu_case(keys):
    """The keys, then which menu is open; every menu closed again after."""
    def run(d, app, road):
        road.key(*keys)
        result = menus_shown(app)
        close_menus(d, app)
        return result
    return run


def alt_on_open_menu(d, app, road):
    """Alt+P, then Alt alone on the open menu."""
    road.key("alt+p")
    wait_for(lambda: open_menus(app), "the Profiles menu")
    road.key("Alt_L")
    result = menus_shown(app)
    close_menus(d, app)
    return result


def window_opened(d, title, keys, road, close="alt+F4"):
    """The keys, then whether the window of that title shows; closed again by the plain keyboard."""
    road.key(*keys)
    try:
        d.wait_window(title, OPEN_WAIT)
    except DesktopError:
        return "nothing opens"
    d.activate(title)
    d.x.key(close)
    d.wait_window_gone(title)
    return f'"{title}" opens'


def typed_weight(d, app, road):
    """A weight typed into the calendar's first empty day."""
    road.type_text("198")
    return f"the box shows {march_box(app, 2).queryText().getText(0, -1)!r}"


def return_on_weight(d, app, road):
    """Return on the weight typed: stored, and the reward's box for the loss."""
    road.key("Return")
    try:
        d.wait_window(REWARD_TITLE, OPEN_WAIT)
        reward = "the reward shows"
    except DesktopError:
        reward = "no reward"
    return f"stored {stored_weight(app, 2)}, {reward}"


def return_on_reward(d, app, road):
    if not d.window_ids(REWARD_TITLE):
        return "no box to answer"
    d.activate(REWARD_TITLE)
    road.key("Return")
    closed = not d.window_ids(REWARD_TITLE)
    if not closed:
        d.x.key("Return")
        d.wait_window_gone(REWARD_TITLE)
    d.activate(MAIN_TITLE)
    return "the box closes" if closed else "the box stays"


def in_window(title, keys_to_open, keys, opened, close):
    """A window opened by the plain keyboard, the road's keys in it, then closed by the keyboard."""
    def run(d, app, road):
        d.activate(MAIN_TITLE)
        d.key(*keys_to_open)
        d.wait_window(title)
        d.activate(title)
        result = window_opened(d, opened, keys, road)
        d.activate(title)
        d.key(close)
        d.wait_window_gone(title)
        d.wait_active(MAIN_TITLE)
        return result
    return run


def journal_menu(keys):
    """The journal view (View, J by the keyboard), the road's keys there, then back to the calendar."""
    def run(d, app, road):
        d.key("alt+v", "j")
        result = menu_case(keys)(d, app, road)
        d.key("alt+v", "c")
        return result
    return run


def wizard_name(d, app, road):
    """The new profile's wizard: a name typed into its box, then Alt+N (Next >) by the road; the
    wizard cancelled by the pointer after."""
    app.menu("Profiles", "Create a New Profile...")
    wizard = app.window(WIZARD_TITLE)
    d.activate(WIZARD_TITLE)
    box = app.find("text", "Name", within=wizard)
    road.type_text("Bea")
    typed = box.queryText().getText(0, -1)
    road.key("alt+n")
    try:
        app.find("text", "Starting Weight", within=wizard, timeout=OPEN_WAIT)
        result = "the weight's page shows"
    except DesktopError:
        result = "the name's page stays"
    d.click(app.find("push button", "Cancel", within=wizard))
    d.wait_window_gone(WIZARD_TITLE)
    d.wait_active(MAIN_TITLE)
    return f"the box shows {typed!r}, {result}"


def return_and_finish(d, app, road):
    """The wizard's "Invalid Weight" box answered by Return and Finish's Alt+F in one instant, three
    times: each time the access key acts on the wizard and the next box comes."""
    return return_and_access_key(d, app, lambda box, window: road.keys_in_one_instant("Return", "alt+f"),
                                 ONE_INSTANT_ROUNDS)


# (window, keys, what the road does, the plain keyboard's result)
CASES = [
    ("calendar", "typing into a box", typed_weight, "the box shows '198'"),
    ("calendar", "Return on a box", return_on_weight, "stored (198.0, 2.0), the reward shows"),
    ("the reward's box", "Return on a box", return_on_reward, "the box closes"),
] + [
    ("main window", f"Alt+{letter} (a chord)", menu_case([f"alt+{letter.lower()}"]), f"{title} menu open")
    for letter, title in (("F", "File"), ("P", "Profiles"), ("E", "Edit"), ("V", "View"), ("T", "Tools"),
                          ("S", "Settings"), ("H", "Help"))
] + [
    ("main window", "Alt, then P", menu_case(["Alt_L", "p"]), "Profiles menu open"),
    ("main window", "Alt, then S", menu_case(["Alt_L", "s"]), "Settings menu open"),
    ("main window", "Alt, Alt (the menu bar's keys on and off), then Down", menu_case(["Alt_L", "Alt_L", "Down"]),
     "no menu"),
    ("main window", "F10", menu_case(["F10"]), "no menu"),
    ("main window", "Alt on the open Profiles menu", alt_on_open_menu, "no menu"),
    ("calendar", "Alt+I (an access key)", lambda d, app, road: window_opened(d, HELP_TITLE, ["alt+i"], road),
     f'"{HELP_TITLE}" opens'),
    ("journal", "Alt+E (a chord)", journal_menu(["alt+e"]), "Edit menu open"),
    ("journal", "Alt, then T", journal_menu(["Alt_L", "t"]), "Tools menu open"),
    ("Program Options", "Alt+H (an access key)",
     in_window(OPTIONS_TITLE, ("alt+s", "p"), ["alt+h"], HELP_TITLE, "alt+c"), f'"{HELP_TITLE}" opens'),
    ("new profile's wizard", "typing, Alt+N (an access key)", wizard_name,
     "the box shows 'Bea', the weight's page shows"),
    ("new profile's wizard", "Return on its box and Alt+F in one instant", return_and_finish,
     f"{ONE_INSTANT_ROUNDS} of {ONE_INSTANT_ROUNDS} boxes"),
]


def road_table(d, app, road, source):
    rows = []
    for window, keys, run, expected in CASES:
        try:
            result = run(d, app, road)
        except DesktopError as error:
            result = f"FAILED: {str(error)[:90]}"
        rows.append((f"{source}: {window}, {keys}", result, "as the keyboard" if result == expected
                     else f"DIFFERS: the keyboard's {expected!r}"))
    return rows


def road_journey(source, road_of, reader_delay=None, before_start=None, came_by=None):
    """came_by: how many keys came by the road's own way (the reader heard, IBus handed back)."""
    with Desktop() as d:
        if reader_delay is not None:
            came_by = reader_heard(listening_reader(d, reader_delay))
        if before_start is not None:
            before_start(d)
        app = start_on_profile(d)
        d.sync()
        rows = road_table(d, app, road_of(d), source)
        print_table("keys by every road, the result against the plain keyboard's", rows)
        if came_by is not None:
            assert came_by(d), f"no key came by the road: {source}"
        differing = [row for row in rows if row[2] != "as the keyboard"]
        assert not differing, differing
        assert app.error_log() == "", app.error_log()


def journey_keyboard_roads_plain():
    road_journey("keyboard", Keyboard)


def journey_keyboard_roads_reader():
    road_journey("keyboard, a reader listening", Keyboard, reader_delay=0)


def journey_keyboard_roads_slow_reader():
    road_journey("keyboard, a slow reader listening", Keyboard, reader_delay=SLOW_READER)


def journey_keyboard_roads_sent():
    road_journey("sent to the window", SentToWindow)


def journey_keyboard_roads_orca():
    assert shutil.which("orca"), "the screen reader Orca is not installed: scripts/setup installs it"
    road_journey("keyboard, Orca running", Keyboard, before_start=start_orca)


def journey_keyboard_roads_ibus():
    assert shutil.which("ibus-daemon"), "the input method IBus is not installed: scripts/setup installs it"
    road_journey("keyboard through IBus", Keyboard, before_start=start_ibus, came_by=ibus_handed_back)
