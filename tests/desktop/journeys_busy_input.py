"""Input that reaches a program late or all at once, as on a loaded machine. The window manager sees
a click on a window and some keys first: the harness's click or key returns only once the programs
have handled it, also when the window manager is slow to pass them on. A busy program gets a click
and the keys typed after it in one batch: what is typed replaces the box's text, as after a pause.
The window manager or the program is held stopped for a moment around the input, as a loaded machine
holds it, and what the input did is judged at once, without a wait."""

import os
import signal
import threading

from app import has_focus, text_of
from journeys_leave_windows import USER_SET, open_targets, stored_target
from journeys_catalogue_refusals import TARGETS_TITLE, start_set_up
from desktop import Desktop

# How long the window manager stays stopped after the input: a slow window manager, not a wait
HELD = 1.5
TARGETS_SQL = [
    f"INSERT INTO nutrition_targets (TargetID, TargetDesc, TargetType, Calories) VALUES ({USER_SET}, 'Mine', 1, 2000)",
    f"UPDATE people SET NutTargetID = {USER_SET} WHERE PersonID = 1",
]


def held_by_window_manager(d, send):
    """Sends input while the window manager is stopped; it goes on HELD seconds later. Gives the
    timer that lets it go on, to be joined once the case has judged."""
    manager = d.window_manager_pid()
    os.kill(manager, signal.SIGSTOP)
    resume = threading.Timer(HELD, os.kill, (manager, signal.SIGCONT))
    resume.start()
    try:
        send()
    except BaseException:
        resume.join()
        raise
    return resume


def journey_input_held_by_window_manager():
    """A click on a box while the window manager holds it: the keys typed next reach that box, not
    the one that had the focus. Alt+F4, which only the window manager hears: the window has closed,
    and stored what it showed, by the time the key returns."""
    with Desktop() as d:
        app = start_set_up(d, TARGETS_SQL)
        window, calories, percent = open_targets(d, app)
        d.click(calories)
        d.key("ctrl+a")
        d.type_text("1700")
        resume = held_by_window_manager(d, lambda: d.click(percent))
        d.key("ctrl+a")
        d.type_text("25")
        shown = (text_of(calories), text_of(percent), has_focus(percent))
        resume.join()
        assert shown == ("1700", "25", True), f"calories, percentage, percentage focused: {shown}"

        resume = held_by_window_manager(d, lambda: d.key("alt+F4"))
        values = (stored_target(app, "Calories"), stored_target(app, "CalFromFatPct"))
        resume.join()
        assert values == (1700, 25), f"the window had stored {values} when Alt+F4 returned"
        d.wait_window_gone(TARGETS_TITLE)


def journey_click_and_keys_in_one_batch():
    """A click into a box and the keys typed right after it, reaching the program together: the keys
    replace the box's text, and what is typed next follows them (a select-all the click had queued
    for later selected them, and the next key replaced them)."""
    from desktop import center_of
    with Desktop() as d:
        app = start_set_up(d, TARGETS_SQL)
        window, calories, percent = open_targets(d, app)
        d.click(percent)
        x, y = center_of(calories)
        os.kill(app.pid, signal.SIGSTOP)
        try:
            d.x.click(x, y)
            d.x.type_text("19")
        finally:
            os.kill(app.pid, signal.SIGCONT)
        d.sync()
        d.type_text("50")
        app.wait_text(calories, "1950")
        d.key("alt+F4")
        d.wait_window_gone(TARGETS_TITLE)
        assert stored_target(app, "Calories") == 1950, stored_target(app, "Calories")
