"""Input that reaches a program late or all at once, as on a loaded machine. The window manager sees
a click on a window and some keys first: the harness's click or key returns only once the programs
have handled it, also when the window manager is slow to pass them on. A busy program gets a click
and the keys typed after it in one batch: what is typed replaces the box's text, as after a pause.
The window manager or the program is held stopped for a moment around the input, as a loaded machine
holds it, and what the input did is judged at once, without a wait.

The tables of doors into a box: each kind of box entered by every way a user has into it, with the
program idle between the way in and the keys, and with the program stopped while both arrive; what
is typed replaces what the box held, as shown and as stored."""

import os
import signal
import threading

from app import has_focus, text_of
from journeys_leave_windows import USER_SET, open_targets, stored_target
from journeys_catalogue_refusals import TARGETS_TITLE, start_set_up
from journeys_leave_calendar import REFUSAL
from journeys_typed import march_box, start_on_profile
from desktop import Desktop, center_of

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


def stopped_while(app, send):
    """Sends input while the program is stopped, as a loaded machine holds it: it gets the input in
    one batch once it goes on, before anything it had queued for later."""
    os.kill(app.pid, signal.SIGSTOP)
    try:
        send()
    finally:
        os.kill(app.pid, signal.SIGCONT)


# ---- the doors into a box ----
# Each door: its name, the control the focus leaves by it (the box before the one entered, or after
# it for Shift+Tab; a week before for the arrow key), and the input that goes in by it. A reader's
# focus goes over the accessibility bus, answered once handled: with the program stopped, only the
# keys come in the batch.

def reader_focus(d, box, at):
    box.queryComponent().grabFocus()


DOORS = [
    ("click", "before", lambda d, box, at: d.x.click(*at)),
    ("Tab", "before", lambda d, box, at: d.x.key("Tab")),
    ("Shift+Tab", "after", lambda d, box, at: d.x.key("shift+Tab")),
    ("Enter", "before", lambda d, box, at: d.x.key("Return")),
    ("reader's focus", "before", reader_focus),
]
STATES = ("idle", "stopped")


def enter_and_type(d, app, door, box, typed, stopped):
    """The box entered by the door and the text typed, then Tab. Stopped, the program gets the way
    in and the first keys in one batch, and the rest once it has gone on (a select-all it queued for
    later would have them replace the first). box: the box's accessible object, or (point,) where
    the door clicks."""
    send = door[2]
    at = box[0] if isinstance(box, tuple) else center_of(box)
    if send is reader_focus:
        send(d, box, at)
        way_in = lambda: None
    else:
        way_in = lambda: send(d, box, at)
    if stopped:
        stopped_while(app, lambda: (way_in(), d.x.type_text(typed[:2])))
        d.x.type_text(typed[2:])
    else:
        way_in()
        d.sync()
        d.x.type_text(typed)
    d.x.key("Tab")
    d.sync()


def print_doors(kind, rows):
    print(f"doors into {kind}:")
    for row in rows:
        print("  " + "  ".join(f"{cell!s:22}" for cell in row))


def assert_rows(rows, what):
    """Each row: door, state, what is wanted, what came."""
    wrong = [row for row in rows if row[2] != row[3]]
    assert not wrong, f"{what}: {wrong}"


# ---- the calendar's day boxes (March 2004, a weight on every day) ----

DAY_DOORS = DOORS + [("arrow key (Down)", "week before", lambda d, box, at: d.x.key("Down"))]
# Per state, the day the first door enters; each door the next day.
WEIGHT_DAYS = {"idle": 9, "stopped": 21}
# A weight on every day from 2 March to 1 May 2004, no reward windows between the cases.
MONTH_WEIGHTS = [
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) "
    "SELECT 1, date('2004-03-01', '+' || n || ' days'), 190 - n / 4.0, 0.25 FROM "
    "(WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 61) SELECT n FROM k)",
    "UPDATE rewards SET RewardType = 0",
]


def month_button(app, month):
    return app.find("push button", lambda name: name.strip() == month)


def day_box_case(d, app, door, day, typed, stopped):
    """One day entered by the door from its neighbour (the focus put there by a click), typed over
    and left; what it shows and what is stored, and what the day left by the door keeps."""
    side = door[1]
    neighbour = {"before": day - 1, "after": day + 1, "week before": day - 7}[side]
    d.click(march_box(app, neighbour))
    box = march_box(app, day)
    left = weight_on(app, f"3/{neighbour}/2004")
    enter_and_type(d, app, door, box, typed, stopped)
    shown, stored = text_of(box), weight_on(app, f"3/{day}/2004")
    kept = weight_on(app, f"3/{neighbour}/2004")
    if d.window_ids(REFUSAL):
        retype_refused(d, app, typed)
    return shown, stored, "kept" if kept == left else f"{left} became {kept}"


def retype_refused(d, app, typed):
    """A text that is no weight was refused, and the box keeps it and the focus: typed again, so
    that the next case starts from a stored day."""
    d.key("Return")
    d.wait_window_gone(REFUSAL)
    d.key("ctrl+a")
    d.type_text(typed)
    d.key("Tab")


def weight_on(app, day):
    """The weight stored for a day given as the calendar names it (month/day/year)."""
    month, number, year = (int(part) for part in day.split("/"))
    rows = app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = 1 AND ThisDate = ?",
                     f"{year}-{month:02d}-{number:02d}")
    return str(rows[0][0]).removesuffix(".0") if rows else None


def month_case(d, app, button, day, first_day, typed, stopped):
    """The month button from the day whose cell the next month's first day takes: another day's box
    all the same."""
    d.click(app.find("text", f"Weight on {day}"))
    at = center_of(month_button(app, button))
    month_door = ("month button", "before", lambda d, box, at: d.x.click(*at))
    left = weight_on(app, day)
    enter_and_type(d, app, month_door, (at,), typed, stopped)
    shown, stored = text_of(app.find("text", f"Weight on {first_day}")), weight_on(app, first_day)
    if d.window_ids(REFUSAL):
        retype_refused(d, app, typed)
    return shown, stored, "kept" if weight_on(app, day) == left else "changed"


def journey_entry_doors_day_weights():
    """A day's weight box entered by a click, Tab, Shift+Tab, Enter, an arrow key, a reader's focus
    and the month buttons, idle and stopped: what is typed replaces the day's weight, as shown and
    as stored."""
    rows = []
    with Desktop() as d:
        # the calendar opens on the month of the last weigh-in
        app = start_on_profile(d, MONTH_WEIGHTS)
        for month in ("Apr", "Mar"):
            d.click(month_button(app, month))
        for state in STATES:
            for k, door in enumerate(DAY_DOORS):
                day, typed = WEIGHT_DAYS[state] + k, f"{150 + k}.5"
                rows.append((door[0], state, typed, *day_box_case(d, app, door, day, typed, state == "stopped")))
        # March 4th's cell holds April 1st, April 3rd's May 1st
        rows.append(("month button", "idle", "160", *month_case(d, app, "Apr", "3/4/2004", "4/1/2004", "160", False)))
        rows.append(("month button", "stopped", "161", *month_case(d, app, "May", "4/3/2004", "5/1/2004", "161", True)))
        print_doors("the day boxes (door, state, typed, shown, stored, the day left)", rows)
    assert_rows([(n, s, t, shown) for n, s, t, shown, _, _ in rows], "shown in place of what was typed")
    assert_rows([(n, s, t, stored) for n, s, t, _, stored, _ in rows], "stored in place of what was typed")
    assert_rows([(n, s, "kept", left) for n, s, _, _, _, left in rows], "the day left lost its weight")


# ---- the target boxes (Settings > Nutritional Targets on a set of the user's own) ----

# Boxes whose values stand alone (no other box is worked out from them), each holding a value.
TARGET_BOXES = [("Cholesterol (mg):", "Cholesterol"), ("Sodium (mg):", "Sodium"), ("Potassium (mg):", "Potassium"),
                ("Fiber (g):", "Fiber"), ("Sugar (g):", "Sugar"), ("Vitamin A (IU):", "VitaminA"),
                ("Vitamin C (mg):", "VitaminC"), ("Calcium (mg):", "Calcium"), ("Iron (mg):", "Iron"),
                ("Vitamin E (mg):", "VitaminE")]
FILLED_TARGETS = TARGETS_SQL + [
    f"UPDATE nutrition_targets SET {', '.join(f'{column} = {300 + k}' for k, (_, column) in enumerate(TARGET_BOXES))} "
    f"WHERE TargetID = {USER_SET}",
]


def target_box_case(d, app, window, door, caption, typed, stopped):
    """The box entered by the door from its neighbour in the Tab order (reached from the box by
    Shift+Tab, or Tab), typed over and left; what it shows."""
    box = app.find("text", caption, within=window)
    d.click(box)
    d.key("shift+Tab" if door[1] == "before" else "Tab")
    enter_and_type(d, app, door, box, typed, stopped)
    return text_of(box)


def journey_entry_doors_target_boxes():
    """A target box entered by a click, Tab, Shift+Tab, Enter and a reader's focus, idle and stopped:
    what is typed replaces the target, as shown and, once the window closes, as stored. A click and
    keys in one batch on a busy program is the case that found the select-all queued for later."""
    rows = []
    with Desktop() as d:
        app = start_set_up(d, FILLED_TARGETS)
        window, _, _ = open_targets(d, app)
        cases = [(door, state) for state in STATES for door in DOORS]
        for k, ((door, state), (caption, column)) in enumerate(zip(cases, TARGET_BOXES)):
            typed = str(1900 + k)
            rows.append([door[0], state, typed, target_box_case(d, app, window, door, caption, typed, state == "stopped"), column])
        d.key("alt+F4")
        d.wait_window_gone(TARGETS_TITLE)
        for row in rows:
            row[4] = str(stored_target(app, row[4])).removesuffix(".0")
        print_doors("the target boxes (door, state, typed, shown, stored)", rows)
    assert_rows([(n, s, t, shown) for n, s, t, shown, _ in rows], "shown in place of what was typed")
    assert_rows([(n, s, t, stored) for n, s, t, _, stored in rows], "stored in place of what was typed")
