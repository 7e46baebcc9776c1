"""The calendar's " Show Daily Loss" refused by the settings file, reached by the mouse, Space and a
screen reader's toggle: one box that tells the settings file's refusal in its own words, and the
check box shows what the file holds. A weight typed in a day box and left by a click on the check box
while another program reads the data file is told as the day's, not as the setting's."""

import os
import socket
import sqlite3
import time

import pyatspi

from desktop import Desktop, wait_for
from journeys_accessible import press
from journeys_bad_input import dismiss
from journeys_save_units import program_value
from journeys_first_start import MAIN_TITLE
from journeys_profile_in_use import program_settings
from journeys_typed import PROFILE, march_box

SETTINGS_REFUSED = "The settings file could not be written.  Nothing was saved."
BOX = "Error Saving Data"


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def shown_matches_file(app, box):
    return program_value(app, "ShowLoss") == (["-1"] if checked(box) else ["0"])


class SettingsLock:
    """Another running program holding the settings file's lock, in the form Qt's lock file takes
    (its process id, its program's name, the host): the program's write waits for it, then gives up."""

    def __init__(self, data_dir):
        self.path = os.path.join(data_dir, "trimlog.ini.lock")

    def __enter__(self):
        name = os.path.basename(os.readlink("/proc/self/exe"))
        with open(self.path, "w") as lock:
            lock.write(f"{os.getpid()}\n{name}\n{socket.gethostname()}\n")
        return self

    def __exit__(self, *exc):
        os.remove(self.path)


def journey_show_loss_refusals():
    with Desktop() as d:
        # the check box shows only in a wide working area
        d.prepare_data_file("tlg2x.dat", PROFILE)
        d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", WindowState="2"))
        app = d.start_trimlog()
        app.window(MAIN_TITLE, timeout=30)
        box = app.find("check box", lambda n: n.strip() == "Show Daily Loss")
        rows, failures = [], []

        def case(name, refuse, reach, expect_words, settings_refusal=True):
            before = (checked(box), program_value(app, "ShowLoss"))
            started = time.monotonic()
            with refuse():
                reach()
                text = dismiss(d, app, BOX)
                d.sync()
                others = d.shown_titles().count(BOX)
            told = expect_words(text)
            same = wait_for(lambda: shown_matches_file(app, box), f"{name}: the box shows the file's choice")
            rows.append((name, told, others, bool(same)))
            print(f"{name:<42} told right={told} more boxes={others} shows the file={bool(same)} "
                  f"({time.monotonic() - started:.1f} s) box: {text!r}", flush=True)
            if not told:
                failures.append(f"{name}: {text!r}")
            if others:
                failures.append(f"{name}: {others} more boxes")
            if settings_refusal and (checked(box), program_value(app, "ShowLoss")) != before:
                failures.append(f"{name}: the choice changed though the file refused it")

        def settings_words(text):
            return text.strip() == SETTINGS_REFUSED

        lock = lambda: SettingsLock(d.data_dir)
        case("the settings lock held, the mouse", lock, lambda: press(d, box, "mouse"), settings_words)
        case("the settings lock held, Space", lock, lambda: d.key("space"), settings_words)
        case("the settings lock held, the reader's toggle", lock, lambda: press(d, box, "reader"), settings_words)

        # a weight typed in a day box, left by a click on the check box while another program reads the file
        day = march_box(app, 5)

        class ReadHeld:
            def __enter__(self):
                self.reader = sqlite3.connect(app.data_file(), isolation_level=None, timeout=10)
                self.reader.execute("BEGIN")
                self.reader.execute("SELECT count(*) FROM people").fetchall()

            def __exit__(self, *exc):
                self.reader.rollback()
                self.reader.close()

        def type_and_click():
            d.click(day)
            d.key("ctrl+a")
            d.type_text("201")
            app.wait_text(day, "201")
            press(d, box, "mouse")

        def day_words(text):
            return "for this day" in text and "in use by another program" in text and "settings" not in text

        case("a typed day box left for the check box, the file read",
             ReadHeld, type_and_click, day_words, settings_refusal=False)
        kept = app.wait_text(day, "201")
        print(f"the typed weight still shown={bool(kept)}", flush=True)
        if not kept:
            failures.append("the typed weight was not kept")
        # once the file is free the weight goes in on the day box's next leave
        d.key("Tab")
        wait_for(lambda: app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = 1 AND ThisDate = '2004-03-05'")
                 == [(201.0,)], "the typed weight stored once the file is free")

        # the data folder moved away while the program runs: nothing may be written where it was
        moved = d.data_dir + ".moved"

        class Moved:
            def __enter__(self):
                os.rename(d.data_dir, moved)

            def __exit__(self, *exc):
                pass

        before = checked(box)
        with Moved():
            press(d, box, "mouse")
            text = dismiss(d, app, BOX)
        print(f"{'the data folder moved, the mouse':<42} told right={settings_words(text)} box: {text!r}", flush=True)
        if not settings_words(text):
            failures.append(f"the data folder moved: {text!r}")
        if not wait_for(lambda: checked(box) == before, "the box shows the choice the file holds"):
            failures.append("the data folder moved: the box kept a choice not stored")
        os.rename(moved, d.data_dir)
        assert not failures, failures
