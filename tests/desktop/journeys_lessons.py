"""The tutorial selector and the lessons it starts."""

import os
import signal
import time

from desktop import Desktop, wait_for
from journeys_first_start import MAIN_TITLE, SELECTOR_TITLE, close_selector, finish_wizard


def held_once_selector_runs(d):
    """Holds the window manager from the moment the selector runs until the selector's window is
    there: the order a loaded machine can give, where the window manager takes the selector's
    window before anything the start-up asks for the main window afterwards."""
    while not d.live_pids("lessonpick"):
        time.sleep(0.005)
    manager = d.window_manager_pid()
    os.kill(manager, signal.SIGSTOP)
    try:
        wait_for(lambda: d.x.windows_named(SELECTOR_TITLE), "the selector's window", 30)
    finally:
        os.kill(manager, signal.SIGCONT)


def journey_selector_over_main_window():
    """The selector the start-up starts shows over the main window with the focus, however the two
    programs' windows come up: after the first start's wizard, and at the next start."""
    with Desktop() as d:
        app = d.start_trimlog()
        finish_wizard(d, app, press_finish=lambda finish: (d.click(finish), held_once_selector_runs(d)))
        app.window(MAIN_TITLE, timeout=30)
        d.sync()
        close_selector(d)
        app.menu("File", "Exit")
        assert app.wait_exit(30) == 0
        again = d.start_trimlog()
        held_once_selector_runs(d)
        again.window(MAIN_TITLE, timeout=30)
        d.sync()
        close_selector(d)


def journey_selector_starts_a_lesson():
    with Desktop() as d:
        selector = d.start("lessonpick")
        window = selector.window("Trimlog Vexa Tutorials", timeout=30)
        d.click(selector.find("list item", "Lesson 2:  Working with the Calendar", within=window))
        d.click(selector.find("push button", "Start Lesson", within=window))
        assert selector.wait_exit() == 0, "the selector closes once its lesson runs"
        lesson = d.attach("lesson2")
        tutorial = lesson.window("Trimlog Vexa: Working with the Calendar", timeout=30)
        lesson.find("label", "Trimlog Vexa: Working with the Calendar (Step 1 of 8)", within=tutorial)
        d.click(lesson.find("push button", "Next >", within=tutorial))
        lesson.find("label", lambda name: name.endswith("(Step 2 of 8)"), within=tutorial)
        lesson.find("label", "Changing Calendar Months", within=tutorial)
        d.click(lesson.find("push button", "Exit", within=tutorial))
        lesson.wait_exit()
        assert d.live_pids("lesson2") == []
