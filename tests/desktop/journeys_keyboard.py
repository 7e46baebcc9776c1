"""The keyboard alone. The table of access keys: each window's keys as the program publishes them (its menu
bar's titles and every shown control's Alt+letter), each held once, and each doing its work at the first
press. The food picker's journey: a food added at a number of servings by the keys alone. The lists whose
current row fills other controls (the add-exercise dialog's minutes, the picker's row controls): a row
reached by keys, the mouse or a screen reader's select does what a clicked row does, and keys behind a
search or a list choice reach the program in one batch as they would reach it idle. That every control of
every window is reached by Tab and Shift+Tab (Ctrl+Tab out of a grid) is walked offscreen by the keyboard
sweep (test_keyboard); these journeys are what needs a real X server: keys through it, and the focus really
moving."""

import os
import signal

from app import descendants, text_of
from desktop import Desktop, DesktopError, wait_for
from journeys_first_start import MAIN_TITLE
from journeys_leave_windows import show_journal
from journeys_typed import start_on_profile

HELP_TITLE = "Trimlog Vexa Help"
ABOUT_TITLE = "About Trimlog Vexa"
TOOLS_TITLE = "Tools and Calculators"
PICKER_TITLE = "Add a Food or Meal to Your Journal"
FOOD_SETUP_TITLE = "Food Setup"
EXERCISE_SETUP_TITLE = "Exercise Setup"
# s: how long what a key does may take to show on a machine whose every core is busy (a key that does
# nothing never shows it)
PRESS_TIMEOUT = 30

# The first item of each menu of the bar, which shows once the menu drops down.
FIRST_ITEMS = {"File": "Print", "Edit": "Undo Field", "View": "Calendar...", "Tools": "Goal Planner...",
               "Settings": "Program Options...", "Help": "Trimlog Vexa Help", "Profiles": "Ann"}


def focused(app):
    """The control holding the focus: the deepest focused object (a tab of a tab bar says it is focused
    while it is the current one)."""
    import pyatspi
    windows = app.windows()
    # only the active window holds the keys: a walk of the others is a walk in vain
    active = [w for w in windows if w.getState().contains(pyatspi.STATE_ACTIVE)] or windows
    found = [node for window in active for node in descendants(window, state=pyatspi.STATE_FOCUSED)
             if node.getRoleName() not in ("page tab", "page tab list")]
    return found[-1] if found else None


def wait_focus(app, role, name, what):
    def look():
        node = focused(app)
        return node if node is not None and node.getRoleName() == role and (name is None or node.name.strip() == name) else None
    try:
        return wait_for(look, what)
    except DesktopError:
        node = focused(app)
        raise DesktopError(f"{what}: the focus is on {node and (node.getRoleName(), node.name)}")


def tab_until(d, app, role, name, limit, what):
    """Presses Tab until the focus is on a control of the role (and the name, unless None)."""
    for _ in range(limit):
        d.key("Tab")
        node = focused(app)
        if node is not None and node.getRoleName() == role and (name is None or node.name == name):
            return node
    raise DesktopError(f"Tab never reaches {what}")


def access_keys(window):
    """(letter, role, name) of each access key the window publishes."""
    keys = []
    for node in descendants(window):
        try:
            action = node.queryAction()
        except NotImplementedError:
            continue
        bindings = [action.getKeyBinding(i) for i in range(action.nActions)]
        binding = next((b for b in bindings if b.lower().startswith("alt+") and len(b) == 5), None)
        if binding:
            key = (binding[-1].upper(), node.getRoleName(), node.name.strip())
            if key not in keys:
                keys.append(key)
    return keys


class Key:
    """What a key of a window does: a menu drops down, a window opens (closed again by close), the window
    closes (last), a check box changes."""

    def __init__(self, letter, kind, target=None, close="Escape"):
        self.letter, self.kind, self.target, self.close = letter, kind, target, close


def menu(letter, title):
    return Key(letter, "menu", title)


def opens(letter, title, close="Escape"):
    return Key(letter, "opens", title, close)


def closes(letter):
    return Key(letter, "closes")


def ticks(letter, name):
    return Key(letter, "ticks", name)


MENUS = [menu("F", "File"), menu("P", "Profiles"), menu("E", "Edit"), menu("V", "View"), menu("T", "Tools"),
         menu("S", "Settings"), menu("H", "Help")]


def press_key(d, app, title, key):
    """One press of the key; what it must do, at once."""
    import pyatspi
    if key.kind == "ticks":
        box = app.find("check box", lambda n: n.strip() == key.target)
        before = box.getState().contains(pyatspi.STATE_CHECKED)
    d.key(f"alt+{key.letter.lower()}")
    if key.kind == "menu":
        app.find("menu item", FIRST_ITEMS[key.target], timeout=PRESS_TIMEOUT)
        d.key("Escape", "Escape")
        wait_for(lambda: not app.find_all("menu item", FIRST_ITEMS[key.target]), f"the {key.target} menu to close", PRESS_TIMEOUT)
    elif key.kind == "opens":
        d.wait_window(key.target, PRESS_TIMEOUT)
        d.activate(key.target)  # the closing key goes to it, once active
        d.key(key.close)
        d.wait_window_gone(key.target, PRESS_TIMEOUT)
        d.wait_active(title, PRESS_TIMEOUT)  # the next key once the window is active again
    elif key.kind == "closes":
        d.wait_window_gone(title, PRESS_TIMEOUT)
    elif key.kind == "ticks":
        wait_for(lambda: box.getState().contains(pyatspi.STATE_CHECKED) != before, f"{key.target} to change", PRESS_TIMEOUT)
        # and back, by a second press
        d.key(f"alt+{key.letter.lower()}")
        wait_for(lambda: box.getState().contains(pyatspi.STATE_CHECKED) == before, f"{key.target} to change back", PRESS_TIMEOUT)


def check_window(d, app, title, expected, rows, view=None, reopen=None, menus_pressed=True):
    """The window's published keys are the table's, each held once, and each works at its first press (in
    the table's order: a key that closes the window last)."""
    window = app.window(title)
    label = f"{title} ({view})" if view else title
    published = access_keys(window)
    letters = [k[0] for k in published]
    for letter, role, name in published:
        if letters.count(letter) > 1:
            rows.append((label, f"Alt+{letter}", f"{role} \"{name}\"", "FAILED: held twice"))
        elif all(k.letter != letter for k in expected):
            rows.append((label, f"Alt+{letter}", f"{role} \"{name}\"", "FAILED: not in the table"))
    for key in expected:
        if key.kind == "menu" and not menus_pressed:
            if any(letter == key.letter for letter, _, _ in published):
                rows.append((label, f"Alt+{key.letter}", f"menu item \"{key.target}\"", "held once (pressed on the calendar)"))
                continue
        holder = next((f"{role} \"{name}\"" for letter, role, name in published if letter == key.letter), None)
        if holder is None:
            rows.append((label, f"Alt+{key.letter}", "-", "FAILED: the window does not publish it"))
            continue
        try:
            press_key(d, app, title, key)
            outcome = "works at the first press"
            if key.kind == "closes" and key is not expected[-1]:
                reopen()
        except DesktopError as error:
            outcome = f"FAILED: {str(error)[:80]}"
        rows.append((label, f"Alt+{key.letter}", holder, outcome))


def about_by_keys(d, app, rows):
    """Help > About by its keys: the keys start on OK, which a reader names, and Return closes the box."""
    d.key("alt+h", "a")
    app.window(ABOUT_TITLE, PRESS_TIMEOUT)
    try:
        wait_focus(app, "push button", "OK", "About opens with the keys on OK")
        d.key("Return")
        d.wait_window_gone(ABOUT_TITLE, PRESS_TIMEOUT)
        outcome = "opens on OK, Return closes it"
    except DesktopError as error:
        outcome = f"FAILED: {str(error)[:80]}"
        if d.window_ids(ABOUT_TITLE):
            d.click(app.find("push button", "OK", within=app.window(ABOUT_TITLE)))
            d.wait_window_gone(ABOUT_TITLE, PRESS_TIMEOUT)
    d.wait_active(MAIN_TITLE, PRESS_TIMEOUT)
    rows.append((ABOUT_TITLE, "Alt+H A, Return", 'push button "OK"', outcome))


def print_rows(rows):
    print("keyboard: access keys")
    for row in rows:
        print(f"  {row[0]:35} {row[1]:14} {row[2]:40} {row[3]}")


def journey_keyboard_access_keys():
    """The main window with each working window, the Settings menu's windows: every access key once,
    working at its first press; About by Help's keys opening on OK, which Return presses; the Tools
    and Profiles menus at every press (they shared their letters
    with the calendar's Tips button and the hidden pop-up menus, and worked every other time)."""
    rows = []
    with Desktop() as d:
        app = start_on_profile(d)
        # the Tools menu's Goal Planner by Alt+T, G, and the Profiles menu by Alt+P, each twice in a row
        for attempt in ("first", "second"):
            d.key("alt+t")
            app.find("menu item", "Goal Planner...", timeout=PRESS_TIMEOUT)
            d.key("g")
            if attempt == "first":  # the tools' notice comes before their first opening
                d.wait_window("Please Remember...", PRESS_TIMEOUT)
                d.key("Return")
            d.wait_window(TOOLS_TITLE, PRESS_TIMEOUT)
            d.key("alt+F4")
            d.wait_window_gone(TOOLS_TITLE, PRESS_TIMEOUT)
            d.key("alt+p")
            app.find("menu item", FIRST_ITEMS["Profiles"], timeout=PRESS_TIMEOUT)
            d.key("Escape", "Escape")
            rows.append((MAIN_TITLE, "Alt+T G, Alt+P", f"{attempt} time", "works"))
        check_window(d, app, MAIN_TITLE, MENUS + [opens("I", HELP_TITLE, "alt+F4")], rows, "calendar")
        about_by_keys(d, app, rows)
        # the working windows, each brought by View and its letter
        for letter, view, extra in (("j", "journal", [opens("I", HELP_TITLE, "alt+F4")]),
                                    ("p", "planner", [opens("L", HELP_TITLE, "alt+F4"), opens("I", HELP_TITLE, "alt+F4")]),
                                    ("h", "charts", []),
                                    ("l", "links", [opens("L", "Links Setup", "alt+F4"), opens("D", "Links Disclaimer")])):
            d.key("alt+v", letter)
            check_window(d, app, MAIN_TITLE, MENUS + extra, rows, view, menus_pressed=False)
        # the Settings menu's windows, each by Settings and its letter; the closing key last
        for letter, title, keys in (
                ("p", "Program Options", [opens("H", HELP_TITLE, "alt+F4"), closes("C"), closes("O")]),
                ("t", "Daily Nutritional Targets", [opens("H", HELP_TITLE, "alt+F4"), closes("C")]),
                ("f", "Food Setup", [opens("T", HELP_TITLE, "alt+F4"), opens("H", HELP_TITLE, "alt+F4"), closes("O")]),
                ("e", "Exercise Setup", [opens("T", HELP_TITLE, "alt+F4"), opens("H", HELP_TITLE, "alt+F4"), closes("O")]),
                ("l", "Links Setup", [ticks("D", "Remove the <Disclaimer> Button"), opens("H", HELP_TITLE, "alt+F4"),
                                      closes("O")])):
            d.key("alt+s", letter)
            check_window(d, app, title, keys, rows, reopen=lambda letter=letter: d.key("alt+s", letter))
    print_rows(rows)
    failed = [row for row in rows if row[3].startswith("FAILED")]
    assert not failed, failed


def journey_keyboard_food_picker():
    """By the keys alone: the journal by View, J; Tab to the meals' New, Space; Tab to the food list, the
    arrow keys to a row; Ctrl+Tab leaves the list for the row's servings box, where 2 is typed; Tab to
    the row's "+" over its selector button, Space: the food is added at 2 servings. Shift+Tab goes back
    the same way, Ctrl+Shift+Tab out of the list to the sort box; Alt+C closes the picker."""
    with Desktop() as d:
        app = start_on_profile(d)
        d.key("alt+v", "j")
        app.find("page tab", lambda n: "Meals" in n)
        tab_until(d, app, "push button", "New", 40, "the meals' New button")
        d.key("space")
        picker = app.window(PICKER_TITLE)
        tab_until(d, app, "table", None, 15, "the food list")
        d.key("Down", "Down")
        d.key("ctrl+Tab")
        servings = wait_focus(app, "text", "Servings", "Ctrl+Tab to leave the list for the servings box")
        d.key("ctrl+a")
        d.type_text("2")
        app.wait_text(servings, "2")
        d.key("shift+Tab")
        wait_focus(app, "table", "Food List", "Shift+Tab back to the list")
        d.key("ctrl+shift+Tab")
        wait_focus(app, "combo box", None, "Ctrl+Shift+Tab out of the list to the sort box")
        d.key("Tab")
        wait_focus(app, "table", "Food List", "Tab to the list")
        d.key("ctrl+Tab")
        wait_focus(app, "text", "Servings", "Ctrl+Tab to the servings box again")
        d.key("Tab")
        wait_focus(app, "push button", "Click here to choose the servings from a selector", "Tab to the selector button")
        d.key("Tab")
        wait_focus(app, "push button", "Click here to add this item to your Journal", 'Tab to "+"')
        d.key("space")
        wait_for(lambda: app.query("SELECT Amount FROM meals WHERE PersonID = 1") == [(2.0,)],
                 "the food stored at 2 servings")
        d.key("alt+c")
        d.wait_window_gone(PICKER_TITLE)


# Foods of the user's own for the name search: "éclair" finds one, "galette" two.
SEARCH_FOODS = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Fat, RecordTypeID) VALUES "
    "(90001, 'Éclair maison', 19, '1 eclair', 262, 16, 2), (90002, 'Galette des rois', 19, '1 slice', 410, 24, 2), "
    "(90003, 'Galette bretonne', 19, '1 galette', 190, 6, 2)",
]


def open_picker(d, app):
    """The picker over the journal's meals, by their New button."""
    d.click(app.find("page tab", lambda n: n.strip().startswith("Meals")))
    d.click(app.find("push button", "New"))
    app.window(PICKER_TITLE)


def search_by_keys(d, app, text, found):
    """From the picker's first control: Tab to the food list, Ctrl+Shift+Tab out of it to the sort box,
    Shift+Tab to the page tabs, Right to the search page (the focus in the find box), the text, Enter;
    waits for the count of foods found in the results' heading."""
    tab_until(d, app, "table", "Food List", 15, "the food list")
    d.key("ctrl+shift+Tab")
    wait_focus(app, "combo box", None, "Ctrl+Shift+Tab out of the list to the sort box")
    # back past the page's two other combo boxes to the page tabs, Right
    for what in ("the food group box", "the list box"):
        d.key("shift+Tab")
        wait_focus(app, "combo box", None, f"Shift+Tab to {what}")
    d.key("shift+Tab", "Right")
    box = wait_focus(app, "text", None, "Right to the search page's find box")
    d.key("ctrl+a")
    d.type_text(text)
    app.wait_text(box, text)
    d.key("Return")
    results = app.find("table", "Foods Found")
    wait_for(lambda: results.queryTable().getColumnDescription(1) == f"Food Description  ({found} foods found)",
             f'"{text}": {found} foods found', PRESS_TIMEOUT)
    return results


def tab_into_results(d, app):
    tab_until(d, app, "table", "Foods Found", 6, "the foods found")


def servings_then_plus(d, app, servings):
    """Ctrl+Tab from the results to the row's servings box, the servings, Tab, Tab to "+", Space."""
    d.key("ctrl+Tab")
    box = wait_focus(app, "text", "Servings", "Ctrl+Tab to the servings box")
    d.key("ctrl+a")
    d.type_text(servings)
    app.wait_text(box, servings)
    d.key("Tab", "Tab")
    wait_focus(app, "push button", "Click here to add this item to your Journal", 'Tab to "+"')
    d.key("space")


def add_and_close(d, app):
    d.key("alt+a")
    d.wait_window_gone(PICKER_TITLE, PRESS_TIMEOUT)


def meals_rows(app):
    return app.query("SELECT MealID, Amount FROM meals WHERE PersonID = 1 ORDER BY RecordID")


def found_ids(app, results):
    """The MealIDs of the foods found, in the results' order, by their descriptions."""
    table = results.queryTable()
    names = [table.getAccessibleAt(r, 1).name for r in range(table.nRows)]
    return [app.query("SELECT MealID FROM meals_list WHERE MealDesc = ?", name)[0][0] for name in names]


def journey_keyboard_picker_name_search():
    """The picker's name search by the keys alone, in one start: the food found (one or two) is added
    from the results by Tab in, Ctrl+Tab to the servings, Tab to "+" and Space, or by Alt+A (Add +
    Close), with Down to the second of two; read back from the data file. "+" and Alt+A with no food
    chosen (nothing reached since the search) say so and add nothing."""
    rows = []
    with Desktop() as d:
        app = start_on_profile(d, SEARCH_FOODS)
        d.key("alt+v", "j")

        def case(name, text, found, act, pick, servings, closes):
            open_picker(d, app)
            results = search_by_keys(d, app, text, found)
            ids = found_ids(app, results)
            before = meals_rows(app)
            try:
                act(results)
                expected = before + [(ids[pick], servings)]
                wait_for(lambda: meals_rows(app) == expected, f"{name}: food {ids[pick]} stored at {servings:g}",
                         PRESS_TIMEOUT)
                outcome = f"stored {ids[pick]} at {servings:g}"
            except DesktopError as error:
                outcome = f"FAILED: {str(error)[:90]} (stored {meals_rows(app)[len(before):]})"
            rows.append((name, outcome))
            if not closes or PICKER_TITLE in d.shown_titles():
                d.activate(PICKER_TITLE)
                d.key("alt+c")
                d.wait_window_gone(PICKER_TITLE, PRESS_TIMEOUT)

        def plus(servings, down=0):
            def act(results):
                tab_into_results(d, app)
                for _ in range(down):
                    d.key("Down")
                servings_then_plus(d, app, f"{servings:g}")
            return act

        def alt_a(down=0):
            def act(results):
                tab_into_results(d, app)
                for _ in range(down):
                    d.key("Down")
                add_and_close(d, app)
            return act

        case("one found: Tab in, Ctrl+Tab, 2, Tab to +, Space", "éclair", 1, plus(2), 0, 2.0, False)
        case("one found: Tab in, Alt+A", "éclair", 1, alt_a(), 0, 1.0, True)
        case("two found: Tab in, Ctrl+Tab, 3, Tab to +, Space", "galette", 2, plus(3), 0, 3.0, False)
        case("two found: Tab in, Down, Ctrl+Tab, 2, Tab to +, Space", "galette", 2, plus(2, down=1), 1, 2.0, False)
        case("two found: Tab in, Alt+A", "galette", 2, alt_a(), 0, 1.0, True)
        case("two found: Tab in, Down, Alt+A", "galette", 2, alt_a(down=1), 1, 1.0, True)

        # nothing reached since the search: Alt+A says so, adds nothing and keeps the picker
        open_picker(d, app)
        search_by_keys(d, app, "éclair", 1)
        before = meals_rows(app)
        d.key("alt+a")
        try:
            d.wait_window("No Food Chosen", PRESS_TIMEOUT)
            d.key("Return")
            d.wait_window_gone("No Food Chosen", PRESS_TIMEOUT)
            assert meals_rows(app) == before, meals_rows(app)
            assert PICKER_TITLE in d.shown_titles(), d.shown_titles()
            outcome = "said, nothing stored"
        except (DesktopError, AssertionError) as error:
            outcome = f"FAILED: {str(error)[:90]}"
        rows.append(("one found, nothing reached: Alt+A", outcome))
    print("keyboard: the picker's name search")
    for name, outcome in rows:
        print(f"  {name:60} {outcome}")
    failed = [row for row in rows if row[1].startswith("FAILED")]
    assert not failed, failed



# A profile weighing 180 on the journal's day. Exercises of its own are listed first: three of 100
# kcal for their own minutes (120 kcal at 180 lb), then a page of them each of its own minutes, so
# that every move lands on minutes other than those it left; a pre-loaded one of its own minutes
# is listed last.
EXERCISE_TITLE = "Add an Exercise or Workout to Your Journal"
LIST_ROWS = SEARCH_FOODS + [
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (1, '2004-03-02', 180, 20)",
    "INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) VALUES "
    "(9001, 'AAA Walk', 30, 100, 2), (9002, 'AAB Row', 60, 100, 2), (9003, 'AAC Lift', 45, 100, 2), "
    + ", ".join(f"({9100 + i}, 'AAD Circuit {i:02d}', {100 + i}, 100, 2)" for i in range(3, 30))
    + ", (9200, 'Zzz Stretch', 17, 40, 1)",
]
AAC_LIFT = 9003


def is_current(table, row):
    """Whether the row holds the table's current cell (the focused one)."""
    import pyatspi
    t = table.queryTable()
    return any(t.getAccessibleAt(row, c).getState().contains(pyatspi.STATE_FOCUSED) for c in range(min(2, t.nColumns)))


def current_row(table, shown=60):
    """The row of the table's current cell, among its first rows."""
    return next((r for r in range(min(table.queryTable().nRows, shown)) if is_current(table, r)), None)


def top_of(accessible):
    import pyatspi
    return accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y


def beside_row(app, table, row, within):
    """The food of the row, when its servings box and "+" show level with it (the box a pixel below
    the row's top) and the description under the list names it."""
    food = table.queryTable().getAccessibleAt(row, 1).name
    boxes = app.find_all("text", "Servings", within=within)
    plus = app.find_all("push button", "Click here to add this item to your Journal", within=within)
    if len(boxes) != 1 or len(plus) != 1 or not app.find_all("label", food, within=within):
        return None
    top = top_of(table.queryTable().getAccessibleAt(row, 1))
    return food if top <= top_of(boxes[0]) <= top + 4 else None


def in_one_batch(d, app, *keys, text=None):
    """Text and keys that reach the program all at once, as a busy program gets them: it is held
    stopped while they are sent."""
    os.kill(app.pid, signal.SIGSTOP)
    try:
        if text:
            d.x.type_text(text)
        for key in keys:
            d.x.key(key)
    finally:
        os.kill(app.pid, signal.SIGCONT)
    d.sync()


def search_again(d, app, window, results):
    """galette, Enter, bret, Enter in one batch: the second search finds what was typed after the first
    (the find box's text selected by the first Enter, as on an idle program)."""
    def act():
        in_one_batch(d, app, "Return", "b", "r", "e", "t", "Return", text="galette")
        table = app.find("table", results, within=window)
        box = focused(app)
        cells = table.queryTable()
        found = [" ".join(cells.getAccessibleAt(row, c).name for c in range(min(3, cells.nColumns)))
                 for row in range(cells.nRows)]
        assert text_of(box) == "bret" and len(found) == 1 and "bretonne" in found[0], \
            f"the find box holds {text_of(box)!r}, found {found}"
        return f"bret searched: {len(found)} found"
    return act


def typed_on(d, table, more, expected):
    """The first row's first cell, once the keys more and Tab follow what reached it, shows what was
    typed; the row's change is then thrown away (one Escape: a second is the window's, and closes it)."""
    if more:
        d.type_text(more)
    d.key("Tab")
    shown = table.queryTable().getAccessibleAt(0, 0).name
    d.key("Escape")
    assert shown == expected, f"the cell shows {shown!r}, typed {expected!r}"
    return f"the cell shows {shown}"


def journey_keyboard_lists_follow_rows():
    """A row reached by keys, the mouse or a screen reader's select does what a clicked row does, in
    one start. The add-exercise dialog: its minutes follow the row by Down, Up, Page Down, Ctrl+Home,
    Ctrl+End, a click and a reader's select; a focus passing through the minutes box types nothing;
    typed minutes stay; what OK stores is read back. The picker: its servings box and "+" stand
    beside the row reached the same ways, also when a search (or a sort chosen by keys) and the Tabs
    after it reach the program in one batch, and the food beside them is added. Keys that reach the
    program stopped in one batch with a search or a list choice do what they do on an idle program:
    a second search typed behind the first (the picker, Food Setup), a Tab behind Food Setup's list
    or sort choice, a cell typed into behind Food Setup's search or Exercise Setup's list choice."""
    rows = []

    def case(label, act):
        try:
            outcome = act() or "follows"
        except (DesktopError, AssertionError) as error:
            outcome = f"FAILED: {str(error)[:100]}"
        rows.append((label, outcome))

    with Desktop() as d:
        app = start_on_profile(d, LIST_ROWS)
        show_journal(d, app)

        def go_through(door):
            if callable(door):
                door()
            else:
                d.key(door)

        # ---- the add-exercise dialog ----
        def exercise_dialog(tab_in):
            d.click(app.find("page tab", lambda n: n.strip().startswith("Exercises")))
            d.click(app.find("push button", "New"))
            window = app.window(EXERCISE_TITLE)
            table = app.find("table", "Exercise List", within=window)
            if tab_in:
                tab_until(d, app, "table", "Exercise List", 10, "the exercise list")
            return table, app.find("text", "# Minutes:", within=window)

        def follows(table, minutes, door, row=None):
            """Through the door (a key, or an act), the minutes box shows the minutes of the row
            reached (that row, when given)."""
            def act():
                go_through(door)

                def shown():
                    reached = row if row is not None else current_row(table)
                    return reached is not None and text_of(minutes) == table.queryTable().getAccessibleAt(reached, 1).name
                wait_for(shown, "the minutes of the row reached", PRESS_TIMEOUT)
                assert row is None or is_current(table, row), f"row {row} is not the current one"
                return f"{text_of(minutes)} min"
            return act

        def ok_stores(minutes_stored, calories):
            def act():
                before = app.query("SELECT count(*) FROM activities WHERE PersonID = 1")[0][0]
                d.key("alt+o")
                d.wait_window_gone(EXERCISE_TITLE, PRESS_TIMEOUT)
                wait_for(lambda: app.query("SELECT count(*) FROM activities WHERE PersonID = 1")[0][0] > before,
                         "a row stored", PRESS_TIMEOUT)
                stored = app.query("SELECT ActivityID, Duration, Calories FROM activities WHERE PersonID = 1 "
                                   "ORDER BY RecordID DESC LIMIT 1")[0]
                assert stored == (AAC_LIFT, minutes_stored, calories), f"stored {stored}"
                return f"stored {stored[1]:g} min, {stored[2]:g} kcal"
            return act

        # keys only, as the report had it: Tab to the list, Down, Down, OK
        table, minutes = exercise_dialog(tab_in=True)
        case("add-exercise: Down onto AAB Row (60)", follows(table, minutes, "Down", 1))
        case("add-exercise: Down onto AAC Lift (45)", follows(table, minutes, "Down", 2))
        case("add-exercise: Alt+O", ok_stores(45.0, 120.0))

        # every other door in one opening
        table, minutes = exercise_dialog(tab_in=True)
        last = table.queryTable().nRows - 1
        case("add-exercise: Page Down", follows(table, minutes, "Next"))
        case("add-exercise: Ctrl+End", follows(table, minutes, "ctrl+End", last))
        case("add-exercise: Ctrl+Home", follows(table, minutes, "ctrl+Home", 0))
        case("add-exercise: Down", follows(table, minutes, "Down", 1))
        case("add-exercise: Up", follows(table, minutes, "Up", 0))
        case("add-exercise: a click on AAB Row",
             follows(table, minutes, lambda: d.click(table.queryTable().getAccessibleAt(1, 0)), 1))
        case("add-exercise: a reader's select of AAC Lift",
             follows(table, minutes, lambda: table.queryTable().addRowSelection(2), 2))
        case("add-exercise: Alt+O", ok_stores(45.0, 120.0))

        # a focus passing through the minutes box types nothing
        table, minutes = exercise_dialog(tab_in=False)
        case("add-exercise: a click on AAB Row",
             follows(table, minutes, lambda: d.click(table.queryTable().getAccessibleAt(1, 0)), 1))

        def pass_through():
            d.key("ctrl+Tab")
            wait_focus(app, "text", "# Minutes:", "Ctrl+Tab to the minutes")
            d.key("shift+Tab")
            wait_focus(app, "table", "Exercise List", "Shift+Tab back to the list")
            return "nothing typed"
        case("add-exercise: Ctrl+Tab into the minutes, Shift+Tab out", pass_through)
        case("add-exercise: then a click on AAC Lift",
             follows(table, minutes, lambda: d.click(table.queryTable().getAccessibleAt(2, 0)), 2))
        case("add-exercise: Alt+O", ok_stores(45.0, 120.0))

        # minutes typed stay, whatever row is reached next
        table, minutes = exercise_dialog(tab_in=True)
        case("add-exercise: Down onto AAB Row (60)", follows(table, minutes, "Down", 1))

        def typed_stay():
            d.key("ctrl+Tab")
            wait_focus(app, "text", "# Minutes:", "Ctrl+Tab to the minutes")
            d.type_text("20")
            app.wait_text(minutes, "20")
            d.key("shift+Tab", "Down")
            assert is_current(table, 2), "Down reached AAC Lift"
            app.wait_text(minutes, "20")
            return "stay"
        case("add-exercise: 20 typed, Shift+Tab, Down", typed_stay)
        case("add-exercise: Alt+O", ok_stores(20.0, 53))  # 120 x 20 / 45, stored whole

        # ---- the picker ----
        open_picker(d, app)
        picker = app.window(PICKER_TITLE)
        d.click(app.find("page tab", lambda n: n.strip().startswith("Find Food by Name"), within=picker))
        wait_focus(app, "text", None, "the find box")
        results = app.find("table", "Foods Found", within=picker)

        def placed(table, door, row):
            """Through the door (a key, or an act), the servings box and "+" beside the row."""
            def act():
                go_through(door)
                return "beside " + wait_for(
                    lambda: beside_row(app, table, row if row is not None else current_row(table), picker),
                    f'"+" and the servings beside row {row}', PRESS_TIMEOUT)
            return act

        def search_then_tabs():
            in_one_batch(d, app, "Return", "Tab", "Tab", "Tab", text="galette")
            wait_focus(app, "table", "Foods Found", "the Tabs to the foods found")
        case("picker: galette, Enter, Tab, Tab, Tab in one batch", placed(results, search_then_tabs, 0))
        case("picker: Down", placed(results, "Down", 1))
        case("picker: Ctrl+Home", placed(results, "ctrl+Home", 0))
        case("picker: Page Down", placed(results, "Next", 1))
        case("picker: Up", placed(results, "Up", 0))
        case("picker: a click on the second food",
             placed(results, lambda: d.click(results.queryTable().getAccessibleAt(1, 1)), 1))
        case("picker: a reader's select of the first food",
             placed(results, lambda: results.queryTable().addRowSelection(0), 0))

        def add_by_keys():
            before = meals_rows(app)
            servings_then_plus(d, app, "2")
            expected = before + [(found_ids(app, results)[0], 2.0)]
            wait_for(lambda: meals_rows(app) == expected, "the first food stored at 2 servings", PRESS_TIMEOUT)
            return "stored at 2 servings"
        case("picker: Ctrl+Tab, 2, Tab to +, Space", add_by_keys)

        # the list page: a sort chosen by keys and the Tab after it, in one batch
        d.click(app.find("page tab", lambda n: n.strip().startswith("Find Food by Group"), within=picker))
        food_list = app.find("table", "Food List", within=picker)
        tab_until(d, app, "table", "Food List", 15, "the food list")
        d.key("ctrl+shift+Tab")
        wait_focus(app, "combo box", None, "Ctrl+Shift+Tab to the sort box")

        def sort_then_tab():
            in_one_batch(d, app, "Down", "Tab")
            wait_focus(app, "table", "Food List", "the Tab to the food list")
        case("picker list: a sort by Down, then Tab, in one batch", placed(food_list, sort_then_tab, None))
        d.click(app.find("page tab", lambda n: n.strip().startswith("Find Food by Name"), within=picker))
        wait_focus(app, "text", None, "the find box")
        case("picker: galette, Enter, bret, Enter in one batch", search_again(d, app, picker, "Foods Found"))
        d.key("alt+c")
        d.wait_window_gone(PICKER_TITLE, PRESS_TIMEOUT)

        # ---- the set-up windows: keys behind a list choice or a search ----
        def food_setup_choice(combo_tabs, batch):
            """Food Setup, which opens with the keys on the list box (1), Tabbed on to the sort box (3),
            Down and Tab; where the focus went."""
            d.key("alt+s", "f")
            app.window(FOOD_SETUP_TITLE, PRESS_TIMEOUT)
            wait_focus(app, "combo box", "Pre-Loaded Foods", "Food Setup opening with the keys on its list box")
            for _ in range(combo_tabs - 1):
                d.key("Tab")
            if batch:
                in_one_batch(d, app, "Down", "Tab")
            else:
                d.key("Down")  # each key handled before the next is sent
                d.key("Tab")
            node = focused(app)
            d.key("alt+o")
            d.wait_window_gone(FOOD_SETUP_TITLE, PRESS_TIMEOUT)
            d.wait_active(MAIN_TITLE, PRESS_TIMEOUT)
            return node and (node.getRoleName(), node.name)

        def choice_then_tab(combo_tabs):
            def act():
                idle = food_setup_choice(combo_tabs, batch=False)
                reached = food_setup_choice(combo_tabs, batch=True)
                assert reached == idle, f"the Tab reached {reached}, on an idle program {idle}"
                return f"Tab from where the choice left the focus, as on an idle program: {reached}"
            return act
        case("food set-up: a list by Down, then Tab, in one batch", choice_then_tab(1))
        case("food set-up: a sort by Down, then Tab, in one batch", choice_then_tab(3))

        d.key("alt+s", "f")
        window = app.window(FOOD_SETUP_TITLE, PRESS_TIMEOUT)
        d.click(app.find("page tab", lambda n: n.strip().startswith("Find Food by Name"), within=window))
        wait_focus(app, "text", None, "the find box")
        case("food set-up: galette, Enter, bret, Enter in one batch", search_again(d, app, window, "Foods Found"))

        def typed_behind_search():
            in_one_batch(d, app, "Return", "Tab", "Tab", "7", text="galette")
            return typed_on(d, app.find("table", "Foods Found", within=window), "5", "75")
        case("food set-up: galette, Enter, Tab, Tab, 7 in one batch, then 5", typed_behind_search)
        d.key("alt+o")
        d.wait_window_gone(FOOD_SETUP_TITLE, PRESS_TIMEOUT)
        d.wait_active(MAIN_TITLE, PRESS_TIMEOUT)

        d.key("alt+s", "e")
        window = app.window(EXERCISE_SETUP_TITLE, PRESS_TIMEOUT)

        def typed_behind_choice():
            in_one_batch(d, app, "F4", "Down", "Down", "Return", "Tab", "7")
            return typed_on(d, app.find("table", "Exercises", within=window), "", "7")
        case("exercise set-up: My Exercises by F4, Down, Down, Enter, then Tab, 7, in one batch", typed_behind_choice)
        d.key("alt+o")
        d.wait_window_gone(EXERCISE_SETUP_TITLE, PRESS_TIMEOUT)

    print("keyboard: lists whose current row fills other controls")
    for label, outcome in rows:
        print(f"  {label:58} {outcome}")
    failed = [row for row in rows if row[1].startswith("FAILED")]
    assert not failed, failed
