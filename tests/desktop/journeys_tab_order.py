"""The Tab order table, on the real program: on each page of each journal window, Tab is pressed until
the cycle closes, then Shift+Tab (plain keys through a grid's cells, which must let them out past its
last cell and before its first), each press followed over the accessibility bus as a screen reader
follows it. Every control of the page that takes input or starts a command is reached exactly once
each way, the way back is the way forward reversed, and after each press the control the reader was
told of last is the one that has the keys and a name to say (a grid's cell, one a user sees with its
text or its column's caption to say). On a day with rows of every kind, in three starts: the journal on
one day; on all dates, every page (the all-dates notes with their dates); Today's Plan, the planner in
both views and the quick journal. The same again from each of their stops, in three more. In five
more: the calendar, the links, the charts, the Settings menu's windows, the tools (each calculator's
boxes named, enabled or not), the two pickers and each magnified chart. And the list windows' list
boxes, each chosen by the keys and by the pointer, then Tab and Shift+Tab. The keyboard sweep
(test_keyboard) walks every window offscreen; this table is what needs the X server, the window
manager and the bus."""

from app import caption_names, descendants
from desktop import Desktop, DesktopError, center_of, wait_for
from journeys_charts import ZOOM_TITLE, magnify
from journeys_first_start import MAIN_TITLE
from journeys_follow import BMI, CHART_2, CHART_4
from journeys_keyboard import EXERCISE_SETUP_TITLE, FOOD_SETUP_TITLE, PICKER_TITLE, TOOLS_TITLE, focused, open_picker
from journeys_leave_windows import JOURNAL_DAY, show_journal
from journeys_reader_events import EXERCISE_PICKER_TITLE, HEAR_TIMEOUT, Reader
from journeys_reader_logoff import TOOLS_NOTICE, open_quick_journal
from journeys_typed import QUICK_TITLE, start_on_profile

PLAN_TITLE = "Planned Meals and Snacks"
# Roles of the controls that take input or start a command.
INPUT_ROLES = {"push button", "toggle button", "check box", "radio button", "text", "password text", "combo box",
               "spin button", "table", "page tab list", "scroll bar", "slider", "list"}
# The most cells of a grid walked through one by one.
MOST_CELLS = 120
# The most presses a page's cycle may take.
MOST_STOPS = 60
# The grid of each page that has one (the notes and measurements in the all-dates view only).
PAGE_GRIDS = {"Notes": "Notes", "Meals/Snacks": "Meals", "Exercises/Workouts": "Exercises",
              "Body Measurements": "Body Measurements", "Planned Meals": "Meals", "Planned Exercises": "Exercises"}

# A note, measurements, a meal and an exercise eaten and planned, and water on the journal's day, and
# a note the day before: every box of the day takes input, every grid has rows.
ROWS = [
    f"INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (1, 1, '{JOURNAL_DAY}', 'Walked to work'), "
    f"(1, 2, date('{JOURNAL_DAY}', '-1 day'), 'Rest day')",
    f"INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist) VALUES (1, 1, '{JOURNAL_DAY}', 40, 34)",
    f"INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) VALUES "
    f"(1, 1, '{JOURNAL_DAY}', 1, 2815, 1, 105, 0), (1, 2, '{JOURNAL_DAY}', 3, 2815, 2, 210, 1)",
    f"INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Calories, IsPlanned) VALUES "
    f"(1, 1, '{JOURNAL_DAY}', 2, 30, 90, 0), (1, 2, '{JOURNAL_DAY}', 2, 20, 60, 1)",
    f"INSERT INTO other_daily_data (PersonID, RecordID, ThisDate, WaterConsumed) VALUES (1, 1, '{JOURNAL_DAY}', 2)",
]

# Weighings, measurements and eaten meals on a second day: every chart draws, magnified too.
CHART_ROWS = [
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (1, '2004-02-23', 202, 0)",
    "INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist) VALUES (1, 2, '2004-02-23', 41, 35)",
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) VALUES "
    "(1, 3, '2004-03-01', 1, 2815, 1, 105, 0)",
]
CHART_3 = "Calories and Nutrients by Day"


def control_of(told):
    """The control a reader's object belongs to: a grid for its cell."""
    return told.parent if told.getRoleName() == "table cell" else told


def stop_of(control):
    """What Tab stops at: a control, or a group of options (its options share a parent, and Tab
    stops once in the group)."""
    return ("options", control.parent.path) if control.getRoleName() == "radio button" else control.path


def described(accessible):
    return f'{accessible.getRoleName()} "{accessible.name.strip()}"'


def controls_of(window):
    """The stops of the window a user must reach, by their place on the bus: each control shown,
    enabled, taking the focus, of a size to be seen; each group of options once."""
    import pyatspi
    found = {}
    for node in descendants(window, wanted=lambda role: role in INPUT_ROLES):
        if node.getRoleName() not in INPUT_ROLES:
            continue
        state = node.getState()
        if not (state.contains(pyatspi.STATE_FOCUSABLE) and state.contains(pyatspi.STATE_SENSITIVE)):
            continue
        # a box that only shows (the previous measurements); a data combo's box is read only too, and
        # named as the combo it stands in
        if node.getRoleName() == "text" and state.contains(pyatspi.STATE_READ_ONLY) and node.parent.name != node.name:
            continue
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if box.width >= 4 and box.height >= 4:
            found.setdefault(stop_of(node), node)
    return found


class Walk:
    """Presses in one window, each followed until the reader has heard what the program told of it."""

    def __init__(self, d, app, reader, window):
        self.d, self.app, self.reader, self.window = d, app, reader, window

    def told(self):
        """The object the reader was told of last: the program answers a call over the bus only after
        the events it sent before, so once it has answered, what it told of the press is heard."""
        self.window.getState()
        self.reader.pump()
        return self.reader.told

    def press(self, forward, ctrl=False):
        """The object the reader is told of after the key; None when the key moves nothing."""
        key = ("ctrl+" if ctrl else "") + ("Tab" if forward else "shift+Tab")
        self.reader.clear()
        self.d.key(key)
        try:
            wait_for(lambda: self.told(), f"{key}: the reader told of a control", HEAR_TIMEOUT)
        except DesktopError:
            return None
        return self.told()

    def fault_of(self, told):
        """What is wrong with the control the reader was told of, or None: it must have the keys and a
        name to say (a caption, for a combo box read as its item), and a grid's cell must be in sight
        with something to say (its text or its column's caption)."""
        import pyatspi
        state = told.getState()
        if not state.contains(pyatspi.STATE_FOCUSED):
            keys = focused(self.app)
            return f"the reader is told {described(told)} while the keys go to {keys and described(keys)}"
        if told.getRoleName() == "table cell":
            if not state.contains(pyatspi.STATE_SHOWING):
                return f'the reader is told a cell of "{told.parent.name}" out of sight'
            return None if told.name.strip() or column_caption(told).strip() else \
                f'the reader is told a cell of "{told.parent.name}" with nothing to say'
        if not any(c.isalnum() for c in told.name + "".join(caption_names(told))):
            return f"the reader is told {described(told)}, which has no name"
        return None

    def to_edge(self, forward):
        """In a long list, its last row (first, going back) reached by the row keys."""
        self.d.key("ctrl+End" if forward else "ctrl+Home")
        self.told()

    def cycle(self, forward, start=None):
        """The controls reached by plain Tab (Shift+Tab) from start (the one the first press reaches
        when None) round to it again, start first, and the faults met. A grid is one stop, its cells
        walked through (a long one's from its last row, first going back): the keys must leave it past
        its last cell (before its first) and come to no cell twice on the way."""
        stops, faults = ([start] if start is not None else []), []
        current, cells = start, 0
        if start is not None and start.getRoleName() == "table" and cells_of(start) > MOST_CELLS:
            self.to_edge(forward)  # the walk round left the keys at its other end
        for _ in range(MOST_STOPS):
            told = self.press(forward)
            while told is not None and current is not None and told.getRoleName() == "table cell" \
                    and stop_of(control_of(told)) == stop_of(current):
                if (fault := self.fault_of(told)) is not None:
                    faults.append(fault)
                cells += 1
                if cells > cells_of(current):
                    faults.append(f"goes round the cells of {described(current)} without leaving it")
                    return stops, faults
                told = self.press(forward)
            if told is None:
                faults.append(f"does not leave {described(current) if current is not None else 'the focused control'}")
                return stops, faults
            if (fault := self.fault_of(told)) is not None:
                faults.append(fault)
            current, cells = control_of(told), 0
            if current.getRoleName() == "table" and cells_of(current) > MOST_CELLS:
                self.to_edge(forward)
            if stops and stop_of(current) == stop_of(stops[0]):
                return stops, faults
            if any(stop_of(stop) == stop_of(current) for stop in stops):
                faults.append(f"goes round {described(current)} without coming back to {described(stops[0])}")
                return stops, faults
            stops.append(current)
        faults.append(f"does not come round to {described(stops[0])} in {MOST_STOPS} presses")
        return stops, faults


def column_caption(cell):
    table = cell.parent.queryTable()
    return table.getColumnDescription(cell.getIndexInParent() % table.nColumns)


def cells_of(grid):
    table = grid.queryTable()
    return table.nRows * table.nColumns


def walk_page(d, app, reader, title, label, rows):
    """Tab round the page, then Shift+Tab round from the same control."""
    window = app.window(title)
    walk = Walk(d, app, reader, window)
    ahead, faults = walk.cycle(True)
    back, back_faults = walk.cycle(False, ahead[0]) if ahead else ([], [])
    # each fault once, however many cells or stops meet it
    faults = list(dict.fromkeys([f"Tab: {fault}" for fault in faults] + [f"Shift+Tab: {fault}" for fault in back_faults]))
    reached = {stop_of(stop): stop for stop in ahead}
    expected = controls_of(window)
    faults += [f"{described(node)} is not reached by Tab" for key, node in expected.items() if key not in reached]
    faults += [f"Tab stops on {described(node)}, which takes no input" for key, node in reached.items()
               if key not in expected]
    way_back = [stop_of(stop) for stop in ahead[:1] + ahead[:0:-1]]
    if ahead and not back_faults and [stop_of(stop) for stop in back] != way_back:
        faults.append("Shift+Tab goes " + ", ".join(described(stop) for stop in back))
    rows.append((label, f"FAILED: {'; '.join(faults)}" if faults else f"{len(ahead)} controls, each once both ways"))
    return [] if faults else ahead


def page(d, app, window, name):
    d.click(app.find("page tab", lambda n: n.strip() == name, within=window))


def wheel_over(d, app, window, grid):
    """The mouse wheel turned over the grid: the grid parks its current cell on a column no one sees,
    which a reader then hears as the row's first shown cell, and that cell must be in sight."""
    x, y = center_of(app.find("table", grid, within=window))
    d.xdotool("mousemove", str(x), str(y))
    d.xdotool("click", "5")
    d.sync()


def walk_pages(d, app, reader, title, label, names, rows, from_each=False):
    """Each page walked round, its grid's wheel turned first; with from_each, then from each of its
    stops."""
    for name in names:
        window = app.window(title)
        page(d, app, window, name)
        if name in PAGE_GRIDS and app.find_all("table", PAGE_GRIDS[name], within=window):
            wheel_over(d, app, window, PAGE_GRIDS[name])
        cycle = walk_page(d, app, reader, title, f"{label}: {name}", rows)
        if from_each:
            from_every_stop(d, app, reader, title, f"{label}: {name}", cycle, rows)


def notes_dates(app, rows):
    """The all-dates notes grid shows each note's date in its first column."""
    import pyatspi
    table = app.find("table", "Notes")
    try:
        cells = table.queryTable()
        assert cells.getColumnDescription(0) == "Date", cells.getColumnDescription(0)
        shown = [cells.getAccessibleAt(row, 0).getState().contains(pyatspi.STATE_SHOWING)
                 for row in range(cells.nRows)]
        assert shown and all(shown), shown
        rows.append(("journal, all dates: the notes' dates", f"{len(shown)} dates shown"))
    except AssertionError as failure:
        rows.append(("journal, all dates: the notes' dates", f"FAILED: not shown ({failure})"))


JOURNAL_PAGES = ["Notes", "Meals/Snacks", "Exercises/Workouts", "Body Measurements"]
PLANNER_PAGES = ["Planned Meals", "Planned Exercises"]


def journal_one_day(d, app, reader, rows, from_each=False):
    walk_pages(d, app, reader, MAIN_TITLE, "journal, one day", JOURNAL_PAGES, rows, from_each)


def journal_all_dates(d, app, reader, rows, from_each=False):
    d.click(app.find("radio button", lambda n: n.strip() == "View All Dates"))
    page(d, app, None, "Notes")
    notes_dates(app, rows)
    walk_pages(d, app, reader, MAIN_TITLE, "journal, all dates", JOURNAL_PAGES, rows, from_each)


def todays_plan(d, app, reader, rows, from_each=False):
    d.click(app.find("radio button", lambda n: n.strip().startswith("View Single Date")))
    page(d, app, None, "Meals/Snacks")
    d.click(app.find("push button", "Today's Plan..."))
    cycle = walk_page(d, app, reader, PLAN_TITLE, "Today's Plan", rows)
    if from_each:
        from_every_stop(d, app, reader, PLAN_TITLE, "Today's Plan", cycle, rows)
    d.click(app.find("push button", "Cancel", within=app.window(PLAN_TITLE)))
    d.wait_window_gone(PLAN_TITLE)


def planner(d, app, reader, rows, from_each=False):
    d.click(app.find("push button", "Planner"))
    walk_pages(d, app, reader, MAIN_TITLE, "planner, one day", PLANNER_PAGES, rows, from_each)
    d.click(app.find("radio button", lambda n: n.strip() == "View All Dates"))
    walk_pages(d, app, reader, MAIN_TITLE, "planner, all dates", PLANNER_PAGES, rows, from_each)


def quick_journal(d, app, reader, rows, from_each=False):
    open_quick_journal(d, app)
    walk_pages(d, app, reader, QUICK_TITLE, "quick journal", JOURNAL_PAGES, rows, from_each)


def report(rows, title="Tab and Shift+Tab round each page, as a reader hears them"):
    print(f"keyboard: {title}")
    for label, outcome in rows:
        print(f"  {label:45} {outcome}")
    failed = [row for row in rows if row[1].startswith("FAILED")]
    assert not failed, failed


def journal_table(parts, from_each=False):
    """The parts walked in order in one start of the program, on the journal's day."""
    rows = []
    with Desktop() as d:
        reader = Reader()
        app = start_on_profile(d, ROWS)
        show_journal(d, app)
        for part in parts:
            part(d, app, reader, rows, from_each)
    report(rows)


def journey_keyboard_tab_order():
    journal_table([journal_one_day])


def journey_keyboard_tab_order_all_dates():
    journal_table([journal_all_dates])


def journey_keyboard_tab_order_planner():
    journal_table([todays_plan, planner, quick_journal])


# The same windows walked from each of their stops, split so that each start keeps well in its time.
def journey_keyboard_tab_order_from_each_single():
    journal_table([journal_one_day], from_each=True)


def journey_keyboard_tab_order_from_each_all_dates():
    journal_table([journal_all_dates], from_each=True)


def journey_keyboard_tab_order_from_each_planner():
    journal_table([todays_plan, planner, quick_journal], from_each=True)


def grab(walk, control):
    """The focus given to the control as a reader gives it (kept where it has it already); the object
    the reader is told of."""
    import pyatspi
    if control.getState().contains(pyatspi.STATE_FOCUSED):
        return control
    walk.reader.clear()
    if not control.queryComponent().grabFocus():
        return None  # Qt's combo box offers a reader no focus
    try:
        wait_for(lambda: walk.told() is not None and stop_of(control_of(walk.told())) == stop_of(control),
                 f"the reader told of {described(control)} given the focus", HEAR_TIMEOUT)
    except DesktopError:
        return None
    return walk.told()


def leave(walk, stop, forward):
    """The control Tab (Shift+Tab) reaches from the stop: a grid from its last cell (first), reached by
    Ctrl+End (Ctrl+Home) and Tab through the row's cells; None when the key moves nothing."""
    if stop.getRoleName() == "table":
        walk.reader.clear()
        walk.d.key("ctrl+End" if forward else "ctrl+Home")
        walk.told()
    for _ in range(MOST_STOPS):
        told = walk.press(forward, False)
        if told is None or control_of(told).getRoleName() != "table" or stop_of(control_of(told)) != stop_of(stop):
            return told
    return None


def tab_to(walk, cycle, index):
    """The focus brought to a stop the reader cannot give it to by Tab from the nearest stop before it
    that the reader can; the object the reader is told of."""
    for back in range(1, len(cycle)):
        if grab(walk, cycle[index - back]) is None:
            continue
        told = None
        for step in range(back, 0, -1):
            told = walk.press(True, cycle[index - step].getRoleName() == "table")
        return told if told is not None and stop_of(control_of(told)) == stop_of(cycle[index]) else None
    return None


def from_every_stop(d, app, reader, title, label, cycle, rows):
    """From each stop of the page's cycle, given the focus by the reader: Tab reaches the stop after it
    and Shift+Tab the one before (a grid left from its last and first cells), each told with a name."""
    if not cycle:
        rows.append((f"{label}, from each", "FAILED: no cycle to start from"))
        return
    walk = Walk(d, app, reader, app.window(title))
    faults = []
    for index, stop in enumerate(cycle):
        for forward in (True, False):
            expected = cycle[(index + (1 if forward else -1)) % len(cycle)]
            key = "Tab" if forward else "Shift+Tab"
            if grab(walk, stop) is None and tab_to(walk, cycle, index) is None:
                faults.append(f"{described(stop)} does not take the focus a reader gives it")
                break
            told = leave(walk, stop, forward)
            if told is None:
                faults.append(f"{key} does not leave {described(stop)}")
            elif stop_of(control_of(told)) != stop_of(expected):
                faults.append(f"{key} from {described(stop)} reaches {described(control_of(told))}, not {described(expected)}")
            elif (fault := walk.fault_of(told)) is not None:
                faults.append(f"{key} from {described(stop)}: {fault}")
    rows.append((f"{label}, from each", f"FAILED: {'; '.join(faults)}" if faults else f"{len(cycle)} starts, each both ways"))


def walk_window(d, app, reader, title, label, rows):
    """Each page of the window walked round (the window whole when it has none), then from each of its
    controls."""
    window = app.window(title)
    names = [tab.name.strip() for tab in app.find_all("page tab", within=window)]
    if not names:
        cycle = walk_page(d, app, reader, title, label, rows)
        from_every_stop(d, app, reader, title, label, cycle, rows)
    else:  # the page it opens on, from the control it opens with
        walk_page(d, app, reader, title, f"{label}: as opened", rows)
    for name in names:
        page(d, app, app.window(title), name)
        cycle = walk_page(d, app, reader, title, f"{label}: {name}", rows)
        from_every_stop(d, app, reader, title, f"{label}: {name}", cycle, rows)


TOOLS = ("Plan for My Weight Loss Goal", "Calculate My Daily Caloric Needs", "Check My Body Fat Percentage")


def tools_boxes_named(d, app, rows):
    """Each calculator chosen in turn (the planner last again): every box of its panel has a name to
    say, the ones disabled until their option is chosen too, which a reader reads as they stand."""
    for tool, following in zip(TOOLS, TOOLS[1:] + TOOLS[:1]):
        window = app.window(TOOLS_TITLE)
        boxes = [node for node in descendants(window, wanted=lambda role: role == "text") if node.getRoleName() == "text"]
        nameless = [node for node in boxes if not any(c.isalnum() for c in node.name + "".join(caption_names(node)))]
        rows.append((f"tools, {tool}: its boxes", f"FAILED: {len(nameless)} of {len(boxes)} have no name" if nameless
                     else f"{len(boxes)} boxes, each named" if boxes else "FAILED: no box found"))
        app.choose(app.find("combo box", tool, within=window), following)
        app.find("combo box", following, within=window)


def opened(d, app, opener, title, closer):
    """A window of its own: opened, given back to the main window by its closing button."""
    opener()
    app.window(title)
    d.activate(title)
    yield title
    d.click(app.find("push button", closer, within=app.window(title)))
    d.wait_window_gone(title)
    d.wait_active(MAIN_TITLE)


def settings(item):
    """A window of the Settings menu, opened by the pointer: this table judges the Tab order; the
    menu's keys are the access-key journey's (on a loaded machine, Alt+S and a letter typed in one
    batch now and then opened nothing, a cause not yet found)."""
    return lambda d, app: app.menu("Settings", item)


def profile_editor(d, app):
    app.menu("Profiles", "Edit Profiles...")


def tools(d, app):
    d.click(app.find("push button", "Tools"))
    app.answer(TOOLS_NOTICE, "OK")


def picker(page_name):
    def open_picker(d, app):
        d.click(app.find("push button", "Journal"))
        d.click(app.find("page tab", lambda n: n.strip() == page_name))
        d.click(app.find("push button", "New"))
    return open_picker


def magnified(button, title):
    def open_magnified(d, app):
        d.click(app.find("push button", "Charts"))
        magnify(d, app, button, title)
    return open_magnified


# The windows of the table: (how it opens, its title, the button that closes it), in starts of their own
# of about the same length, so that each keeps well within its time on a loaded machine.
OPTIONS_WINDOWS = ((settings("Program Options..."), "Program Options", "Cancel"),)
PROFILE_EDITOR_WINDOWS = ((profile_editor, "Program Options", "Cancel"),)
SET_UP_WINDOWS = ((settings("Nutritional Targets..."), "Daily Nutritional Targets", "Close"),
                  (settings("Foods and Meals..."), "Food Setup", "OK"),
                  (settings("Exercises and Activities..."), "Exercise Setup", "OK"),
                  (settings("Links to Web Sites..."), "Links Setup", "OK"))
TOOLS_WINDOWS = ((tools, TOOLS_TITLE, "Close"),)
PICKER_AND_MAGNIFIED_WINDOWS = (
    (picker("Meals/Snacks"), PICKER_TITLE, "Close"),
    (picker("Exercises/Workouts"), EXERCISE_PICKER_TITLE, "Cancel"),
    *((magnified(button, title), title, "Close") for title, button in (
        (ZOOM_TITLE, "Magnify chart 1"), (CHART_2, "Magnify chart 2"), (CHART_3, "Magnify chart 3"),
        (CHART_4, "Magnify chart 4"), (BMI, "Magnify"))))


def windows_table(views=(), windows=()):
    """The main window's views walked, then each window opened, walked and closed, in one start."""
    rows = []
    with Desktop() as d:
        reader = Reader()
        app = start_on_profile(d, ROWS + CHART_ROWS)
        for view in views:
            d.click(app.find("push button", view))
            walk_window(d, app, reader, MAIN_TITLE, view.lower(), rows)
        for opener, title, closer in windows:
            for shown in opened(d, app, lambda: opener(d, app), title, closer):
                walk_window(d, app, reader, shown, title, rows)
                if shown == TOOLS_TITLE:
                    tools_boxes_named(d, app, rows)
    report(rows)


# The list boxes whose choice builds their window's list again, by their captions.
CHOICE_BOXES = {FOOD_SETUP_TITLE: ("Food List:", "Food Group:", "Sort:"),
                PICKER_TITLE: ("List:", "Food Group:", "Sort:"),
                EXERCISE_SETUP_TITLE: ("Exercise List:",)}


def is_box(node, caption):
    """The list box of that caption: a combo box told with its caption, a data combo's box named by it."""
    return node is not None and (caption in caption_names(node) or (node.getRoleName() == "text" and node.name == caption))


def keys_onto(walk, caption):
    """The box of that caption, reached by Tab from where the keys are."""
    for _ in range(MOST_STOPS):
        if is_box(focused(walk.app), caption):
            return focused(walk.app)
        walk.press(True)
    raise DesktopError(f"Tab never reaches the box {caption}")


def choose_by_dropped_list(d, app, walk, box, door):
    """The box's list dropped and an item taken: by the pointer, its first other item with a name
    clicked; by the keys, F4, Down and Return (a data combo's way). Once the list is gone, what the reader
    heard of it is let go: it is the list's, not the choice's."""
    if door == "the pointer":
        d.click(box)
        items = wait_for(lambda: [item for item in app.find_all("list item", within=box)
                                  if any(c.isalnum() for c in item.name) and item.name != box.name],
                         "the dropped list's items")
        d.click(items[0])
        wait_for(lambda: not app.find_all("list item", within=box), "the dropped list to close")
    else:
        def in_list():
            return walk.told() is not None and walk.told().getRoleName() in ("table", "table cell")
        d.key("F4")
        wait_for(in_list, "the dropped list", HEAR_TIMEOUT)
        d.key("Down", "Return")
        wait_for(lambda: not in_list(), "the dropped list to close", HEAR_TIMEOUT)
    walk.reader.clear()


def told_after(walk, key):
    """The object the reader is told of after the key, what it heard before kept; None when the key
    moves nothing."""
    walk.told()
    walk.reader.told = None
    walk.d.key(key)
    try:
        wait_for(lambda: walk.told(), f"{key}: the reader told of a control", HEAR_TIMEOUT)
    except DesktopError:
        return None
    return walk.told()


def choice_row(d, app, walk, caption, door):
    """A choice in the box by the door, then Tab and Shift+Tab: the reader is told of nothing without
    a name, Tab reaches a control that has the keys and a name, and Shift+Tab comes back to the box
    (so the keys stayed on it)."""
    box = keys_onto(walk, caption)
    walk.reader.clear()
    if door == "Down":
        d.key("Down")
    else:
        choose_by_dropped_list(d, app, walk, box, door)
    ahead = told_after(walk, "Tab")
    faults = ["Tab after it moves nothing" if ahead is None else walk.fault_of(ahead)]
    back = told_after(walk, "shift+Tab")
    faults += [f'the reader is told {heard[0]} "{heard[1]}", which has no name' for heard in walk.reader.heard
               if heard[0] not in ("cell", "gone") and not any(c.isalnum() for c in heard[1])]
    if back is None or not is_box(back, caption):
        faults.append(f"Shift+Tab comes back to {back and described(control_of(back))}, not to the box")
    faults = [fault for fault in dict.fromkeys(faults) if fault]
    return (f"a choice by {door} in {caption}",
            f"FAILED: {'; '.join(faults)}" if faults else f"Tab reaches {described(control_of(ahead))}, and back")


def journey_keyboard_tab_order_after_choices():
    """Food Setup, the food picker and Exercise Setup, whose list is built again on a choice in one of
    their list boxes (letting the waiting events run meanwhile): after a choice by the keys and by the
    pointer in each, the keys stay on the box, Tab goes on from it and the reader hears nothing
    without a name, in one start."""
    rows = []
    with Desktop() as d:
        reader = Reader()
        app = start_on_profile(d)
        show_journal(d, app)
        for title, opener, closer in (
                (FOOD_SETUP_TITLE, lambda: app.menu("Settings", "Foods and Meals..."), "OK"),
                (EXERCISE_SETUP_TITLE, lambda: app.menu("Settings", "Exercises and Activities..."), "OK"),
                (PICKER_TITLE, lambda: open_picker(d, app), "Close")):
            for shown in opened(d, app, opener, title, closer):
                walk = Walk(d, app, reader, app.window(shown))
                for caption in CHOICE_BOXES[shown]:
                    doors = ("F4, Down, Return",) if shown == EXERCISE_SETUP_TITLE else ("Down", "the pointer")
                    for door in doors:
                        label, outcome = choice_row(d, app, walk, caption, door)
                        rows.append((f"{shown}: {label}", outcome))
    report(rows, "a choice in each list box, then Tab and Shift+Tab, as a reader hears them")

def journey_keyboard_tab_order_windows():
    """The same table for the calendar, the links and the charts, and the tools."""
    windows_table(("Calendar", "Links", "Charts"), TOOLS_WINDOWS)


def journey_keyboard_tab_order_options():
    """Program Options opened from the Settings menu, every page."""
    windows_table(windows=OPTIONS_WINDOWS)


def journey_keyboard_tab_order_profile_editor():
    """Program Options opened as the profile editor (Profiles > Edit Profiles...), every page."""
    windows_table(windows=PROFILE_EDITOR_WINDOWS)


def journey_keyboard_tab_order_set_up():
    """The Settings menu's other windows: the nutritional targets, Food Setup, Exercise Setup and
    Links Setup."""
    windows_table(windows=SET_UP_WINDOWS)


def journey_keyboard_tab_order_pickers_and_charts():
    """The two pickers and each magnified chart."""
    windows_table(windows=PICKER_AND_MAGNIFIED_WINDOWS)
