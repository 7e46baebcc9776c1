"""Input that reaches a program late or all at once, as on a loaded machine. The window manager sees
a click on a window and some keys first: the harness's click or key returns only once the programs
have handled it, also when the window manager is slow to pass them on. A busy program gets a click
and the keys typed after it in one batch: what is typed replaces the box's text, as after a pause.
The window manager or the program is held stopped for a moment around the input, as a loaded machine
holds it, and what the input did is judged at once, without a wait.

The tables of doors into a box: each kind of box entered by every way a user has into it, with the
input held at each step (HOLDS): the program idle between the way in and the keys; the program
stopped while both arrive, or only while the keys do; the window manager stopped while the way in
and the first keys are sent (a click waits in its hold while the keys go straight on, so the program
gets the keys first); both stopped; a click's press handled and the program stopped for its release
and the keys. From a box left as it was and from one whose leave stores what was typed into it: what
is typed replaces what the entered box held, as shown and as stored, and the box left keeps its own."""

import os
import signal
import threading

from app import has_focus, text_of
from journeys_first_start import MAIN_TITLE
from journeys_leave_options import OPTIONS_TITLE, close_options, open_options
from journeys_leave_windows import JOURNAL_DAY, JOURNAL_ROWS, USER_SET, journal_value, open_targets, show_journal, stored_target
from journeys_catalogue_refusals import TARGETS_TITLE, start_set_up
from journeys_leave_calendar import REFUSAL
from journeys_locked_grid import cell_of
from journeys_planner_rows import date_box
from journeys_profile_in_use import program_settings
from journeys_typed import PROFILE, march_box, start_on_profile
from desktop import SYNC_TIMEOUT, Desktop, center_of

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

        # sent as is: Desktop.key would wait for the window manager first
        resume = held_by_window_manager(d, lambda: (d.x.key("alt+F4"), d.sync()))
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


def manager_stopped_while(d, send):
    """Sends input while the window manager is stopped: a click waits in its hold, while the keys
    typed after it go on to the program."""
    manager = d.window_manager_pid()
    os.kill(manager, signal.SIGSTOP)
    try:
        send()
    finally:
        os.kill(manager, signal.SIGCONT)


# ---- where the hold falls ----
# Each hold: its name and how it sends the way into a box and the first keys typed there; the rest
# of the keys follow once every process goes on again. A hold ends when the harness lets the
# process go on, never after a set time.

def hold_idle(d, app, way_in, first, at):
    way_in()
    d.sync()
    first()


def hold_program(d, app, way_in, first, at):
    stopped_while(app, lambda: (way_in(), first()))


def hold_program_after_way_in(d, app, way_in, first, at):
    """The way in reaches a running program, which is stopped before the keys."""
    way_in()
    stopped_while(app, first)


def hold_window_manager(d, app, way_in, first, at):
    manager_stopped_while(d, lambda: (way_in(), first()))


def hold_both(d, app, way_in, first, at):
    """Both stopped; the window manager goes on first and lets the click through, so that the
    program reads the keys and the click behind them in one batch."""
    def held():
        manager_stopped_while(d, lambda: (way_in(), first()))
        d.x.window_manager_sync(SYNC_TIMEOUT)
    stopped_while(app, held)


def hold_press_release_apart(d, app, way_in, first, at):
    """A click's press handled (the focus moved, the box left stored), then the program stopped
    while the release and the first keys come."""
    d.x.move(*at)
    d.x.button(1, True)
    d.sync()
    stopped_while(app, lambda: (d.x.button(1, False), first()))


HOLDS = [
    ("idle", hold_idle),
    ("program stopped", hold_program),
    ("program stopped after the way in", hold_program_after_way_in),
    ("window manager stopped", hold_window_manager),
    ("both stopped", hold_both),
    ("press, release apart", hold_press_release_apart),
]
# The doors a click opens; only they have a press and a release to hold apart.
CLICKS = ("click", "month button")


def holds_for(door_name):
    return [hold for hold in HOLDS if door_name in CLICKS or hold[1] is not hold_press_release_apart]


# ---- the doors into a box ----
# Each door: its name, the control the focus leaves by it (the box before the one entered, or after
# it for Shift+Tab; a week before for the arrow key), and the input that goes in by it. A reader's
# focus goes over the accessibility bus, answered once handled: it is sent before any hold, and only
# the keys are held.

def reader_focus(d, box, at):
    box.queryComponent().grabFocus()


DOORS = [
    ("click", "before", lambda d, box, at: d.x.click(*at)),
    ("Tab", "before", lambda d, box, at: d.x.key("Tab")),
    ("Shift+Tab", "after", lambda d, box, at: d.x.key("shift+Tab")),
    ("Enter", "before", lambda d, box, at: d.x.key("Return")),
    ("reader's focus", "before", reader_focus),
]


def enter_and_type(d, app, door, box, typed, hold):
    """The box entered by the door and the text typed, then Tab; the hold says which process is
    stopped while the way in and the first keys are sent (a select-all the program queued for later
    would have the rest replace the first). box: the box's accessible object, or (point,) where the
    door clicks."""
    send = door[2]
    at = box[0] if isinstance(box, tuple) else center_of(box)
    if send is reader_focus:
        send(d, box, at)
        way_in = lambda: None
    else:
        way_in = lambda: send(d, box, at)
    hold[1](d, app, way_in, lambda: d.x.type_text(typed[:2]), at)
    d.x.type_text(typed[2:])
    d.x.key("Tab")
    d.sync()


def print_doors(kind, rows):
    print(f"doors into {kind}:")
    for row in rows:
        print("  " + "  ".join(f"{cell!s:22}" for cell in row))


def assert_rows(rows, what):
    """Each row: door, hold, what is wanted, what came."""
    wrong = [row for row in rows if row[2] != row[3]]
    assert not wrong, f"{what}: {len(wrong)} of {len(rows)}: {wrong}"


# ---- the calendar's day boxes (March 2004, a weight on every day) ----

DAY_DOORS = DOORS + [("arrow key (Down)", "week before", lambda d, box, at: d.x.key("Down"))]
# How the box the door leaves was left: as it was, or with a weight typed into it that the door's
# leave stores (the store runs as the focus moves, with the keys typed after the door waiting).
LEAVES = ("kept", "stores")
# A weight on every day from 2 March to 1 May 2004, no reward windows between the cases.
MONTH_WEIGHTS = [
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) "
    "SELECT 1, date('2004-03-01', '+' || n || ' days'), 190 - n / 4.0, 0.25 FROM "
    "(WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 61) SELECT n FROM k)",
    "UPDATE rewards SET RewardType = 0",
]


def month_button(app, month):
    return app.find("push button", lambda name: name.strip() == month)


def leave_from(d, app, day, leave, typed):
    """The focus put by a click in the box of the day (month/day/year) that the door leaves, its
    text selected; with "stores", a weight typed into it first, which the door's leave stores.
    Gives the weight the day must keep."""
    d.click(app.find("text", f"Weight on {day}"))
    d.key("ctrl+a")
    if leave == "kept":
        return weight_on(app, day)
    weight = f"{int(float(typed)) + 20}.25"
    d.type_text(weight)
    d.key("ctrl+a")
    return weight


def day_box_case(d, app, door, hold, leave, day, typed):
    """One day entered by the door from its neighbour, typed over and left; what it shows and
    stores, and whether the day left by the door keeps its weight."""
    neighbour = f"3/{day + {'before': -1, 'after': 1, 'week before': -7}[door[1]]}/2004"
    kept = leave_from(d, app, neighbour, leave, typed)
    box = march_box(app, day)
    enter_and_type(d, app, door, box, typed, hold)
    return judged(d, app, typed, box, f"3/{day}/2004", neighbour, kept)


def judged(d, app, typed, box, day, left_day, kept):
    shown, stored, left = text_of(box), weight_on(app, day), weight_on(app, left_day)
    if d.window_ids(REFUSAL):
        retype_refused(d, app, typed)
    return shown, stored, "kept" if left == kept else f"{kept} became {left}"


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


# A month button puts the focus in the box of the month's first day. March 4th's cell holds April
# 1st, so that "Apr" from it leaves the focus in the same box, now another day's; "Mar" from an April
# day leads to another box.
MONTH_DOORS = [("Apr", lambda k: ("3/4/2004", "4/1/2004")), ("Mar", lambda k: (f"4/{5 + k}/2004", "3/1/2004"))]


def month_case(d, app, button, day, first_day, hold, leave, typed):
    """The month button from a day whose cell the other month's day then takes: another day's box
    all the same."""
    kept = leave_from(d, app, day, leave, typed)
    at = center_of(month_button(app, button))
    door = ("month button", "before", lambda d, box, at: d.x.click(*at))
    enter_and_type(d, app, door, (at,), typed, hold)
    return judged(d, app, typed, app.find("text", f"Weight on {first_day}"), first_day, day, kept)


def day_box_rows(d, app, leaves):
    """Every door into a day's box with every hold, from a box left each way of leaves (as it was,
    or with a weight its leave stores): door, hold, leave, typed, shown, stored, the day left."""
    rows = []
    for leave in leaves:
        for h, hold in enumerate(HOLDS):
            for door in DAY_DOORS:
                if hold in holds_for(door[0]):
                    k = len(rows)
                    day, typed = 8 + k % 22, f"{100 + k % 50}.5"
                    rows.append((door[0], hold[0], leave, typed, *day_box_case(d, app, door, hold, leave, day, typed)))
            for button, days in MONTH_DOORS:
                typed = f"{100 + len(rows) % 50}.5"
                rows.append(("month button " + button, hold[0], leave, typed,
                             *month_case(d, app, button, *days(h), hold, leave, typed)))
    return rows


def day_box_table(busy, leaves=LEAVES):
    """The table of doors into a day's box; busy: with every core of the run kept busy."""
    with Desktop() as d:
        # the calendar opens on the month of the last weigh-in
        app = start_on_profile(d, MONTH_WEIGHTS)
        if busy:
            d.busy_cores()
        for month in ("Apr", "Mar"):
            d.click(month_button(app, month))
        rows = day_box_rows(d, app, leaves)
        print_doors("the day boxes (door, hold, leave, typed, shown, stored, the day left)", rows)
    assert_rows([(n, h + ", " + l, t, shown) for n, h, l, t, shown, _, _ in rows], "shown in place of what was typed")
    assert_rows([(n, h + ", " + l, t, stored) for n, h, l, t, _, stored, _ in rows], "stored in place of what was typed")
    assert_rows([(n, h + ", " + l, "kept", left) for n, h, l, _, _, _, left in rows], "the day left lost its weight")


def journey_entry_doors_day_weights():
    """A day's weight box entered by a click, Tab, Shift+Tab, Enter, an arrow key, a reader's focus
    and the month buttons, with the program or the window manager stopped at each step of the way
    in, from a box left as it was: what is typed replaces the day's weight, as shown and as stored,
    and the day left keeps its own."""
    day_box_table(busy=False, leaves=("kept",))


def journey_entry_doors_day_weights_stored():
    """The same doors from a box whose leave stores a weight typed into it: the leave's store runs
    as the focus moves, with the keys typed after the door waiting."""
    day_box_table(busy=False, leaves=("stores",))


def journey_entry_doors_day_weights_busy():
    """The same table with every core busy."""
    day_box_table(busy=True)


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


def target_box_case(d, app, window, door, hold, caption, typed):
    """The box entered by the door from its neighbour in the Tab order (reached from the box by
    Shift+Tab, or Tab), typed over and left; what it shows, and whether the neighbour kept its text."""
    box = app.find("text", caption, within=window)
    d.click(box)
    d.key("shift+Tab" if door[1] == "before" else "Tab")
    neighbour = app.focused()
    before = text_of(neighbour)
    enter_and_type(d, app, door, box, typed, hold)
    after = text_of(neighbour)
    return text_of(box), "kept" if after == before else f"{before} became {after}"


def journey_entry_doors_target_boxes():
    """A target box entered by a click, Tab, Shift+Tab, Enter and a reader's focus, with the program
    or the window manager stopped at each step of the way in: what is typed replaces the target, as
    shown and, once the window closes, as stored, and the box left keeps its text. A click and keys
    in one batch on a busy program is the case that found the select-all queued for later."""
    rows = []
    with Desktop() as d:
        app = start_set_up(d, FILLED_TARGETS)
        window, _, _ = open_targets(d, app)
        cases = [(door, hold) for hold in HOLDS for door in DOORS if hold in holds_for(door[0])]
        for k, (door, hold) in enumerate(cases):
            caption, column = TARGET_BOXES[k % len(TARGET_BOXES)]
            typed = str(1900 + k)
            rows.append((door[0], hold[0], typed, *target_box_case(d, app, window, door, hold, caption, typed), column))
        d.key("alt+F4")
        d.wait_window_gone(TARGETS_TITLE)
        print_doors("the target boxes (door, hold, typed, shown, the box left, column)", rows)
        # each box holds what its last case typed
        last = {column: (n, h, typed) for n, h, typed, _, _, column in rows}
        stored = [(n, h, typed, str(stored_target(app, column)).removesuffix(".0")) for column, (n, h, typed) in last.items()]
    assert_rows([(n, h, t, shown) for n, h, t, shown, _, _ in rows], "shown in place of what was typed")
    assert_rows([(n, h, "kept", left) for n, h, _, _, left, _ in rows], "the box left lost its text")
    assert_rows(stored, "stored in place of what was typed")


CLICKED_ROWS = [
    f"INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories) "
    f"VALUES (1, 1, '{JOURNAL_DAY}', 1, 2815, 1, 105), (1, 2, '{JOURNAL_DAY}', 2, 2815, 1, 105)",
]


# ---- the boxes of other windows that a click enters from a box whose leave stores or checks ----
# Each kind: two controls of one window, A left and B entered by a click with each hold; A as it
# was, or with a value typed into it that its leave stores (the journal) or checks (the options'
# amount). Each case judges what B shows and what A keeps; the values stored are judged once the
# window is left at the end: A holds the last value typed into it, B the last typed into B.

def journal_page(d, app, tab):
    show_journal(d, app)
    d.click(app.find("page tab", lambda name: name.strip() == tab))


def journal_boxes(d, app):
    journal_page(d, app, "Body Measurements")
    return [app.find("text", "Waist:"), app.find("text", "Chest:")]


def journal_cells(d, app):
    journal_page(d, app, "Meals/Snacks")
    grid = app.find("table", "Meals")
    return [cell_of(grid, 0, "Amount"), cell_of(grid, 1, "Amount")]


def options_boxes(d, app):
    window = d.window_ids(OPTIONS_TITLE) and app.window(OPTIONS_TITLE) or open_options(d, app, "Rewards")
    return [app.find("text", "Daily, if I Lose:", within=window), app.find("text", "Display Message:", within=window)]


def measurement(app, column):
    return journal_value(app, "measurements", column)


def amount(app, record):
    return app.query("SELECT Amount FROM meals WHERE PersonID = 1 AND RecordID = ?", record)[0][0]


def reward(app, column):
    return app.query(f"SELECT {column} FROM rewards WHERE PersonID = 1")[0][0]


def number(value):
    return f"{float(value):g}" if value is not None else None


# kind: name, the two controls (A, B), the values they store as typed, how the window is left at
# the end, the texts typed into A and into B by case number
CLICKED_KINDS = [
    ("journal measurement", journal_boxes,
     (lambda app: number(measurement(app, "Waist")), lambda app: number(measurement(app, "Chest"))),
     lambda d, app: d.click(date_box(app)), lambda k: str(50 + k), lambda k: str(30 + k)),
    ("journal meal amount", journal_cells,
     (lambda app: number(amount(app, 1)), lambda app: number(amount(app, 2))),
     lambda d, app: d.click(date_box(app)), lambda k: str(20 + k), lambda k: str(2 + k)),
    ("options' reward amount and message", options_boxes,
     (lambda app: number(reward(app, "RewardWeight")), lambda app: str(reward(app, "RewardMessage"))),
     lambda d, app: close_options(d, app, app.window(OPTIONS_TITLE)), lambda k: f"{1 + k / 10:g}", lambda k: str(60 + k)),
]


def clicked_case(d, app, kind, hold, leave, k):
    """B entered by a click from A with the hold; what B shows and whether A kept its text."""
    _, controls, _, _, a_text, b_text = kind
    a, b = controls(d, app)
    d.click(a)
    d.key("ctrl+a")
    if leave == "stores":
        d.type_text(a_text(k))
    kept = text_of(a)
    enter_and_type(d, app, DOORS[0], b, b_text(k), hold)
    a, b = controls(d, app)
    left = text_of(a)
    return text_of(b), "kept" if left == kept else f"{kept} became {left}"


def clicked_rows(d, app, kind):
    """Every hold from A as it was and from A changed: name, hold, leave, typed, shown, A; then the
    stored values, as rows of A and B: name, box, wanted, stored."""
    name, _, stored, leave_window, a_text, b_text = kind
    rows, wanted = [], [None, None]
    for leave in LEAVES:
        for hold in holds_for("click"):
            k = len(rows)
            rows.append((name, hold[0], leave, b_text(k), *clicked_case(d, app, kind, hold, leave, k)))
            wanted = [a_text(k) if leave == "stores" else wanted[0], b_text(k)]
    leave_window(d, app)
    d.sync()
    finals = [(name, box, want, value(app)) for box, want, value in zip("AB", wanted, stored) if want is not None]
    return rows, finals


def clicked_table(kind):
    """The table of one kind of controls a click enters, on a start of its own."""
    with Desktop() as d:
        d.prepare_data_file("tlg2x.dat", PROFILE + JOURNAL_ROWS + CLICKED_ROWS)
        d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", ConfirmMealsUpdates="1"))
        app = d.start_trimlog()
        app.window(MAIN_TITLE, timeout=30)
        rows, finals = clicked_rows(d, app, kind)
        print_doors("boxes a click enters (kind, hold, leave, typed, shown, the box left)", rows)
        print_doors("what they store (kind, box, wanted, stored)", finals)
    assert_rows([(n, h + ", " + l, t, shown) for n, h, l, t, shown, _ in rows], "shown in place of what was typed")
    assert_rows([(n, h + ", " + l, "kept", left) for n, h, l, _, _, left in rows], "the box left lost its text")
    assert_rows(finals, "stored in place of what was typed")


# A box or cell of the journal and of the options entered by a click from another whose leave
# stores or checks it, with the program or the window manager stopped at each step: what is typed
# replaces what the control held, the one left keeps its text, and each stores its last value.
# One start for each kind.

def journey_entry_doors_clicked_measurements():
    """The journal's body measurements: Chest entered from Waist."""
    clicked_table(CLICKED_KINDS[0])


def journey_entry_doors_clicked_meal_cells():
    """The journal's meal grid: the second row's amount entered from the first's."""
    clicked_table(CLICKED_KINDS[1])


def journey_entry_doors_clicked_options_boxes():
    """The options' rewards: the message entered from the amount, whose leave checks it."""
    clicked_table(CLICKED_KINDS[2])
