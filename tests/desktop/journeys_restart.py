"""Backup Now, Restore Now and an import, started from the File menu: each one restarts the program,
which must come back every time with the profile that was current and the weight being typed."""

import datetime
import os
import shutil
import sqlite3

from desktop import Desktop, DesktopError, FIXTURES_DIR, wait_for
from journeys_calendar import weight_box
from journeys_first_start import MAIN_TITLE

TRIES = 3
LONG_TRIES = int(os.environ.get("TRIMLOG_LONG_TRIES", "50"))
FIRST_DAY = datetime.date.today().replace(day=1)
# the day whose weight is typed before each command
TYPED_DAY = FIRST_DAY + datetime.timedelta(days=1)
PROGRAM_GROUP = "Software"
PROGRAM_KEY = "Norvale Software\\Trimlog\\2.0\\"

# Two set-up profiles (a goal and a weight each, so no wizard is offered); the second is current.
TWO_PROFILES = [
    "INSERT INTO people (PersonID, PersonName, Goal, BirthDate, HeightFeet, HeightInches, GenderID) "
    "VALUES (1, 'Ann', 150, '1980-04-12', 5, 7, 2)",
    "INSERT INTO people (PersonID, PersonName, Goal, BirthDate, HeightFeet, HeightInches, GenderID) "
    "VALUES (2, 'Bob', 170, '1975-09-03', 5, 11, 1)",
    f"INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, '{FIRST_DAY.isoformat()}', 180)",
    f"INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (2, '{FIRST_DAY.isoformat()}', 201.5)",
]
CURRENT_PROFILE = 2
CURRENT_FIRST_WEIGHT = "201.5"
# the name of profile 2 in the data file of version 2.5 that the import brings
IMPORTED_CURRENT_NAME = "Robin"
REVIEW_TITLE = "The Format of Your Exercises Needs to Be Updated"


def program_settings(**values):
    """trimlog.ini's values under the program's key."""
    return {PROGRAM_GROUP: {PROGRAM_KEY.replace(" ", "%20") + name: value for name, value in values.items()}}


def start_on_two_profiles(d, sql=()):
    """The program on a data file with two profiles (and what sql adds), the second one current, no
    tutorial selector."""
    d.prepare_data_file("tlg2x.dat", TWO_PROFILES + list(sql))
    d.write_ini(program_settings(PersonID=str(CURRENT_PROFILE), ShowTutorial="0"))
    # freed memory is overwritten, so a window used after the restart deleted it fails at once
    d.env["MALLOC_PERTURB_"] = "165"
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=30)
    shows_current_profile(app)
    return app


def shows_current_profile(app):
    """The calendar shows the current profile's first weight, not another profile's."""
    app.wait_text(weight_box(app, FIRST_DAY), lambda text: text.startswith(CURRENT_FIRST_WEIGHT), timeout=30)


def type_weight(d, app, text):
    """Types a weight into the day's box and leaves the cursor in it: nothing has left the box yet."""
    box = weight_box(app, TYPED_DAY)
    d.click(box)
    d.key("ctrl+a")
    d.type_text(text)
    app.wait_text(box, text)


def from_file_menu(d, letter):
    """A File menu item by its keys, so the menu's own key handler runs the command."""
    d.activate(MAIN_TITLE)
    d.key("alt+f")
    d.key(letter)


def press_return_in(d, title, timeout=30):
    window = d.wait_window(title, timeout)
    d.xdotool("windowactivate", "--sync", str(window), "key", "--clearmodifiers", "Return")


def backup_now(d):
    """File > Backup Data... into the default folder, up to the last box; the restart follows it."""
    from_file_menu(d, "b")
    d.activate("Trimlog Vexa Backup")
    d.key("alt+n")
    press_return_in(d, "Begin Backup")
    # a later backup into the same folder asks about the earlier one
    title = wait_for(lambda: next((t for t in ("Previous Backup Exists", "Backup Complete") if d.window_ids(t)), None),
                     "the backup's next box", 60)
    if title == "Previous Backup Exists":
        d.activate(title)
        d.key("y")


def backup_complete(d):
    press_return_in(d, "Backup Complete", 60)


def restore_now(d):
    """File > Restore Data... from the default folder, confirmed; the restart follows "Restore Complete"."""
    from_file_menu(d, "r")
    d.activate("Trimlog Vexa Restore")
    d.key("alt+n")
    press_return_in(d, "Continue with Restore?")


def restore_complete(d):
    press_return_in(d, "Restore Complete", 60)


def import_source(d):
    """A folder holding a data file of version 2.5, the import's source."""
    folder = os.path.join(d.temp, "import-source")
    os.makedirs(folder, exist_ok=True)
    shutil.copyfile(os.path.join(FIXTURES_DIR, "tlg-2.5.dat"), os.path.join(folder, "tlg.dat"))
    return folder


def bak_numbers(d):
    return {int(name[3:]) for name in os.listdir(d.data_dir) if name.startswith("Bak") and name[3:].isdigit()}


def safety_copy_since(d, before):
    """The data file in the first Bak<n> folder made since before: the one an import makes before it
    converts (the upgrade that the start after it runs on the converted data makes the next)."""
    return os.path.join(f"Bak{min(bak_numbers(d) - before)}", "tlg.dat")


def import_now(d, app, folder, before_confirm=lambda: None):
    """File > Other Tools > Import..., the trial version's data from folder, confirmed (before_confirm
    runs just before the confirmation)."""
    app.menu("File", "Other Tools", "Import From Trial/Previous Version...")
    window = app.window("Import Data")
    box = app.find("text", None, within=window)
    d.click(box)
    d.key("ctrl+a")
    d.type_text(folder)
    d.click(app.find("push button", "OK", within=window))
    d.wait_window("Continue with Import?")
    before_confirm()
    press_return_in(d, "Continue with Import?")


def import_complete(d):
    press_return_in(d, "Import Complete.", 60)


def came_back(d, app, pid, old):
    """The same program, still running, with a main window shown again in place of old (the main
    windows shown before the command)."""
    if not app.running() or app.pid != pid:
        raise DesktopError("the program ended during the restart")
    wait_for_main_window(d, lambda: app.running(), replacing=old)
    assert d.live_pids("trimlog") == [pid], d.live_pids("trimlog")


def wait_for_main_window(d, running, replacing=(), longest_interval=0.4):
    """Waits for the main window while running() holds; after a restart, for one that is not among
    replacing (the main windows shown before it): the old one stays, disabled, until the restart
    unloads it, and the start's own windows come before the new one. Gives the first such window.
    Data converted from a file older than 2.511 has its exercise durations reviewed first: that
    window is put off (Escape) each time."""
    def look():
        if not running():
            raise DesktopError("the program ended")
        if d.window_ids(REVIEW_TITLE):
            # once: a second Escape, sent while the first is on its way, would close what shows next
            d.activate(REVIEW_TITLE)
            d.key("Escape")
            d.wait_window_gone(REVIEW_TITLE)
        return next((window for window in d.window_ids(MAIN_TITLE) if window not in replacing), None)
    return wait_for(look, "the main window", 60, longest_interval=longest_interval)


UPGRADE_NOTICES = ("New Meal Types Added", "Important Notice About Backup and Restore")


def answer_upgrade_notices(d):
    """The start on data converted from an older version tells what its upgrade changed, in boxes
    shown after the main window: each is closed, until none shows once the start-up has gone on to
    wait for the user."""
    while True:
        d.sync()
        shown = [title for title in d.shown_titles() if title in UPGRADE_NOTICES]
        if not shown:
            return
        d.xdotool("windowactivate", "--sync", str(d.wait_window(shown[0])), "key", "--clearmodifiers", "Return")


def weight_in(d, name, day):
    """The current profile's weight on day in a file of the data folder."""
    path = os.path.join(d.data_dir, name)
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
        rows = db.execute("SELECT ThisWeight FROM weight_loss WHERE PersonID = ? AND ThisDate = ?",
                          (CURRENT_PROFILE, day.isoformat())).fetchall()
    return rows[0][0] if rows else None


def restart_rounds(kind, tries):
    """kind: "backup", "restore" or "both" (they alternate). Each round types a new weight, starts the
    command from the File menu and checks what comes back."""
    with Desktop() as d:
        app = start_on_two_profiles(d)
        pid = app.pid
        backed_up = None
        for round_number in range(1, tries + 1):
            command = kind if kind != "both" else ("backup" if round_number % 2 else "restore")
            if round_number == 1:
                command = "backup"  # a restore needs a backup first
            weight = f"{170 + round_number / 10:.1f}"
            type_weight(d, app, weight)
            old = d.window_ids(MAIN_TITLE)
            if command == "backup":
                backup_now(d)
                backup_complete(d)
                # the typed weight is written before the backup, so the backup holds it
                backed_up = expected = weight
            else:
                restore_now(d)
                restore_complete(d)
                # the restore puts the backup's data in place: the weight of the last backup; the
                # typed one was written first, into the previous file it keeps as tlgcopy.dat
                expected = backed_up
                assert weight_in(d, "tlgcopy.dat", TYPED_DAY) == float(weight), weight_in(d, "tlgcopy.dat", TYPED_DAY)
            came_back(d, app, pid, old)
            shows_current_profile(app)
            stored = weight_in(d, "tlg.dat", TYPED_DAY)
            assert stored == float(expected), (round_number, command, stored, expected)
            # the box shows the stored number in its own format ("171" for 171.0)
            app.wait_text(weight_box(app, TYPED_DAY), lambda text: float(text) == float(expected))
            print(f"round {round_number} ({command}): came back", flush=True)
        assert app.error_log() == "", app.error_log()
        print(f"{kind}: {tries} of {tries} rounds came back")


def import_rounds(tries):
    """Imports of a 2.5 file from the menu: the program comes back each time on the imported data,
    with the profile that was current when it is among them."""
    with Desktop() as d:
        app = start_on_two_profiles(d)
        pid = app.pid
        source = import_source(d)
        for round_number in range(1, tries + 1):
            weight = f"{160 + round_number / 10:.1f}"
            type_weight(d, app, weight)
            before = bak_numbers(d)
            old = d.window_ids(MAIN_TITLE)
            import_now(d, app, source)
            import_complete(d)
            came_back(d, app, pid, old)
            # the start after it upgrades the converted data and tells what changed, a notice at a
            # time, in whichever order they come
            pending = list(UPGRADE_NOTICES)
            while pending:
                notice = wait_for(lambda: next((t for t in pending if d.window_ids(t)), None), "an upgrade notice", 60)
                press_return_in(d, notice)
                d.wait_window_gone(notice)
                pending.remove(notice)
            # the profile of the same id among the imported ones is current
            app.find("label", IMPORTED_CURRENT_NAME, timeout=30)
            # the typed weight was written before the import's safety copy of the data file
            copy = safety_copy_since(d, before)
            assert weight_in(d, copy, TYPED_DAY) == float(weight), weight_in(d, copy, TYPED_DAY)
            print(f"round {round_number} (import): came back", flush=True)
        assert app.error_log() == "", app.error_log()
        print(f"import: {tries} of {tries} rounds came back")


def journey_restart_backup():
    restart_rounds("backup", TRIES)


def journey_restart_restore():
    restart_rounds("both", TRIES + 1)


def journey_restart_import():
    import_rounds(TRIES)


def journey_restart_long_backup():
    """The long runs: 50 of each command in a row."""
    restart_rounds("backup", LONG_TRIES)


def journey_restart_long_restore():
    restart_rounds("restore", LONG_TRIES + 1)


def journey_restart_long_import():
    import_rounds(LONG_TRIES)
