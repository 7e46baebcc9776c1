"""A reader's press runs once, at its turn, or never. The button that checks a value (the wizards'
Next and Finish, the options' New wizard's Finish, the goal planner's Calculate Plan) is pressed by
the reader with a value its window refuses, the refusal's box answered by Return, and again and
again: each press brings exactly the one box a click brings. Then its access key brings one box and
no second one after it; then a good value pressed through by the reader does what a click does, and
nothing of the earlier presses runs afterwards (no wizard opens by itself, no box, the keys typed
next reach their box). Each window's sequence runs in one start of the program, also with every core
busy. Again with a reader that listens on the bus as a screen reader does, whose registry then has
every key the program is given before the program handles it, and answers late: the Return that
answers a box, the reader's new value and its press sent at once each bring the press's one box."""

import contextlib
import os
import signal

from app import text_of
from desktop import Desktop, center_of, wait_for
from journeys_accessible import press
from journeys_first_start import WIZARD_TITLE
from journeys_leave_calendar import INVALID, REFUSAL, quick_journal_closed, tools_closed
from journeys_leave_calendar import start as start_on_calendar
from journeys_leave_options import OPTIONS_TITLE, WEIGHT_REFUSAL
from journeys_leave_windows import JOURNAL_ROWS, journal_value, show_journal, type_over
from journeys_locked_grid import ROWS as GRID_ROWS
from journeys_locked_grid import cell_of
from journeys_planner_rows import date_box
from journeys_reader_gate import (INVALID_GOAL, PLANNER_PROMPT, REMEMBER, gate_warnings, menu_item, planner_result,
                                  print_table)
from journeys_reader_presses import finish_first_start_by_reader
from journeys_tools_logoff import TOOLS_TITLE, goal_box
from journeys_typed import QUICK_TITLE, march_box, start_on_profile, stored_weight

PRESSES = 6  # the first press and five more, each after the last one's box was answered by Return
# How long a press may take to bring its box on a loaded machine before it counts as having brought none
BOX_WAIT = 20


def shown(d, title):
    return [t for t in d.shown_titles() if t == title]


def settled(d, app, node):
    """Every request the reader sent before has had its turn: a text set of the node to what it shows
    takes its turn behind them, and the program has handled what that brought."""
    try:
        node.queryEditableText().setTextContents(text_of(node))
    except NotImplementedError:  # its window has gone
        pass
    d.sync()


def boxes_of(d, title, door, barrier):
    """The boxes of that title that door brings, each answered by Return once it is the active window,
    and those that come once every request sent before has had its turn. Gives how many came, or
    that the program refused a reader's press (a box of before still up)."""
    if door() is False:
        return -1
    try:
        wait_for(lambda: shown(d, title), f'a box "{title}"', timeout=BOX_WAIT)
    except AssertionError:
        barrier()
    count = 0
    while shown(d, title):
        count += 1
        assert len(shown(d, title)) == 1, f"{len(shown(d, title))} boxes {title!r} at once"
        d.wait_active(title)
        d.key("Return")
        d.wait_window_gone(title)
        barrier()
    return count


class ListeningReader:
    """A screen reader as it runs: it listens on the accessibility bus for what the programs tell, so
    the bridge of each program asks the reader's registry about every key it is given before handling
    it. What it hears is taken now and then, as its main loop would."""

    EVENTS = ("focus:", "window:", "object:state-changed", "object:children-changed", "object:text-changed",
              "object:property-change")

    def __init__(self):
        import pyatspi
        self.heard = 0
        pyatspi.Registry.registerEventListener(self._hear, *self.EVENTS)

    def _hear(self, event):
        self.heard += 1

    def pump(self):
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)


@contextlib.contextmanager
def registry_late(d):
    """The reader's registry stopped for the moment: late with every answer, as on a machine whose every
    core is busy. Meanwhile only keys, clicks and requests straight to the program are sent: finding a
    window asks the registry."""
    registry = d.live_pids("at-spi2-registryd")
    assert len(registry) == 1, registry
    os.kill(registry[0], signal.SIGSTOP)
    try:
        yield
    finally:
        os.kill(registry[0], signal.SIGCONT)


def reader_press(node):
    """The reader's press as a reader sends it, no sync of the harness after it."""
    action = node.queryAction()
    return bool(action.doAction([action.getName(i) for i in range(action.nActions)].index("Press")))


def new_boxes(d, title, before, barrier):
    """The boxes of that title that came since before (the window ids then), once every request sent
    before has had its turn; the ones of before must be gone."""
    try:
        wait_for(lambda: set(d.window_ids(title)) - before, f'a box "{title}"', timeout=BOX_WAIT)
    except AssertionError:
        barrier()
    barrier()
    ids = set(d.window_ids(title))
    assert not ids & before, f"the box {title!r} answered by Return still stands"
    return ids


def answer_all(d, title, barrier):
    """Every box of that title answered by Return, each once it is the active window."""
    while shown(d, title):
        d.wait_active(title)
        d.key("Return")
        d.wait_window_gone(title)
        barrier()


def answered_at_once(d, reader, title, set_value, press_it, barrier):
    """The reader's press with a refused value, PRESSES times: the first on its own, each other sent at
    once after the Return that answers the box of the one before, with its value, while the registry is
    late. Each gives one box."""
    set_value()
    press_it()
    came = new_boxes(d, title, set(), barrier)
    rows = [("press 1 by a listening reader", told(len(came)))]
    for k in range(1, PRESSES):
        if len(came) != 1:
            break
        d.wait_active(title)
        with registry_late(d):
            d.x.key("Return")
            set_value()
            press_it()
        came = new_boxes(d, title, came, barrier)
        reader.pump()
        rows.append((f"press {k + 1}, sent with the Return, the registry late", told(len(came))))
    answer_all(d, title, barrier)
    rows.append(("then the last box answered: none after it", "none" if not shown(d, title) else "a box"))
    return rows


def typed_then_pressed(d, title, box, good, typed, press_it, barrier):
    """A good value set by the reader, then the box's text typed over by the keys and the reader's
    press sent at once, the registry late: the press judges what was typed, with its one box."""
    box.queryEditableText().setTextContents(good)
    d.click(box)
    d.key("ctrl+a")
    with registry_late(d):
        d.x.type_text(typed)
        press_it()
    count = len(new_boxes(d, title, set(), barrier))
    answer_all(d, title, barrier)
    return (f"{typed!r} typed over {good!r} and the press sent at once, the registry late", told(count))


def told(count):
    return {-1: "refused", 0: "no box", 1: "one box"}.get(count, f"{count} boxes")


def refusals(d, app, title, press_it, key, barrier, set_value):
    """The reader's press with a refused value, PRESSES times, each box answered by Return and the next
    press made as soon as every request before has had its turn; then the access key once. Each
    gives one box."""
    rows = []
    for k in range(PRESSES):
        set_value()
        rows.append((f"press {k + 1} by the reader, {title!r} answered by Return",
                     told(boxes_of(d, title, press_it, barrier))))
    set_value()
    rows.append((f"then its key {key}", told(boxes_of(d, title, lambda: d.key(key), barrier))))
    return rows


def no_wizard_later(d):
    """No wizard shows once the program has handled everything sent to it."""
    d.sync()
    return not d.window_ids(WIZARD_TITLE)


def wizard_sequence(d, app, wizard, button_name, key):
    """The weight page's button pressed by the reader over a refused weight, then by its key. Gives the
    rows and the weight's box."""
    box = app.find("text", "Starting Weight", within=wizard)
    barrier = lambda: settled(d, app, box)
    values = iter(["abc", "-1", "0"] * PRESSES)
    rows = refusals(d, app, WEIGHT_REFUSAL,
                    lambda: press(d, app.find("push button", button_name, within=wizard), "reader"), key, barrier,
                    lambda: box.queryEditableText().setTextContents(next(values)))
    return rows, box


def reader_menu(d, app, *path):
    assert press(d, menu_item(app, *path), "reader") is True


def expect_rows(rows):
    assert all(row[1] in ("one box", "stored", "none", "the plan", "typed") for row in rows), rows


def added_profile(d, app, open_it, door):
    """An added profile's wizard opened by open_it, its name and Next by the reader; the weight
    page's Finish as wizard_sequence; a good weight stored, and no wizard after it."""
    people = app.query("SELECT count(*) FROM people")[0][0]
    open_it()
    wizard = app.window(WIZARD_TITLE)
    app.find("text", "Name", within=wizard).queryEditableText().setTextContents(f"Reader {people}")
    press(d, app.find("push button", "Next >", within=wizard), "reader")
    rows, box = wizard_sequence(d, app, wizard, "Finish", "alt+f")
    rows = [(f"{door}: {name}", outcome) for name, outcome in rows]
    box.queryEditableText().setTextContents("172.5")
    press(d, app.find("push button", "Finish", within=wizard), "reader")
    d.wait_window_gone(WIZARD_TITLE, timeout=30)
    wait_for(lambda: app.query("SELECT count(*) FROM people")[0][0] == people + 1, "the added profile stored")
    wait_for(lambda: app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = "
                               "(SELECT max(PersonID) FROM people)") == [(172.5,)], "the reader's weight stored")
    rows.append((f"{door}: a good weight, Finish by the reader", "stored"))
    rows.append((f"{door}: a wizard opening by itself after it",
                 "none" if no_wizard_later(d) else "a wizard"))
    return rows


def wizards_table(d, app):
    """Profiles > Create a New Profile... by the mouse and by the reader, and the options' New by the
    reader; then the options opened again by the reader: no wizard comes with it."""
    rows = added_profile(d, app, lambda: app.menu("Profiles", "Create a New Profile..."),
                         "Create a New Profile... by the mouse")
    rows += added_profile(d, app, lambda: reader_menu(d, app, "Profiles", "Create a New Profile..."),
                          "Create a New Profile... by the reader")

    def by_options():
        reader_menu(d, app, "Settings", "Program Options...")
        options = app.window(OPTIONS_TITLE)
        press(d, app.find("push button", "New", within=options), "reader")
    rows += added_profile(d, app, by_options, "Program Options' New")
    reader_menu(d, app, "Settings", "Program Options...")
    options = app.window(OPTIONS_TITLE)
    d.sync()
    rows.append(("Program Options opened again by the reader",
                 "none" if not d.window_ids(WIZARD_TITLE) else "a wizard"))
    press(d, app.find("push button", "Cancel", within=options), "reader")
    d.wait_window_gone(OPTIONS_TITLE)
    return rows


def first_start_table(d, app):
    """The first start's wizard: its weight page's Next, then a good weight pressed through to Finish."""
    wizard = app.window(WIZARD_TITLE, timeout=30)
    for _ in range(2):
        press(d, app.find("push button", "Next >", within=wizard), "reader")
    rows, box = wizard_sequence(d, app, wizard, "Next >", "alt+n")
    rows = [(f"first start: {name}", outcome) for name, outcome in rows]
    box.queryEditableText().setTextContents("171.5")
    finish_first_start_by_reader(d, app, wizard, 171.5)
    rows.append(("first start: a good weight, pressed through to Finish by the reader", "stored"))
    rows.append(("first start: a wizard opening by itself after it",
                 "none" if no_wizard_later(d) else "a wizard"))
    return rows


def open_planner(d, app):
    """The goal planner opened from the menu, its reminder answered; gives its window and goal box."""
    app.menu("Tools", "Goal Planner...")
    tools = app.window(TOOLS_TITLE)
    app.window(REMEMBER)
    d.wait_active(REMEMBER)
    d.key("Return")
    d.wait_window_gone(REMEMBER)
    return tools, goal_box(tools)


def planner_table(d, app):
    """The goal planner's Calculate Plan pressed by the reader over a refused goal, then its key; then a
    good goal pressed by the reader gives the plan, and the keys typed next reach the goal's box."""
    tools, box = open_planner(d, app)
    goals = iter(["0", "abc", "-1"] * PRESSES)
    calculate = lambda: app.find("push button", "Calculate Plan", within=tools)
    rows = refusals(d, app, INVALID_GOAL, lambda: press(d, calculate(), "reader"), "alt+a",
                    lambda: settled(d, app, box), lambda: box.queryEditableText().setTextContents(next(goals)))
    rows = [(f"goal planner: {name}", outcome) for name, outcome in rows]
    box.queryEditableText().setTextContents("150")
    press(d, calculate(), "reader")
    wait_for(lambda: (r := planner_result(tools)) and PLANNER_PROMPT not in r, "the plan")
    settled(d, app, box)
    rows.append(("goal planner: a good goal, Calculate Plan by the reader",
                 "the plan" if not shown(d, INVALID_GOAL) else "a box"))
    type_over(d, app, box, "155")
    rows.append(("goal planner: then keys typed into the goal", "typed" if text_of(box) == "155" else text_of(box)))
    return rows


def table_journey(title, start, table, busy=False):
    with Desktop() as d:
        app = start(d)
        if busy:
            d.busy_cores()
        rows = table(d, app)
        print_table(f"a reader's press, again and again{', every core busy' if busy else ''}: {title}", rows)
        expect_rows(rows)
        assert app.error_log() == "", app.error_log()
        assert not gate_warnings(d), gate_warnings(d)


def listening_wizard(d, app, reader, open_it, door):
    """An added profile's wizard opened by open_it, its name and Next by the reader; its Finish by the
    listening reader as answered_at_once; then a good weight stored, and no wizard after it."""
    people = app.query("SELECT count(*) FROM people")[0][0]
    open_it()
    wizard = app.window(WIZARD_TITLE)
    app.find("text", "Name", within=wizard).queryEditableText().setTextContents(f"Listened {people}")
    press(d, app.find("push button", "Next >", within=wizard), "reader")
    box = app.find("text", "Starting Weight", within=wizard)
    finish = app.find("push button", "Finish", within=wizard)
    values = iter(["abc", "-1", "0"] * PRESSES)
    rows = answered_at_once(d, reader, WEIGHT_REFUSAL, lambda: box.queryEditableText().setTextContents(next(values)),
                            lambda: reader_press(finish), lambda: settled(d, app, box))
    rows.append(typed_then_pressed(d, WEIGHT_REFUSAL, box, "174.5", "0", lambda: reader_press(finish),
                                   lambda: settled(d, app, box)))
    rows = [(f"{door}: {name}", outcome) for name, outcome in rows]
    if not d.window_ids(WIZARD_TITLE):
        return rows + [(f"{door}: the wizard", "closed on the value before the keys")]
    box.queryEditableText().setTextContents("173.5")
    press(d, finish, "reader")
    d.wait_window_gone(WIZARD_TITLE, timeout=30)
    wait_for(lambda: app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = "
                               "(SELECT max(PersonID) FROM people)") == [(173.5,)], "the reader's weight stored")
    rows.append((f"{door}: a good weight, Finish by the reader", "stored"))
    rows.append((f"{door}: a wizard opening by itself after it", "none" if no_wizard_later(d) else "a wizard"))
    return rows


def listening_table(d, app):
    """The added profile's wizard and the options' New wizard, then the goal planner, each pressed by a
    reader that listens; the options opened again by the reader bring no wizard."""
    reader = ListeningReader()
    rows = listening_wizard(d, app, reader, lambda: app.menu("Profiles", "Create a New Profile..."),
                            "Create a New Profile...")

    def by_options():
        reader_menu(d, app, "Settings", "Program Options...")
        press(d, app.find("push button", "New", within=app.window(OPTIONS_TITLE)), "reader")
    rows += listening_wizard(d, app, reader, by_options, "Program Options' New")
    reader_menu(d, app, "Settings", "Program Options...")
    options = app.window(OPTIONS_TITLE)
    d.sync()
    rows.append(("Program Options opened again by the reader", "none" if not d.window_ids(WIZARD_TITLE) else "a wizard"))
    press(d, app.find("push button", "Cancel", within=options), "reader")
    d.wait_window_gone(OPTIONS_TITLE)
    rows += listening_planner(d, app, reader)
    assert reader.heard, "the reader heard nothing: it did not listen"
    return rows


def listening_planner(d, app, reader):
    """The goal planner's Calculate Plan by the listening reader over a refused goal, as
    answered_at_once; then the keys typed into the goal reach it."""
    tools, box = open_planner(d, app)
    goals = iter(["0", "abc", "-1"] * PRESSES)
    calculate = app.find("push button", "Calculate Plan", within=tools)
    rows = answered_at_once(d, reader, INVALID_GOAL, lambda: box.queryEditableText().setTextContents(next(goals)),
                            lambda: reader_press(calculate), lambda: settled(d, app, box))
    rows.append(typed_then_pressed(d, INVALID_GOAL, box, "150", "0", lambda: reader_press(calculate),
                                   lambda: settled(d, app, box)))
    rows = [(f"goal planner: {name}", outcome) for name, outcome in rows]
    type_over(d, app, box, "155")
    rows.append(("goal planner: then keys typed into the goal", "typed" if text_of(box) == "155" else text_of(box)))
    return rows


def windows_table(d, app):
    return wizards_table(d, app) + planner_table(d, app)


def journey_reader_turns_windows():
    table_journey("the added profile's wizards, the options' New, the goal planner", start_on_profile, windows_table)


def journey_reader_turns_windows_busy():
    table_journey("the added profile's wizards, the options' New, the goal planner", start_on_profile, windows_table,
                  busy=True)


def journey_reader_turns_listening():
    table_journey("a reader that listens, its registry late: the added profile's wizards, the goal planner",
                  start_on_profile, listening_table)


def listening_first_start_table(d, app):
    """The first start's wizard: its weight page's Next pressed by a listening reader as in
    answered_at_once, then a good weight pressed through to Finish."""
    reader = ListeningReader()
    wizard = app.window(WIZARD_TITLE, timeout=30)
    for _ in range(2):
        press(d, app.find("push button", "Next >", within=wizard), "reader")
    box = app.find("text", "Starting Weight", within=wizard)
    following = app.find("push button", "Next >", within=wizard)
    values = iter(["abc", "-1", "0"] * PRESSES)
    rows = answered_at_once(d, reader, WEIGHT_REFUSAL, lambda: box.queryEditableText().setTextContents(next(values)),
                            lambda: reader_press(following), lambda: settled(d, app, box))
    rows = [(f"first start: {name}", outcome) for name, outcome in rows]
    box.queryEditableText().setTextContents("171.5")
    finish_first_start_by_reader(d, app, wizard, 171.5)
    rows.append(("first start: a good weight, pressed through to Finish by the reader", "stored"))
    rows.append(("first start: a wizard opening by itself after it", "none" if no_wizard_later(d) else "a wizard"))
    assert reader.heard, "the reader heard nothing: it did not listen"
    return rows


def journey_reader_turns_listening_first_start():
    table_journey("a reader that listens, its registry late: the first start's wizard", lambda d: d.start_trimlog(),
                  listening_first_start_table)


def journey_reader_turns_first_start():
    table_journey("the first start's wizard", lambda d: d.start_trimlog(), first_start_table)


# ---- a click sent after keys the listening reader's registry still holds ----

TOOLS = ("Tools", "Tools")
BOOK = ("the day's Quick Journal", "Click here to open your Quick Journal for this day")


def keys_then_click(d, reader, box, typed, target, after=""):
    """The box clicked, its text selected; then, the registry late, the keys, a click on target
    (found once the box has the focus) and the keys after it sent at once. Returns once the program
    has handled all of it."""
    d.click(box)
    d.key("ctrl+a")
    at = center_of(target())
    with registry_late(d):
        d.x.type_text(typed)
        d.x.click(*at)
        d.x.type_text(after)
    d.sync()
    reader.pump()


def weight_text(app, day):
    weight = stored_weight(app, day)
    return f"{weight[0]:g}" if weight else "none"


def day_boxes_case(d, app, reader, day, other, typed, after=""):
    """One day's box typed into, another's clicked (and typed into after the click): the day stores
    what was typed, the other keeps its own, or stores what was typed after the click."""
    kept = after or weight_text(app, other)
    keys_then_click(d, reader, march_box(app, day), typed, lambda: march_box(app, other), after)
    d.key("Tab")  # what the other box holds, stored
    d.sync()
    wrong = [f"3/{n} stores {weight_text(app, n)}" for n, want in ((day, typed), (other, kept))
             if weight_text(app, n) != want]
    return (f"calendar: 3/{day} typed, 3/{other} clicked{', then typed into' if after else ''}",
            ", ".join(wrong) or "right")


def window_button_case(d, app, reader, day, typed, button, title, close):
    """A day's box typed into, then a button that opens a window clicked: a weight is stored before
    the window opens; one refused keeps the window shut, its text in the box."""
    box = march_box(app, day)
    label, name = button
    keys_then_click(d, reader, box, typed, lambda: app.find("push button", name))
    case = f"calendar: 3/{day} typed {typed!r}, {label} clicked"
    if typed == INVALID:
        # the box shows once the window manager has framed it: either the refusal or the window comes
        wait_for(lambda: d.window_ids(REFUSAL) or d.window_ids(title), f'"{REFUSAL}" or "{title}"')
        refusal = d.window_ids(REFUSAL)
        if refusal:
            d.wait_active(REFUSAL)
            d.key("Return")
            d.wait_window_gone(REFUSAL)
        d.sync()
        opened = d.window_ids(title)  # none, also once the refusal is answered
        shown = text_of(box)
        d.key("ctrl+a", "BackSpace")
        app.wait_text(box, "")
        if opened:
            close(d, app)
        wrong = [what for what, bad in (("no refusal", not refusal), (f"{title} opened", opened),
                                        (f"the box shows {shown!r}", shown != typed)) if bad]
        return (case, ", ".join(wrong) or "refused")
    app.window(title)
    stored = weight_text(app, day)
    close(d, app)
    return (case, "stored" if stored == typed else f"stores {stored}")


def measurements_case(d, app, reader, typed):
    """Body measurements: the chest's box typed into, the waist's clicked; the chest's stored once the
    page is left."""
    show_journal(d, app)
    d.click(app.find("page tab", lambda name: name.strip() == "Body Measurements"))
    chest, waist = app.find("text", "Chest:"), app.find("text", "Waist:")
    kept = text_of(waist)
    keys_then_click(d, reader, chest, typed, lambda: waist)
    wrong = [f"{name} shows {text_of(box)!r}" for name, box, want in (("chest", chest, typed), ("waist", waist, kept))
             if text_of(box) != want]
    d.click(date_box(app))
    stored = journal_value(app, "measurements", "Chest")
    if stored != float(typed):
        wrong.append(f"chest stores {stored}")
    return ("journal: chest typed, waist clicked", ", ".join(wrong) or "right")


def grid_case(d, app, reader, typed):
    """The journal's exercises: the first row's minutes typed over, the second row's clicked: leaving
    the row asks its one question and stores the minutes typed; the second row keeps its own."""
    d.click(app.find("page tab", lambda name: name.strip() == "Exercises/Workouts"))
    grid = app.find("table", "Exercises")
    kept = cell_of(grid, 1, "Minutes").name
    keys_then_click(d, reader, cell_of(grid, 0, "Minutes"), typed, lambda: cell_of(grid, 1, "Minutes"))
    app.answer("Adjust Calories Burned", "No")
    d.sync()
    stored = app.query("SELECT Duration FROM activities WHERE PersonID = 1 ORDER BY RecordID")
    shown = [cell_of(grid, row, "Minutes").name for row in (0, 1)]
    wrong = [f"{what} {got}" for what, got, want in (("stores", stored, [(float(typed),), (float(kept),)]),
                                                      ("shows", shown, [typed, kept])) if got != want]
    return ("journal: exercise minutes typed, the next row's clicked", ", ".join(wrong) or "right")


def listening_clicks_table(d, app):
    """Day boxes, buttons that open a window, the journal's boxes and a grid's cells: each typed into,
    then another clicked, the registry late."""
    reader = ListeningReader()
    rows = [day_boxes_case(d, app, reader, day, other, f"{150 + k}.5")
            for k, (day, other) in enumerate(((8, 15), (9, 2), (16, 17)))]
    rows.append(day_boxes_case(d, app, reader, 23, 24, "153.5", "160"))
    rows += [window_button_case(d, app, reader, day, typed, button, title, close)
             for day, typed, button, title, close in ((20, "151.5", TOOLS, TOOLS_TITLE, tools_closed),
                                                       (21, INVALID, TOOLS, TOOLS_TITLE, tools_closed),
                                                       (22, "152.5", BOOK, QUICK_TITLE, quick_journal_closed))]
    rows.append(measurements_case(d, app, reader, "31.5"))
    rows.append(grid_case(d, app, reader, "45"))
    assert reader.heard, "the reader heard nothing: it did not listen"
    return rows


def journey_reader_turns_listening_clicks():
    """Keys typed into a box and a click sent at once while a listening reader's registry is late: the
    keys reach the box they were typed into, before the click acts."""
    with Desktop() as d:
        # the journal's day holds measurements and two exercises
        app = start_on_calendar(d, JOURNAL_ROWS[1:2] + GRID_ROWS)
        rows = listening_clicks_table(d, app)
        print_table("keys, then a click, a listening reader's registry late (case, what went wrong)", rows)
        assert app.error_log() == "", app.error_log()
    wrong = [row for row in rows if row[1] not in ("right", "stored", "refused")]
    assert not wrong, f"{len(wrong)} of {len(rows)}: {wrong}"
