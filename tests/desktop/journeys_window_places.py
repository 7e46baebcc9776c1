"""Remembered window places under a window manager: kept over restarts, mended when off the screen;
the exchange windows centred; the journal windows' grids read by what they hold."""

import subprocess

from desktop import Desktop, DesktopError, run_apart, wait_for
from journeys_first_start import MAIN_TITLE
from journeys_leave_calendar import close_window
from journeys_profile_in_use import PROGRAM_KEY, program_settings
from journeys_restart import wait_for_main_window
from journeys_typed import PROFILE, QUICK_TITLE

QUICK_BUTTON = "Click here to open your Quick Journal for this day"
PLACES = ("Left", "Top", "Width", "Height", "QDLeft", "QDTop", "QDWidth", "QDHeight")
# Twips, as stored: a main window and a quick journal that both fit on the 1280x1024 screen.
FITTING = {"Left": "3000", "Top": "2250", "Width": "10500", "Height": "7500",
           "QDLeft": "6000", "QDTop": "9900", "QDWidth": "8400", "QDHeight": "3000"}


def start(d, places, **settings):
    """The program on a set-up profile with these window places in trimlog.ini."""
    d.prepare_data_file("tlg2x.dat", PROFILE)
    d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", **places, **settings))
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=30)
    return app


def stored_places(app):
    values = app.ini()["Software"]
    return {name: values.get(PROGRAM_KEY + name) for name in PLACES}


def _numbers(args, d):
    out = subprocess.run(args, env=d.env, capture_output=True, text=True, timeout=10).stdout
    return [int(n) for n in out.replace(",", " ").split() if n.lstrip("-").isdigit()]


def frame(d, window):
    """A window's frame on the screen as the window manager drew it: (x, y, width, height, title bar)."""
    def framed():
        extents = _numbers(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], d)
        return extents if len(extents) == 4 else None
    left, right, top, bottom = wait_for(framed, "the window manager's frame")
    info = subprocess.run(["xwininfo", "-id", str(window)], env=d.env, capture_output=True, text=True,
                          timeout=10).stdout
    field = {k.strip(): v.strip() for k, v in (line.split(":", 1) for line in info.splitlines() if ":" in line)}
    x, y = int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"])
    width, height = int(field["Width"]), int(field["Height"])
    return x - left, y - top, width + left + right, height + top + bottom, top


def frame_when(d, title, test, what, timeout=30):
    """The window's frame once test(frame) holds: however late the window manager frames the window
    on a loaded machine, the frame must come to stand there."""
    window = d.wait_window(title, timeout)
    seen = []

    def look():
        seen.append(frame(d, window))
        return seen[-1] if test(seen[-1]) else None
    try:
        return wait_for(look, f'the window "{title}" {what}', timeout=timeout)
    except DesktopError as error:
        raise DesktopError(f"{error}; its frame: {seen[-1] if seen else None}") from error


def work_area(d):
    return tuple(_numbers(["xprop", "-root", "_NET_WORKAREA"], d)[:4])


def bar_on_screen(d):
    """A test on a frame: its whole title bar lies on the available screen."""
    ax, ay, aw, ah = work_area(d)
    return lambda f: ax <= f[0] and f[0] + f[2] <= ax + aw and ay <= f[1] and f[1] + f[4] <= ay + ah


def title_bar_reachable(d, title):
    """Waits for the window's whole title bar to lie on the available screen; gives its frame."""
    return frame_when(d, title, bar_on_screen(d), "with its title bar on the screen")[:4]


def standing_at(d, title, left, top):
    """Waits for the window's frame to stand at a stored place (twips) with its title bar on the screen."""
    on_screen = bar_on_screen(d)
    return frame_when(d, title, lambda f: (f[0] * 15, f[1] * 15) == (int(left), int(top)) and on_screen(f),
                      f"at {left}, {top} twips")


def wm_close(d, title):
    """Closes a window as its close box does, whatever its state: the window manager is asked
    (_NET_CLOSE_WINDOW) and asks the program (WM_DELETE_WINDOW)."""
    subprocess.run(["wmctrl", "-i", "-c", hex(d.wait_window_any_state(title))], env=d.env, check=True, timeout=10)


def exit_program(d, app):
    wm_close(d, MAIN_TITLE)
    assert app.wait_exit(60) == 0


def open_quick_journal(d, app):
    d.click(app.find("push button", QUICK_BUTTON))
    return d.wait_window(QUICK_TITLE)


def journey_window_places_kept_over_restore():
    """Backup Now and Restore Now restart the program in place: the main window comes back where it
    stood each time. Their windows and the import's open centred on the screen."""
    from journeys_restart import backup_complete, restore_complete
    with Desktop() as d:
        app = start(d, FITTING)
        pid = app.pid
        before = standing_at(d, MAIN_TITLE, FITTING["Left"], FITTING["Top"])
        for command, title, letter, done in (("backup", "Trimlog Vexa Backup", "b", backup_complete),
                                             ("restore", "Trimlog Vexa Restore", "r", restore_complete)):
            old = d.activate(MAIN_TITLE)
            d.key("alt+f")
            d.key(letter)
            centred(d, title)
            d.activate(title)
            d.key("alt+n")
            follow_up = "Begin Backup" if command == "backup" else "Continue with Restore?"
            d.xdotool("windowactivate", "--sync", str(d.wait_window(follow_up, 30)), "key", "--clearmodifiers",
                      "Return")
            done(d)
            assert app.running() and app.pid == pid
            wait_for_main_window(d, app.running, replacing=[old])
            after = standing_at(d, MAIN_TITLE, FITTING["Left"], FITTING["Top"])
            assert after == before, (command, after, before)
        open_import_centred(d, app)


def open_import_centred(d, app):
    """The import's window, from the File menu, stands centred on the screen; cancelled."""
    app.menu("File", "Other Tools", "Import From Trial/Previous Version...")
    centred(d, "Import Data")
    d.click(app.find("push button", "Cancel", within=app.window("Import Data")))
    d.wait_window_gone("Import Data")


def centred(d, title):
    """Waits for the window's frame to stand in the middle of the screen, to a pixel."""
    screen = _numbers(["xdotool", "getdisplaygeometry"], d)
    frame_when(d, title, lambda f: abs(2 * f[0] + f[2] - screen[0]) <= 2 and abs(2 * f[1] + f[3] - screen[1]) <= 2,
               "centred on the screen")


# Places no screen of 1280x1024 shows: each case's main window and quick journal places, and the
# main window's size it must keep (None: it must be made to fit).
OFF_SCREEN = [
    ("huge", {"Left": "999999", "Top": "999999", "QDLeft": "999999", "QDTop": "999999"}, (635, 473)),
    ("negative", {"Left": "-99999", "Top": "-4500", "QDLeft": "-30000", "QDTop": "-600"}, (635, 473)),
    ("larger monitor", {"Left": "30000", "Top": "16500", "Width": "12000", "Height": "9000",
                        "QDLeft": "27000", "QDTop": "20000"}, (800, 600)),
    ("larger than the screen", {"Left": "-3000", "Top": "-3000", "Width": "30000", "Height": "24000"}, None),
]
# Places that fit: the title bar on the screen, though the window reaches past its lower right.
FITS = {"Left": "0", "Top": "0"}
FITS_PARTLY = {"Left": "6000", "Top": "12000", "Width": "9525", "Height": "7095"}


def journey_window_places_off_screen():
    """Started with stored places off the screen, the main window and the quick journal open with the
    title bar on the available screen, their sizes kept where they fit; places that fit load as
    stored."""
    with Desktop() as d:
        for name, places, size in OFF_SCREEN:
            app = start(d, places)
            x, y, width, height = title_bar_reachable(d, MAIN_TITLE)
            if size is not None:
                client = main_client_size(d)
                assert client == size, (name, client, size)
            open_quick_journal(d, app)
            title_bar_reachable(d, QUICK_TITLE)
            exit_program(d, app)
            print(f"{name}: reachable", flush=True)
        for places in (FITS, FITS_PARTLY):
            app = start(d, places)
            standing_at(d, MAIN_TITLE, places["Left"], places["Top"])
            exit_program(d, app)
            assert (stored_places(app)["Left"], stored_places(app)["Top"]) == (places["Left"], places["Top"])


def main_client_size(d):
    _, _, width, height, _ = frame_when(d, MAIN_TITLE, bar_on_screen(d), "with its title bar on the screen")
    left, right, top, bottom = _numbers(["xprop", "-id", str(d.wait_window(MAIN_TITLE)), "_NET_FRAME_EXTENTS"], d)
    return width - left - right, height - top - bottom


# ---- the table: state at close x screen x machine, five closes and starts each ----

CYCLES = 5
SCREENS = {"same": "1280x1024x24", "smaller": "1024x768x24"}
# A place and size that fit the larger screen; on the smaller one its title bar reaches past the
# right edge, so it is moved onto the screen there.
PLACE = {"Left": "6000", "Top": "6000", "Width": "10500", "Height": "7500",
         "QDLeft": "3000", "QDTop": "3000", "QDWidth": "8400", "QDHeight": "3000"}
MAXIMISED = ("_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")


def wm_state(d, title):
    window = d.wait_window_any_state(title)
    out = subprocess.run(["xprop", "-id", str(window), "_NET_WM_STATE"], env=d.env, capture_output=True,
                         text=True, timeout=10).stdout
    return set(out.split("=", 1)[1].replace(",", " ").split()) if "=" in out else set()


def set_maximised(d, title, on):
    """Maximises the window or gives it back its normal place, as its title bar's button does."""
    subprocess.run(["wmctrl", "-i", "-r", hex(d.wait_window(title)), "-b",
                    f"{'add' if on else 'remove'},maximized_vert,maximized_horz"], env=d.env, check=True, timeout=10)
    wait_for(lambda: all(s in wm_state(d, title) for s in MAXIMISED) == on,
             f"the window {'maximised' if on else 'back to normal'}", 30)


def expected_frame(d, stored, size):
    """Where a frame of that size stands for a stored place: exactly there when its title bar lies on
    the screen, else moved onto it (the whole frame on it where it fits)."""
    ax, ay, aw, ah = work_area(d)
    left, top = int(stored["Left"]) // 15, int(stored["Top"]) // 15
    width, height, bar = size
    if ax <= left and left + width <= ax + aw and ay <= top and top + bar <= ay + ah:
        return left, top
    return min(max(left, ax), ax + aw - width), min(max(top, ay), ay + ah - height)


def stands_where_expected(d, stored):
    """Waits for the main window's frame to stand where the stored place puts it; gives the frame. A
    frame that fills the work area is the maximised one the window manager has not put back yet."""
    def test(f):
        filling = (f[2], f[3]) == work_area(d)[2:]
        return (f[0], f[1]) == expected_frame(d, stored, (f[2], f[3], f[4])) and (f[2], f[3]) != (0, 0) and not filling
    return frame_when(d, MAIN_TITLE, test, f"where {stored['Left']}, {stored['Top']} twips put it", timeout=60)


def place_cycle(d, state, stored, run):
    """One start and close: the main window stands where the stored place puts it (its normal place
    once un-maximised); it is closed in the state; gives the stored values after."""
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=60)
    if state == "maximised":
        wait_for(lambda: all(s in wm_state(d, MAIN_TITLE) for s in MAXIMISED), "the window opened maximised", 60)
        set_maximised(d, MAIN_TITLE, False)
    shown = stands_where_expected(d, stored)
    if state == "normal":
        open_quick_journal(d, app)
        standing_at(d, QUICK_TITLE, stored["QDLeft"], stored["QDTop"])
    elif state == "maximised":
        set_maximised(d, MAIN_TITLE, True)
    else:
        d.xdotool("windowminimize", "--sync", str(d.wait_window(MAIN_TITLE)))
        wait_for(lambda: "_NET_WM_STATE_HIDDEN" in wm_state(d, MAIN_TITLE), "the window minimised", 30)
    exit_program(d, app)
    return shown, stored_places_with_state(app)


def stored_places_with_state(app):
    values = app.ini()["Software"]
    return {name: values.get(PROGRAM_KEY + name) for name in PLACES + ("WindowState",)}


def expected_after(stored, shown, state):
    """What a close in the state keeps: a normal window its frame's corner (its size unchanged), a
    maximised one its earlier normal place with the state 2, a minimised one nothing new."""
    after = dict(stored)
    if state == "normal":
        after["Left"], after["Top"] = str(shown[0] * 15), str(shown[1] * 15)
        after["WindowState"] = "0"
    elif state == "maximised":
        after["WindowState"] = "2"
    return after


def place_rows(d, screen, machine):
    """The three states' rows on one display: five closes and starts each, from the stored place."""
    rows = []
    for state in ("normal", "maximised", "minimised"):
        stored = dict(PLACE, WindowState="2" if state == "maximised" else "0")
        d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", **stored))
        frames = []
        for run in range(1, CYCLES + 1):
            shown, after = place_cycle(d, state, stored, run)
            expected = expected_after(stored, shown, state)
            assert after == expected, (state, screen, machine, run, after, expected)
            frames.append(shown[:2])
            stored = after
        assert len(set(frames[1:])) == 1, (state, screen, machine, frames)
        rows.append((state, screen, machine, frames[0], frames[-1], stored["Left"], stored["Top"]))
        print(f"{state:10} {screen:8} {machine:5} frame {frames[0]} .. {frames[-1]}, stored "
              f"{stored['Left']},{stored['Top']} {stored['Width']}x{stored['Height']} state {stored['WindowState']}",
              flush=True)
    return rows


def place_table_part(machine, screen):
    with Desktop(SCREENS[screen]) as d:
        if machine == "busy":
            d.busy_cores()
        d.prepare_data_file("tlg2x.dat", PROFILE)
        place_rows(d, screen, machine)
        if screen == "same":
            app = start(d, PLACE)
            open_import_centred(d, app)
            exit_program(d, app)


def place_table(machine):
    for screen in SCREENS:
        run_apart(place_table_part, machine, screen)


def journey_window_places_table():
    """The main window's remembered place after five closes and starts, closed normal, maximised or
    minimised, on the screen it was stored on and on a smaller one: the frame stands exactly where
    the stored place puts it each time (un-maximised: its normal place), the stored values stay
    exact, and a centred window is centred by its frame."""
    place_table("idle")


def journey_window_places_table_busy():
    """The same with every core busy."""
    place_table("busy")


# What each journal window's grids are read as. A grid's name says what it holds, whatever day
# its label shows.
GRID_NAMES = {
    "journal": {"Meals", "Meal Totals", "Over or Under Target", "Exercises", "Notes", "Body Measurements"},
    "quick journal": {"Meals", "Meal Totals", "Exercises"},
    "planner": {"Meals", "Meal Totals", "Over or Under Target", "Exercises"},
}


def grid_names(app, within):
    """The names of the window's grids, on every page of it."""
    return {t.name for t in app.find_all("table", within=within, showing=False)}


def journey_journal_grid_names():
    """Screen readers read every grid of the journal, the quick journal and the planner by what it
    holds, and a grid keeps that name when the day changes."""
    with Desktop() as d:
        app = start(d, FITTING)
        main = app.window(MAIN_TITLE)
        open_quick_journal(d, app)
        quick = app.window(QUICK_TITLE)
        assert grid_names(app, quick) == GRID_NAMES["quick journal"], grid_names(app, quick)
        # its own button: Alt+F4 right after the window opened was lost now and then on a loaded machine
        close_window(d, app, QUICK_TITLE)

        d.click(app.find("push button", "Journal"))
        app.find("table", "Meals")
        assert grid_names(app, main) == GRID_NAMES["journal"], grid_names(app, main)
        # the label over the totals names the day; the grid's name stays
        d.click(app.find("push button", "Click here to load the next day"))
        assert grid_names(app, main) == GRID_NAMES["journal"], grid_names(app, main)

        d.click(app.find("push button", "Planner"))
        app.find("table", "Meals")
        assert grid_names(app, main) == GRID_NAMES["planner"], grid_names(app, main)
