"""Remembered window places under a window manager: kept over restarts, mended when off the screen;
the exchange windows centred; the journal windows' grids read by what they hold."""

import subprocess

from desktop import Desktop, wait_for
from journeys_first_start import MAIN_TITLE
from journeys_leave_calendar import close_window
from journeys_profile_in_use import PROGRAM_KEY, program_settings
from journeys_restart import wait_for_main_window
from journeys_typed import PROFILE, QUICK_TITLE

QUICK_BUTTON = "Click here to open your Quick Journal for this day"
PLACES = ("Left", "Top", "Width", "Height", "QDLeft", "QDTop", "QDWidth", "QDHeight")
RESTARTS = 5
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


def frame_when(d, title, test, what):
    """The window's frame once test(frame) holds (a start-up still busy may place the window a moment
    later), checked again after a pause: it stays there."""
    window = d.wait_window(title)

    def look():
        now = frame(d, window)
        return now if test(now) else None
    found = wait_for(look, f'the window "{title}" {what}', timeout=30)
    d.settle(0.5)
    assert frame(d, window) == found, (title, what, found, frame(d, window))
    return found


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


def exit_program(d, app):
    # On a loaded machine the window manager now and then still gave the keyboard to the quick journal
    # just after the main window was activated; Alt+F4 then closed that one. The main window has to
    # stay active for a moment first.
    def main_stays_active():
        d.activate(MAIN_TITLE)
        d.settle(0.5)
        return d.active_title() == MAIN_TITLE
    wait_for(main_stays_active, "the main window to stay active")
    d.key("alt+F4")
    assert app.wait_exit(30) == 0


def open_quick_journal(d, app):
    d.click(app.find("push button", QUICK_BUTTON))
    return d.wait_window(QUICK_TITLE)


def journey_window_places_kept():
    """Closed and started five times without moving anything, the main window and the quick journal
    come back exactly where they stood: the stored places never change, and each frame stands on the
    stored place, title bar on the screen."""
    with Desktop() as d:
        expected = dict(FITTING)
        for run in range(1, RESTARTS + 1):
            app = start(d, FITTING) if run == 1 else d.start_trimlog()
            app.window(MAIN_TITLE, timeout=30)
            standing_at(d, MAIN_TITLE, expected["Left"], expected["Top"])
            open_quick_journal(d, app)
            standing_at(d, QUICK_TITLE, expected["QDLeft"], expected["QDTop"])
            exit_program(d, app)
            assert stored_places(app) == expected, (run, stored_places(app), expected)
            print(f"run {run}: places kept", flush=True)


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
            d.activate(MAIN_TITLE)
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
            wait_for_main_window(d, app.running)
            after = standing_at(d, MAIN_TITLE, FITTING["Left"], FITTING["Top"])
            assert after == before, (command, after, before)
        app.menu("File", "Other Tools", "Import From Trial/Previous Version...")
        centred(d, "Import Data")
        d.click(app.find("push button", "Cancel", within=app.window("Import Data")))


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
        d.settle(1)
        assert grid_names(app, main) == GRID_NAMES["journal"], grid_names(app, main)

        d.click(app.find("push button", "Planner"))
        app.find("table", "Meals")
        assert grid_names(app, main) == GRID_NAMES["planner"], grid_names(app, main)
