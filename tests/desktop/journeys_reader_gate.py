"""One gate for a reader's action. Every kind of action a screen reader runs over the accessibility bus
(a button's press, a menu item's of the main window's menus and pop-up menus, a grid cell's, a check
box's and an option's toggle, a combo box's press, a text set) is refused while a box stands over its
window, as a click is: the program answers no, nothing changes, no second box comes, no window
opens. Without a box it does what the click does, with the same boxes, also just after a box was
answered, and when it reaches the program before the key typed ahead of it that answered the box. One
start per kind of window, many cases per start; each table is printed."""

import os
import signal

import pyatspi

from app import accessibility_bus, descendants, text_of
from desktop import Desktop, accessible_children, wait_for
from journeys_accessible import press, shown_windows
from journeys_box_once import CHART_1, GRAPHING_UNAVAILABLE, chart_point_in, start_on_charts
from journeys_charts import PROPERTIES_TITLE, press_in_pane
from journeys_first_start import MAIN_TITLE
from journeys_leave_options import run_table
from journeys_leave_windows import type_over
from journeys_requests import SPLASH_TITLE
from journeys_row_keys import install_opener, opened
from journeys_tools_logoff import TOOLS_TITLE, goal_box
from journeys_typed import start_on_profile

REFUSED = "refused"
DISCLAIMER = "Links Disclaimer"
UNABLE = "Unable to Open Link"
LINKS_GRID = "Click on a Web Site Below"
SHELL_LINK = "INSERT INTO links (LinkID, Description, Address, Rank) VALUES (90, 'Shell', 'file:///bin/sh', 0)"
REMEMBER = "Please Remember..."
INVALID_GOAL = "Invalid Goal"
PRINT_RESULTS = "Print Results?"
PLANNER_PROMPT = "Click the <Calculate Plan> button"


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def boxes_titled(d, title):
    return [t for t in d.shown_titles() if t == title]


def gate_warnings(d):
    """What the program said of the reader gate on its error output: one that could not stand in front
    of the accessibility bridge says so, and every press of a reader would pass it by."""
    said = []
    for name in sorted(os.listdir(d.temp)):
        if name.endswith("-trimlog.log"):
            with open(os.path.join(d.temp, name), errors="replace") as f:
                said += [line.strip() for line in f if "reader gate" in line]
    return said


def print_table(heading, table):
    print(heading)
    for row in table:
        print("  " + " | ".join(f"{cell:62}" if i == 0 else str(cell) for i, cell in enumerate(row)))
    lost = [row for row in table if row[1] == "LOST"]
    assert not lost, lost


def what_shows(d, app):
    """The program's windows by title and by id, read once the splash screen has closed: it closes on
    its own."""
    wait_for(lambda: not d.window_ids(SPLASH_TITLE) and SPLASH_TITLE not in d.shown_titles(),
             "the splash screen to close", 60)
    return sorted(d.shown_titles()), shown_windows(d, app)


def refused_under(d, app, node, state, act=None):
    """The reader's action on node while a box is up: the program answers no, and state() (what the
    windows show and the files hold) stays as it was."""
    before = (what_shows(d, app), state())
    done = act() if act else press(d, node, "reader")
    d.sync()
    after = (what_shows(d, app), state())
    assert after == before, f"changed under the box: {before} / {after}"
    assert done is False, "the program answered yes to an action under the box"
    return (REFUSED,)


# ---- a reader's requests that reach the program before the keys typed ahead of them ----
# A program behind on its events reads its two streams in no fixed order: the keys through the X
# server, the reader's requests over the accessibility bus. Each request must come after the keys
# sent before it, as a click after them does.

BACKLOG = 5000  # window events in front of the keys: a program behind on its events
_reader_bus = {}


def reader_bus(d):
    """A connection of the journey's own to the accessibility bus, on which requests go out without
    waiting for their answers (pyatspi waits, and a stopped program answers nothing)."""
    if d.run_id not in _reader_bus:
        _reader_bus[d.run_id] = accessibility_bus(d.env["DBUS_SESSION_BUS_ADDRESS"])
    return _reader_bus[d.run_id]


def text_request(node, text):
    from gi.repository import GLib
    return node, "org.a11y.atspi.EditableText", "SetTextContents", GLib.Variant("(s)", (text,))


def press_request(node):
    """The node's Press (or Toggle) action, as press() chooses it."""
    from gi.repository import GLib
    action = node.queryAction()
    index = next(i for i in range(action.nActions) if action.getName(i) in ("Press", "Toggle"))
    return node, "org.a11y.atspi.Action", "DoAction", GLib.Variant("(i)", (index,))


def send_requests(d, requests, timeout):
    """The reader's requests sent on the accessibility bus without waiting for their answers (the
    program may answer only once it has handled the input before them, or its work has ended);
    gives a function that waits for all answers, each the reply's values or the error. The bus's
    own call timeout (25 s) would end a call a loaded machine answers later: each call has timeout
    seconds, as the wait has."""
    from gi.repository import Gio, GLib
    bus = reader_bus(d)
    answers = [None] * len(requests)

    def answered(connection, result, index):
        try:
            answers[index] = connection.call_finish(result).unpack()
        except GLib.Error as error:
            answers[index] = f"error: {error.message}"

    for index, (node, interface, member, arguments) in enumerate(requests):
        bus.call(node.app.bus_name, node.path, interface, member, arguments, None, Gio.DBusCallFlags.NONE,
                 int(timeout * 1000), None, answered, index)
    context = GLib.MainContext.default()

    def wait_answers():
        def all_answered():
            while context.iteration(False):
                pass
            return None not in answers
        wait_for(all_answered, "the program's answers to the reader's requests", timeout)
        return answers
    return wait_answers


def overtaking(d, app, title, keys, requests, backlog=BACKLOG):
    """The program stopped while a backlog of window events (property changes of its window of that
    title), then the keys, reach it through the X server, and then the reader's requests over the
    bus; let go, it reads the reader's requests while the keys still wait behind the backlog. Gives
    the program's answers to the requests, in order, once it has handled everything."""
    from gi.repository import Gio
    from Xlib import Xatom
    window = d.x.display.create_resource_object("window", d.wait_window(title))
    os.kill(app.pid, signal.SIGSTOP)
    try:
        atom = d.x.atom("_TRIMLOG_BACKLOG")
        for _ in range(backlog):
            window.change_property(atom, Xatom.STRING, 8, b"x")
        d.x.display.sync()
        for key in keys:
            d.x.key(key)
        wait_answers = send_requests(d, requests, timeout=60)
        # the bus has passed them on once it answers a question of its own asked after them
        reader_bus(d).call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId", None, None,
                      Gio.DBusCallFlags.NONE, -1, None)
    finally:
        os.kill(app.pid, signal.SIGCONT)
    answers = [answer[0] if isinstance(answer, tuple) else answer for answer in wait_answers()]
    d.sync()
    return answers


# ---- the main window's menus, its pop-up menus and a magnified chart ----

def menu_item(app, *path):
    """A menu item of the main window's menu bar, its menu closed (the windows' pop-up menus are
    hidden items of it)."""
    item = next(c for c in accessible_children(app.find("menu bar", within=app.window(MAIN_TITLE)))
                if c.name == path[0])
    for name in path[1:]:
        item = next(c for c in accessible_children(item.getChildAtIndex(0)) if c.name == name)
    return item


def current_profile(app):
    popup = menu_item(app, "Profiles").getChildAtIndex(0)
    return [popup.getChildAtIndex(i).name for i in range(popup.childCount) if checked(popup.getChildAtIndex(i))]


def open_chart_properties(d, app):
    """The magnified chart's pop-up menu > Properties, by the mouse and its key."""
    d.activate(CHART_1)
    d.click(chart_point_in(app, app.window(CHART_1)), button=3)
    d.key("o")
    return app.window(PROPERTIES_TITLE)


def answered(d, app, title, button):
    """The one box of that title, answered by its button; no second one comes."""
    box = app.window(title)
    d.sync()
    assert len(boxes_titled(d, title)) == 1, f"{boxes_titled(d, title)} for one action"
    d.click(app.find("push button", button, within=box))
    d.wait_window_gone(title)
    d.sync()
    assert not boxes_titled(d, title), f"{title!r} came again"


def menu_cases(d, app):
    def state():
        links = app.find_all("table", LINKS_GRID, within=app.window(MAIN_TITLE))
        return current_profile(app), boxes_titled(d, GRAPHING_UNAVAILABLE), bool(links)
    cases = []

    def under_properties(node_of, act=None):
        def case():
            if not d.window_ids(PROPERTIES_TITLE):
                open_chart_properties(d, app)
            return refused_under(d, app, node_of(), state, act)
        return case

    cases += [
        ("menu bar's Profiles > Bob, Chart Properties up", under_properties(lambda: menu_item(app, "Profiles", "Bob"))),
        ("menu bar's View > Links..., Chart Properties up", under_properties(lambda: menu_item(app, "View", "Links..."))),
        ("chart pop-up menu's Properties, Chart Properties up",
         under_properties(lambda: menu_item(app, "PopupMenu2", "Properties"))),
        ("magnified chart's Redraw, Chart Properties up",
         under_properties(lambda: app.find("push button", "Redraw", within=app.window(CHART_1)))),
        ("main window's Links button, Chart Properties up",
         under_properties(lambda: app.find("push button", "Links", within=app.window(MAIN_TITLE)))),
    ]

    def own_control():
        window = app.window(PROPERTIES_TITLE)
        labels = app.find("check box", lambda name: name.strip() == "Show Data Labels", within=window)
        was = checked(labels)
        assert press(d, labels, "reader") is True
        wait_for(lambda: checked(labels) != was, "the box's own check box to change")
        d.click(app.find("push button", "Cancel", within=window))
        d.wait_window_gone(PROPERTIES_TITLE)
        return ("the box's own check box toggled",)
    cases.append(("Chart Properties' own check box", own_control))

    def switch(name, box):
        def case():
            assert press(d, menu_item(app, "Profiles", name), "reader") is True
            if box:
                answered(d, app, box, "No")
            wait_for(lambda: current_profile(app) == [name], f"{name} to be the current profile")
            assert not boxes_titled(d, GRAPHING_UNAVAILABLE)
            return (f"{name} current, {box or 'no box'}",)
        return case
    cases += [
        ("menu bar's Profiles > Bob, no box", switch("Bob", GRAPHING_UNAVAILABLE)),
        ("menu bar's Profiles > Ann, a box just answered", switch("Ann", None)),
    ]

    def overtaking_escape():
        # the program behind on its events reads the reader's menu item before the Escape that
        # answered the box: the item comes after it all the same
        assert press(d, menu_item(app, "Profiles", "Bob"), "reader") is True
        app.window(GRAPHING_UNAVAILABLE)
        d.wait_active(GRAPHING_UNAVAILABLE)
        answers = overtaking(d, app, MAIN_TITLE, ["Escape"], [press_request(menu_item(app, "Profiles", "Ann"))])
        assert answers == [True], f"the reader's menu item answered {answers}"
        wait_for(lambda: current_profile(app) == ["Ann"], "Ann to be the current profile")
        assert not boxes_titled(d, GRAPHING_UNAVAILABLE)
        return ("Ann current, no box",)
    cases.append(("menu bar's Profiles > Ann overtaking the Escape that answered Graphing Unavailable",
                  overtaking_escape))

    def properties_by_reader():
        assert press(d, menu_item(app, "PopupMenu2", "Properties"), "reader") is True
        window = app.window(PROPERTIES_TITLE)
        assert len(boxes_titled(d, PROPERTIES_TITLE)) == 1
        d.click(app.find("push button", "Cancel", within=window))
        d.wait_window_gone(PROPERTIES_TITLE)
        return ("Chart Properties once",)
    cases.append(("chart pop-up menu's Properties, no box", properties_by_reader))

    def by_mouse():
        # the same switch by the mouse, for its boxes
        d.activate(MAIN_TITLE)
        app.menu("Profiles", "Bob")
        answered(d, app, GRAPHING_UNAVAILABLE, "No")
        app.menu("Profiles", "Ann")
        wait_for(lambda: current_profile(app) == ["Ann"], "Ann to be the current profile")
        return ("the mouse: Graphing Unavailable once",)
    cases.append(("menu bar's Profiles > Bob and Ann by the mouse", by_mouse))
    return cases


def recover_windows(d, app, titles):
    """The windows of those titles closed by the window manager, one at a time, the boxes first, so
    that the next case starts clean (a window under another box refuses its close)."""
    for _ in range(6):
        shown = [window for title in titles for window in d.window_ids(title)]
        if not shown:
            return
        for window in reversed(shown):
            d.x.request_close(window)
            d.sync()
    assert not [t for t in titles if d.window_ids(t)], f"left open: {d.shown_titles()}"


def recover_menus(d, app):
    """Back to the start of a case: no box, Ann current, chart 1 magnified."""
    recover_windows(d, app, (GRAPHING_UNAVAILABLE, PROPERTIES_TITLE))
    if current_profile(app) != ["Ann"]:
        d.activate(MAIN_TITLE)
        app.menu("Profiles", "Ann")
        wait_for(lambda: current_profile(app) == ["Ann"], "Ann to be the current profile")
    if not d.window_ids(CHART_1):
        d.activate(MAIN_TITLE)
        press_in_pane(d, app, "Magnify chart 1")
        app.window(CHART_1)


def journey_reader_gate_menus():
    """The main window's menu items, its chart pop-up menu's items, its buttons and a magnified chart's
    button, pressed by the reader under the magnified chart's Chart Properties and without it."""
    with Desktop() as d:
        app = start_on_charts(d)
        press_in_pane(d, app, "Magnify chart 1")
        app.window(CHART_1)
        table = run_table(d, app, menu_cases(d, app),
                          lambda: recover_menus(d, app))
        print_table("reader's actions: the main window's menus and a magnified chart", table)
        assert app.error_log() == "", app.error_log()
        assert not gate_warnings(d), gate_warnings(d)


# ---- the links: a row's cell pressed by the reader ----

def current_row(grid):
    """The row of the grid's current cell, as a reader is told of it."""
    table = grid.queryTable()
    return next((r for r in range(table.nRows) if table.getAccessibleAt(r, 0).getState().contains(pyatspi.STATE_ACTIVE)),
                None)


def cell_of(grid, row):
    table = grid.queryTable()
    return table.getAccessibleAt(row, table.nColumns - 1)


def links_cases(d, app, record, addresses):
    grid = lambda: app.find("table", LINKS_GRID)
    state = lambda: (opened(record), current_row(grid()), boxes_titled(d, UNABLE), boxes_titled(d, DISCLAIMER))
    cases = []

    def disclaimer():
        d.activate(MAIN_TITLE)
        d.key("alt+d")

    def under(title, node_of):
        def case():
            if not d.window_ids(title):
                (disclaimer if title == DISCLAIMER else refused_link("keys"))()
            app.window(title)
            return refused_under(d, app, node_of(), state)
        return case

    def refused_link(door):
        def case():
            if door == "reader":
                assert press(d, cell_of(grid(), 0), "reader") is True
            else:
                grid().queryComponent().grabFocus()
                wait_for(lambda: grid().getState().contains(pyatspi.STATE_FOCUSED), "the list with the focus")
                d.key("Home", "Return")
            app.window(UNABLE)
            return (f"{UNABLE} by the {door}",)
        return case

    cases += [
        ("row 3's cell, Links Disclaimer up", under(DISCLAIMER, lambda: cell_of(grid(), 2))),
        ("Disclaimer... button, Links Disclaimer up",
         under(DISCLAIMER, lambda: app.find("push button", "Disclaimer...", within=app.window(MAIN_TITLE)))),
        ("menu bar's View > Calendar..., Links Disclaimer up", under(DISCLAIMER, lambda: menu_item(app, "View", "Calendar..."))),
    ]

    def opens(row):
        def case():
            if d.window_ids(DISCLAIMER):
                answered(d, app, DISCLAIMER, "OK")
            before = opened(record)
            assert press(d, cell_of(grid(), row), "reader") is True
            wait_for(lambda: opened(record) == before + [addresses[row]], f"row {row + 1}'s address opened once")
            wait_for(lambda: current_row(grid()) == row, f"row {row + 1} current")
            return (f"opened {addresses[row]}, row {row + 1} current",)
        return case
    cases.append(("row 3's cell, no box", opens(2)))

    cases += [
        ("the shell row's cell, no box", refused_link("reader")),
        (f"the shell row's cell, {UNABLE} up", under(UNABLE, lambda: cell_of(grid(), 0))),
        (f"row 2's cell, {UNABLE} up", under(UNABLE, lambda: cell_of(grid(), 1))),
    ]

    def answered_then(door):
        def case():
            if not d.window_ids(UNABLE):
                refused_link(door)()
            answered(d, app, UNABLE, "OK")
            refused_link(door)()  # just after its box was answered
            answered(d, app, UNABLE, "OK")
            return (f"one {UNABLE} each time",)
        return case
    cases += [
        ("the shell row's cell, a box just answered", answered_then("reader")),
        ("the shell row by Enter, for its box", answered_then("keys")),
    ]

    def overtaking_return(title):
        # the program behind on its events reads the reader's press of a cell before the Return that
        # answered the box: the press comes after it all the same, with its one box
        def case():
            if not d.window_ids(title):
                (disclaimer if title == DISCLAIMER else refused_link("keys"))()
            app.window(title)
            d.wait_active(title)
            answers = overtaking(d, app, MAIN_TITLE, ["Return"], [press_request(cell_of(grid(), 0))])
            assert answers == [True], f"the reader's press answered {answers}"
            answered(d, app, UNABLE, "OK")
            assert not boxes_titled(d, DISCLAIMER)
            return (f"one {UNABLE}",)
        return case
    cases += [(f"the shell row's cell overtaking the Return that answered {title}", overtaking_return(title))
              for title in (DISCLAIMER, UNABLE)]
    return cases


def journey_reader_gate_links():
    """The links' rows pressed by the reader under the Links Disclaimer and under the box that refuses
    a link to a program, and without a box: the address opens once, the refused link's box comes once."""
    with Desktop() as d:
        record = install_opener(d)
        app = start_on_profile(d, [SHELL_LINK])
        addresses = [row[0] for row in app.query("SELECT Address FROM links ORDER BY Rank, LinkID")]
        d.click(app.find("push button", "Links"))
        app.find("table", LINKS_GRID)

        def recover():
            recover_windows(d, app, (UNABLE, DISCLAIMER))
            if not app.find_all("table", LINKS_GRID):
                d.click(app.find("push button", "Links"))
        table = run_table(d, app, links_cases(d, app, record, addresses), recover)
        recover()
        print_table("reader's actions: the links", table)
        assert opened(record) == [addresses[2]], opened(record)
        assert app.error_log() == "", app.error_log()
        assert not gate_warnings(d), gate_warnings(d)


# ---- the tools: their Calculate buttons, options, list and boxes ----

def shown_texts(window):
    """What the window's labels and boxes show, in order (a tool's results and prompt among them)."""
    return [text_of(n) for n in descendants(window, wanted=lambda role: role in ("label", "text"))
            if n.getRoleName() in ("label", "text")]


def reader_text(d, box, text):
    """The box's text set through the reader's text interface; gives the program's answer."""
    done = box.queryEditableText().setTextContents(text)
    d.sync()
    return bool(done)


def planner_result(tools):
    return next((t for t in shown_texts(tools) if "reach your goal weight" in t or PLANNER_PROMPT in t), None)


def tools_cases(d, app):
    tools = lambda: app.window(TOOLS_TITLE)
    state = lambda: (shown_texts(tools()), [checked(o) for o in app.find_all("radio button", within=tools())])
    calculate = lambda name="Calculate Plan": app.find("push button", name, within=tools())
    cases = []

    by_date = lambda: app.find("radio button", "By This Date", within=tools())
    tool_list = lambda: app.find("combo box", None, within=tools())

    def under(node_of, put_up=None, act=None):
        """The reader's action with a box over the window, put up first when it is not."""
        def case():
            if put_up:
                put_up()
            return refused_under(d, app, node_of() if node_of else None, state, act)
        return case

    # the first activation's notice stands over the window
    cases += [
        (f"Calculate Plan, {REMEMBER} up", under(calculate)),
        (f"By This Date option, {REMEMBER} up", under(by_date)),
        (f"the tool list, {REMEMBER} up", under(tool_list)),
        (f"the goal box's text set, {REMEMBER} up", under(None, act=lambda: reader_text(d, goal_box(tools()), "0"))),
    ]

    def remember_answered():
        answered(d, app, REMEMBER, "OK")
        wait_for(lambda: planner_result(tools()) and "reach your goal weight" in planner_result(tools()),
                 "the first activation's plan")
        return ("answered",)
    cases.append((f"{REMEMBER} answered", remember_answered))

    def goal_refused(goal, door, set_by="keys"):
        def case():
            box = goal_box(tools())
            if set_by == "keys":
                type_over(d, app, box, goal)
            else:
                # a goal the box takes, left for another box; then the reader changes it there
                type_over(d, app, box, "150")
                d.click(app.find("text", "Loss per Week", within=tools()))
                assert reader_text(d, box, goal) is True
                app.wait_text(box, goal)
            if door == "key":
                d.key("alt+a")
            else:
                assert press(d, calculate(), door) in (True, None)
            answered(d, app, INVALID_GOAL, "OK")
            assert PLANNER_PROMPT in planner_result(tools()), planner_result(tools())
            wait_for(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), "the goal box to keep the focus")
            return (f"{INVALID_GOAL} once, no plan",)
        return case
    for goal in ("0", "-0.004", "abc"):
        cases.append((f"Calculate Plan by the reader, goal {goal!r} typed", goal_refused(goal, "reader")))
    cases += [
        ("Calculate Plan by the mouse, goal '0' typed", goal_refused("0", "mouse")),
        ("Calculate Plan by its key, goal '0' typed", goal_refused("0", "key")),
        ("Calculate Plan by the reader, goal '-1' set by the reader", goal_refused("-1", "reader", "reader")),
    ]

    def plan_alike():
        box = goal_box(tools())
        plans = []
        for door in ("mouse", "reader"):
            type_over(d, app, box, "150")
            wait_for(lambda: PLANNER_PROMPT in planner_result(tools()), "the prompt for a changed goal")
            press(d, calculate(), door)
            plans.append(wait_for(lambda: (r := planner_result(tools())) and PLANNER_PROMPT not in r and r,
                                  f"the plan by the {door}"))
        assert plans[0] == plans[1], plans
        assert not boxes_titled(d, INVALID_GOAL)
        return ("the plan as the mouse's",)
    cases.append(("Calculate Plan by the reader, goal '150'", plan_alike))

    def invalid_goal_up():
        if not d.window_ids(INVALID_GOAL):
            type_over(d, app, goal_box(tools()), "0")
            d.click(calculate())
        app.window(INVALID_GOAL)
    cases += [
        (f"Calculate Plan, {INVALID_GOAL} up", under(calculate, invalid_goal_up)),
        (f"By This Date option, {INVALID_GOAL} up", under(by_date, invalid_goal_up)),
        (f"the tool list, {INVALID_GOAL} up", under(tool_list, invalid_goal_up)),
    ]

    def goal_back():
        answered(d, app, INVALID_GOAL, "OK")
        type_over(d, app, goal_box(tools()), "150")
        d.key("Tab")
        return ("answered",)
    cases.append((f"{INVALID_GOAL} answered", goal_back))

    def overtaking_return():
        # the program behind on its events reads the reader's goal and Calculate Plan before the
        # Return that answered Invalid Goal: they come after it all the same, and the plan shows
        invalid_goal_up()
        d.wait_active(INVALID_GOAL)
        box = goal_box(tools())
        answers = overtaking(d, app, TOOLS_TITLE, ["Return"], [text_request(box, "150"), press_request(calculate())])
        assert answers == [True, True], f"the reader's goal and Calculate Plan answered {answers}"
        wait_for(lambda: (r := planner_result(tools())) and PLANNER_PROMPT not in r, "the plan")
        assert text_of(box) == "150", text_of(box)
        assert not boxes_titled(d, INVALID_GOAL)
        return ("the plan",)
    cases.append((f"the goal's text and Calculate Plan by the reader overtaking the Return that answered {INVALID_GOAL}",
                  overtaking_return))

    def list_drops():
        before = shown_windows(d, app)
        assert press(d, tool_list(), "reader") is True
        wait_for(lambda: shown_windows(d, app) - before, "the tool list to drop")
        d.key("Escape")
        wait_for(lambda: shown_windows(d, app) == before, "the tool list to close")
        return ("the list dropped, as by a click",)
    cases.append(("the tool list, a box just answered", list_drops))

    for tool, options in (("Calculate My Daily Caloric Needs",
                           ("Use My Goal Weight:", lambda name: name.startswith("Use My Current Weight"))),
                          ("Check My Body Fat Percentage",
                           ("Use Another Waist Measurement:", "Use My Most Recent Measurement"))):
        cases += calculator_cases(d, app, tools, state, tool, options)
    return cases


def calculator_cases(d, app, tools, state, tool, options):
    """A calculator's Calculate Now by the reader and by the mouse show the same, and under its
    window's Print Results? box it does nothing. A change of its options and back clears its results."""
    short = tool.split(" My ")[1]
    calculate = lambda: app.find("push button", "Calculate Now", within=tools())

    def cleared():
        for option in options:
            d.click(app.find("radio button", option, within=tools()))
        return shown_texts(tools())

    def results_alike():
        d.activate(TOOLS_TITLE)
        app.choose(app.find("combo box", None, within=tools()), tool)
        shown = []
        for door in ("mouse", "reader"):
            before = cleared()
            assert press(d, calculate(), door) in (True, None)
            shown.append(wait_for(lambda: (now := shown_texts(tools())) != before and now, f"the results by the {door}"))
        assert shown[0] == shown[1], (shown[0], shown[1])
        return ("the results as the mouse's",)

    def under_print():
        cleared()
        d.click(app.find("push button", "Print", within=tools()))
        app.window(PRINT_RESULTS)
        return refused_under(d, app, calculate(), state)

    def print_answered():
        answered(d, app, PRINT_RESULTS, "Cancel")
        before = shown_texts(tools())
        assert press(d, calculate(), "reader") is True
        wait_for(lambda: shown_texts(tools()) != before, "the results just after the box")
        return ("results",)
    return [(f"{short}: Calculate Now by the reader and the mouse", results_alike),
            (f"{short}: Calculate Now, {PRINT_RESULTS} up", under_print),
            (f"{short}: Calculate Now, a box just answered", print_answered)]


def journey_reader_gate_tools():
    """The tools window's Calculate buttons, its options, its tool list and the goal box's text, by the
    reader under the window's boxes and without: the goal planner refuses a goal its box refuses with
    one box and no plan, by every door; a plan and a calculator's results are the mouse's."""
    with Desktop() as d:
        app = start_on_profile(d)
        app.menu("Tools", "Goal Planner...")
        app.window(TOOLS_TITLE)
        app.window(REMEMBER)
        table = run_table(d, app, tools_cases(d, app),
                          lambda: recover_windows(d, app, (INVALID_GOAL, PRINT_RESULTS, REMEMBER)))
        print_table("reader's actions: the tools", table)
        assert app.error_log() == "", app.error_log()
        assert not gate_warnings(d), gate_warnings(d)
