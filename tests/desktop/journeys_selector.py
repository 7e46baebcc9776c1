"""The selector table: the tutorial selector comes last at every start that has it on. Each start's
windows (the wizard's box, the exercise review, the upgrade notices, the profile question and the
options window it opens) are read for a while, as a user reads them, and answered by their keys or
buttons; the selector may run only once the last one is answered, and then shows active over the
main window. A restart (backup, restore, import) brings no selector at all, whatever it shows."""

import os
import shutil
import time
import zipfile

from desktop import Desktop, FIXTURES_DIR
from journeys_first_start import MAIN_TITLE, SELECTOR_TITLE, WIZARD_TITLE, finish_wizard
from journeys_restart import (REVIEW_TITLE, TWO_PROFILES, UPGRADE_NOTICES, backup_complete, backup_now,
                              import_complete, import_now, import_source, program_settings, restore_complete,
                              restore_now, wait_for_main_window)

# How long a user reads each start-up window before answering it: longer than the few seconds the
# program gives a main window that is never activated.
READ = 10.0
MEAL_TYPES, BACKUP_NOTICE = UPGRADE_NOTICES
GENDER_QUESTION = "Gender and Birth Date Required"
GENDER_LATER = "Entering Your Gender and Birth Date"
OPTIONS_TITLE = "Program Options"
SKIP_TITLE = "Skipping the Configuration Wizard..."
LESSONS = [f"lesson{n}" for n in range(1, 6)]

# Each upgrade's windows in their order, with how each is answered: a key, or a button's name.
# A file older than 2.511 has its exercises reviewed before the main window shows.
NOTICES = [(MEAL_TYPES, "Return"), (BACKUP_NOTICE, "Return")]
REVIEW = [(REVIEW_TITLE, "Escape")]
UPGRADES = {
    "2.6 upgrade": ("tlg-2.6.dat", NOTICES),
    "2.5 conversion": ("tlg-2.5.dat", REVIEW + NOTICES),
    "2.4, profile now": ("tlg-2.4.dat", REVIEW + [(GENDER_QUESTION, "Yes"), (OPTIONS_TITLE, "Cancel")] + NOTICES),
    "2.4, profile later": ("tlg-2.4.dat", REVIEW + [(GENDER_QUESTION, "No"), (GENDER_LATER, "Return")] + NOTICES),
}


class Rows:
    """Each row's verdict; a failed row is cleaned up and the table goes on."""

    def __init__(self, machine):
        self.machine = machine
        self.verdicts = []

    def run(self, d, name, row):
        began = time.monotonic()
        try:
            row(d)
            failure = None
        except AssertionError as error:
            failure = f"{error}; shown: {d.shown_titles()}"
            end_programs(d)
        self.verdicts.append((name, failure))
        print(f"{self.machine} {name}: {'FAILED: ' + failure if failure else 'passed'} "
              f"({time.monotonic() - began:.0f} s)", flush=True)

    def check(self):
        print(f"\n| start | {self.machine}: selector last |\n|---|---|")
        for name, failure in self.verdicts:
            print(f"| {name} | {'FAILED: ' + failure if failure else 'yes'} |")
        failed = [f"{name}: {failure}" for name, failure in self.verdicts if failure]
        assert not failed, f"{len(failed)} of {len(self.verdicts)} rows failed ({self.machine}):\n" + "\n".join(failed)


def end_programs(d):
    """What a failed row left running: the program, the selector and a lesson it started."""
    d.end_programs("trimlog", "lessonpick", *LESSONS)


def no_selector(d, when):
    running = [program for program in ["lessonpick", *LESSONS] if d.live_pids(program)]
    assert not running and not d.x.windows_named(SELECTOR_TITLE), f"{', '.join(running) or 'the selector'} ran {when}"


def read(d, title):
    """The start-up window of that title comes to the front and keeps the keys while it is read; no
    selector runs meanwhile."""
    d.wait_active(title, 60)
    until = time.monotonic() + READ
    looks = 0
    while time.monotonic() < until:
        # A selector once started stays up, so a look each second finds it (a look reads every
        # window's title); the keys could leave for a moment, so they are looked at more often.
        if looks % 5 == 0:
            no_selector(d, f'while "{title}" was up')
        looks += 1
        assert d.active_title() == title, f'"{title}" lost the keys to {d.active_title()!r} while it was read'
        time.sleep(0.2)
    no_selector(d, f'while "{title}" was up')


def answer(d, app, title, how):
    """Reads the window, then answers it by a key or by clicking the button of that name."""
    read(d, title)
    if how in ("Return", "Escape"):
        d.key(how)
    else:
        d.click(app.find("push button", how, within=app.window(title)))
    d.wait_window_gone(title, 60)
    print(f"  {title}: read for {READ:.0f} s, answered by {how}", flush=True)


def selector_last(d):
    """Once the last start-up window is answered the selector shows, active over the main window,
    and no lesson started; closed, it gives the keys back to the main window."""
    selector = d.attach("lessonpick", timeout=60)
    window = selector.window(SELECTOR_TITLE, timeout=60)
    d.wait_active(SELECTOR_TITLE, timeout=60)
    d.sync()
    assert d.active_title() == SELECTOR_TITLE, f"the selector is not active: {d.active_title()!r} is"
    stacking = d.x.stacking()
    main, shown = d.wait_window(MAIN_TITLE), d.wait_window(SELECTOR_TITLE)
    assert stacking.index(shown) > stacking.index(main), "the selector lies under the main window"
    started = [program for program in LESSONS if d.live_pids(program)]
    assert not started, f"{started} started"
    d.click(selector.find("push button", "Close", within=window))
    d.wait_window_gone(SELECTOR_TITLE)
    selector.wait_exit(timeout=60)
    d.wait_active(MAIN_TITLE, 60)


def exit_program(d, app):
    app.menu("File", "Exit")
    assert app.wait_exit(60) == 0, "the program did not end cleanly"


def fresh_folder(d):
    shutil.rmtree(d.data_dir, ignore_errors=True)


# ---- the rows ----

def first_start_finished(d):
    fresh_folder(d)
    app = d.start_trimlog()
    finish_wizard(d, app, selector=False,
                  press_finish=lambda finish: (no_selector(d, "while the wizard was up"), d.click(finish)))
    d.wait_window_gone(WIZARD_TITLE, 60)
    selector_last(d)
    exit_program(d, app)


def first_start_skipped(d):
    fresh_folder(d)
    app = d.start_trimlog()
    wizard = app.window(WIZARD_TITLE, timeout=60)
    d.click(app.find("push button", "Skip Wizard", within=wizard))
    answer(d, app, SKIP_TITLE, "Return")
    selector_last(d)
    exit_program(d, app)


def upgrade(name):
    source, windows = UPGRADES[name]

    def row(d):
        fresh_folder(d)
        d.write_ini(program_settings(ShowTutorial="-1"))
        app = d.start_trimlog(source)
        for title, how in windows:
            d.wait_window(title, 60)
            answer(d, app, title, how)
        selector_last(d)
        exit_program(d, app)
    return row


def restarts(d, rows):
    """A plain start, then a backup, a restore of a 2.6 backup and an import of a 2.5 file in the one
    program: the selector comes after the start, and never after a restart, while the restart's
    notices are read or after them."""
    app = {}

    def plain(d):
        fresh_folder(d)
        d.prepare_data_file("tlg2x.dat", TWO_PROFILES)
        d.write_ini(program_settings(PersonID="2", ShowTutorial="-1"))
        app["app"] = d.start_trimlog()
        selector_last(d)

    def restarted(command, windows):
        def row(d):
            old = d.window_ids(MAIN_TITLE)
            command(d, app["app"])
            wait_for_main_window(d, app["app"].running, replacing=old)
            for title in windows:
                d.wait_window(title, 60)
                answer(d, app["app"], title, "Return")
            d.wait_active(MAIN_TITLE, 60)
            no_selector(d, "after the restart")
        return row

    def backup(d, _):
        backup_now(d)
        backup_complete(d)

    def restore(d, _):
        # the backup of an older version: the restart upgrades it and tells so
        with zipfile.ZipFile(os.path.join(d.data_dir, "Backup", "tlgbak.zip"), "w") as archive:
            archive.write(os.path.join(FIXTURES_DIR, "tlg-2.6.dat"), "tlg.dat")
        restore_now(d)
        restore_complete(d)

    def imported(d, program):
        import_now(d, program, import_source(d))
        import_complete(d)

    rows.run(d, "plain start", plain)
    if "app" not in app or not app["app"].running():
        return
    for name, command, windows in (("backup restart", backup, []), ("restore restart (2.6)", restore, UPGRADE_NOTICES),
                                   ("import restart (2.5)", imported, UPGRADE_NOTICES)):
        rows.run(d, name, restarted(command, windows))
    if app["app"].running():
        exit_program(d, app["app"])


def selector_table(machine, upgrades=(), starts=True):
    with Desktop() as d:
        if machine == "busy":
            d.busy_cores()
        rows = Rows(machine)
        if starts:
            restarts(d, rows)
            rows.run(d, "first start, wizard finished", first_start_finished)
            rows.run(d, "first start, wizard skipped", first_start_skipped)
        for name in upgrades:
            rows.run(d, name, upgrade(name))
        rows.check()


def journey_selector_start_table():
    """The plain start and its restarts, the first start through the wizard and past it."""
    selector_table("idle")


def journey_selector_upgrade_table():
    """The starts on older data files, each window of the upgrade read before it is answered."""
    selector_table("idle", UPGRADES, starts=False)


def journey_selector_upgrade_table_busy():
    """The starts on older data files with every core busy."""
    selector_table("busy", UPGRADES, starts=False)
