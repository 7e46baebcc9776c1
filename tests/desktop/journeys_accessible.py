"""A screen reader's action does what the mouse does. Every option, check box and button of the options
window, the wizard, the nutrition targets and the set-up windows (foods, exercises, links) is pressed
through the accessibility bus (its Press or Toggle action, as a screen reader presses it) in one start of
the program, and clicked in a second start on the same data file, case by case in the same order. The
two runs must show the same in the window after every case (each box's text, each option's and check
box's state, the window a button opens) and leave the same in the data file and the settings once each
window is closed by its OK (pressed the run's way)."""

import os

from app import descendants, is_showing, text_of
from desktop import Desktop, DesktopError, wait_for
from journeys_first_start import MAIN_TITLE, WIZARD_TITLE, close_selector
from journeys_typed import start_on_profile

CHANGE_TIMEOUT = 30  # s: how long a case may take to show its effect on a machine whose every core is busy
STATE_ROLES = ("check box", "radio button", "text")


# ---- what a window shows and what the data folder holds ----

def shown_state(window):
    """Each box's text and each option's and check box's state, in the window's order."""
    import pyatspi
    rows = []
    for node in descendants(window, wanted=lambda role: role in STATE_ROLES):
        role = node.getRoleName()
        if role == "text":
            rows.append((role, node.name, text_of(node)))
        elif role in STATE_ROLES:
            rows.append((role, node.name.strip(), node.getState().contains(pyatspi.STATE_CHECKED)))
    return rows


def stored(app, tables):
    """The rows of the tables the windows write, and the settings."""
    ini = app.ini()
    settings = {(section, key): ini[section][key] for section in ini.sections() for key in ini[section]
                # the windows' places are written as they move, not by the controls
                if not key.endswith(("Left", "Top", "Width", "Height"))}
    return {table: app.query(f"SELECT * FROM {table} ORDER BY 1, 2") for table in tables}, settings


def first_difference(a, b):
    """The first row of two states that differ, to show in the table."""
    for x, y in zip(a, b):
        if x != y:
            return f"{x} / {y}"
    return f"{len(a)} rows / {len(b)} rows"


# ---- the two ways of pressing ----

def control(app, window, role, name, index=0):
    """The index-th shown control of that role and name in the window. The window's shown controls
    are listed in one walk and the list kept while the control found in it still shows under that
    name (a page shown anew lists them again): a walk through the window costs many calls over the
    bus, and a page's cases each press another control."""
    key = (app.pid, window)
    for attempt in range(2):
        if attempt or key not in _controls:
            _controls[key] = _shown_controls(window)
        found = _controls[key].get((role, name), [])
        if len(found) > index and _still_shown(found[index], role, name):
            return found[index]
    # a control known by its caption rather than its own name
    found = app.find_all(role, lambda n: n.strip() == name, within=window)
    if len(found) <= index:
        raise DesktopError(f'no {role} "{name}" #{index} in the window')
    return found[index]


_controls = {}  # (program, window): {(role, name): [control, ...]} as the last walk listed them
PRESSED_ROLES = ("push button", "check box", "radio button", "text")


def _shown_controls(window):
    listed = {}
    for node in descendants(window, wanted=lambda role: role in PRESSED_ROLES):
        role = node.getRoleName()
        if role in PRESSED_ROLES:
            listed.setdefault((role, node.name.strip()), []).append(node)
    return listed


def _still_shown(node, role, name):
    try:
        return is_showing(node) and node.getRoleName() == role and node.name.strip() == name
    except Exception:  # gone with its window
        return False


def press(d, node, by):
    """The control's own action through the accessibility bus, or a click of the mouse on it (an option
    or a check box on its box, which a wide button does not reach in its middle). The reader's gets
    the program's answer: False when it refused the action (a box stands over the control)."""
    if by == "reader":
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        chosen = next((i for i, n in enumerate(names) if n in ("Press", "Toggle")), None)
        if chosen is None:
            raise DesktopError(f'"{node.name}" offers no press or toggle: {names}')
        done = action.doAction(chosen)
        # the control is clicked once the reader has its answer; the program has done so by the sync
        d.sync()
        return bool(done)
    import pyatspi
    if node.getRoleName() in ("check box", "radio button"):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        d.click((box.x + min(9, box.width // 2), box.y + box.height // 2))
    else:
        d.click(node)


# ---- the cases ----

class Case:
    """One control pressed: a toggle (an option or a check box: judged by what the window shows) or a
    button whose effect is a window of that title (closed again with close, a key); a button that also
    closes its own window (reopens) has it opened again for the next case."""

    def __init__(self, role, name, index=0, opens=None, close="Escape", reopens=False, pops=False, moves=None,
                 quiet=False, renames=None, types=None):
        self.role, self.name, self.index = role, name, index
        self.opens, self.close, self.reopens = opens, close, reopens
        self.pops, self.moves, self.quiet, self.renames, self.types = pops, moves, quiet, renames, types

    def label(self):
        number = f" #{self.index + 1}" if self.index else ""
        return f"{self.role} \"{self.name}\"{number}"


def toggle(name, index=0):
    return Case("check box", name, index)


def option(name, index=0):
    return Case("radio button", name, index)


def button(name, opens=None, close="Escape", reopens=False, index=0):
    return Case("push button", name, index, opens, close, reopens)


def list_button(index=0):
    """A data combo's drop button: its list pops up, and Escape closes it."""
    return Case("push button", "Show the List", index, pops=True)


def placing_button(name, title):
    """A button that puts the window of that title back in its place (moved away first)."""
    return Case("push button", name, moves=title)


def place_of(d, title):
    return d.xdotool("getwindowgeometry", str(d.wait_window(title))).split("Position:")[1].split()[0]


def shown_windows(d, app):
    """The program's windows the X server shows, as ids (a drop-down list is one, unknown to the bus).
    Compared as sets: another window of the program may close meanwhile."""
    return set(d.search_windows("--onlyvisible", "--pid", str(app.pid)))


def renaming_button(name, to):
    """A button that shows or hides part of the window and says so in its caption."""
    return Case("push button", name, renames=to)


def typed(name, text):
    """Not a press: a box filled (the same in both runs) for the presses that follow."""
    return Case("text", name, types=text)


def disabled_button(name):
    """A button disabled in the case's state: the reader is offered no press, the mouse's click does
    nothing."""
    return Case("push button", name, quiet="disabled")


def stored_button(name):
    """A button whose effect shows only in what the window's OK stores (a colour, a window's place)."""
    return Case("push button", name, quiet=True)


def run_case(d, app, window, case, by, expected):
    """Presses the case's control; gives what came of it. In the second run, expected is what the first
    run saw, and the case waits for it."""
    if case.types is not None:
        box = control(app, window, "text", case.name)
        d.click(box)
        d.key("ctrl+a")
        d.type_text(case.types)
        d.key("Tab")
        return ("typed", app.wait_text(box, lambda text: text.startswith(case.types), CHANGE_TIMEOUT))
    if case.quiet == "disabled":
        import pyatspi
        node = control(app, window, case.role, case.name, case.index)
        if by == "reader":
            action = node.queryAction()
            offered = any(action.getName(i) == "Press" for i in range(action.nActions))
        else:
            offered = node.getState().contains(pyatspi.STATE_SENSITIVE)
        return ("disabled", not offered)
    shows = not (case.moves or case.quiet or case.renames or case.pops or case.opens)
    # what the window showed before: only a case that waits for a change without knowing it needs it
    before = shown_state(window) if shows and expected is None else None
    if case.moves:
        placed = place_of(d, case.moves)
        d.xdotool("windowmove", str(d.wait_window(case.moves)), "5", "5")
        moved = wait_for(lambda: (lambda p: p if p != placed else None)(place_of(d, case.moves)),
                         f'"{case.moves}" moved away', CHANGE_TIMEOUT)
    windows_before = shown_windows(d, app) if case.pops else None
    press(d, control(app, window, case.role, case.name, case.index), by)
    if case.moves:
        return ("placed", wait_for(lambda: (lambda p: p if p != moved else None)(place_of(d, case.moves)),
                                   f'"{case.moves}" put back', CHANGE_TIMEOUT))
    if case.quiet:
        return ("stored", "at OK")
    if case.renames:
        app.find(case.role, lambda n: n.strip() == case.renames.strip(), within=window, timeout=CHANGE_TIMEOUT)
        return ("renamed", case.renames)
    if case.pops:
        dropped = wait_for(lambda: shown_windows(d, app) - windows_before, f"{case.label()}'s list to drop down",
                           CHANGE_TIMEOUT)
        d.key("Escape")
        try:
            wait_for(lambda: not dropped & shown_windows(d, app), f"{case.label()}'s list to close", CHANGE_TIMEOUT)
        except DesktopError as error:
            left = [(w, d.x.title(int(w))) for w in dropped & shown_windows(d, app)]
            raise d.failure(error, f"still shown: {left}") from None
        return ("popped", "its list")
    if case.opens:
        d.wait_window(case.opens, CHANGE_TIMEOUT)
        # the key goes to the window once it is active, as a user presses it once it shows so
        d.activate(case.opens)
        d.key(case.close)
        d.wait_window_gone(case.opens, CHANGE_TIMEOUT)
        # and the next case once the window is active again, as a user sees it (unless it closes too)
        if not case.reopens:
            d.wait_active(window.name, CHANGE_TIMEOUT)
        return ("opened", case.opens)
    if expected is None:
        return ("shows", wait_for(lambda: (lambda s: (s,) if s != before else None)(shown_state(window)),
                                  f"{case.label()} to change what the window shows", CHANGE_TIMEOUT)[0])
    try:
        return ("shows", wait_for(lambda: (lambda s: (s,) if s == expected[1] else None)(shown_state(window)),
                                  f"{case.label()} to show what the other way showed", CHANGE_TIMEOUT)[0])
    except DesktopError:
        return ("shows", shown_state(window))


class Window:
    """A window of the table: how it is opened, its pages (None for one without pages), the cases of each
    page, the button that stores (pressed the run's way), the box that then tells something (answer, by
    Enter), the tables it writes, and what follows its closing (after)."""

    def __init__(self, title, open_window, pages, store, tables, after=None, label=None, answer=None):
        self.title, self.open_window, self.pages, self.store, self.tables = title, open_window, pages, store, tables
        self.after, self.label, self.answer = after, label, answer


def show_page(d, app, window, page):
    if page:
        d.click(app.find("page tab", lambda n: n.strip() == page, within=window))


def run(d, app, windows, by, expected=None):
    """Every case of every window the one way; gives {(window, page, case): outcome} and, per window, what
    the data folder held after its OK."""
    outcomes, files = {}, {}
    for w in windows:
        window = w.open_window(d, app)
        for page, cases in w.pages:
            show_page(d, app, window, page)
            for case in cases:
                key = (w.label or w.title, page, case.label())
                while key in outcomes:  # the same control pressed again later
                    key = key[:2] + (key[2] + " again",)
                try:
                    outcomes[key] = run_case(d, app, window, case, by, expected and expected.get(key))
                except DesktopError as error:
                    outcomes[key] = ("failed", str(error)[:160])
                if os.environ.get("TRIMLOG_ACTIONS_TRACE"):
                    print(by, key, str(outcomes[key])[:160], flush=True)
                if case.reopens:
                    d.wait_window_gone(w.title, CHANGE_TIMEOUT)
                    window = w.open_window(d, app)
                    show_page(d, app, window, page)
        press(d, control(app, window, "push button", w.store), by)
        if w.answer:
            d.wait_window(w.answer, CHANGE_TIMEOUT)
            d.key("Return")
        d.wait_window_gone(w.title, CHANGE_TIMEOUT)
        if w.after:
            w.after(d, app)
        files[w.label or w.title] = stored(app, w.tables)
    return outcomes, files


def print_table(title, rows):
    print(title)
    for row in rows:
        print("  " + " | ".join(f"{cell or '(every page)':40}" if i < 3 else str(cell) for i, cell in enumerate(row)))


def compare(reader, mouse):
    """One row per case: the window, the page, the control, and whether the reader's press showed what the
    click showed."""
    rows = []
    for key, outcome in reader.items():
        other = mouse.get(key)
        if outcome[0] == "failed" or other is None or other[0] == "failed":
            verdict = f"FAILED: reader {outcome[1]!s:.120} / mouse {other and other[1]!s:.120}"
        elif outcome[0] == "disabled" and not outcome[1]:
            verdict = "FAILED: the button is enabled"
        elif outcome == other:
            verdict = "same" + ("" if outcome[0] == "shows" else " (disabled: no press)" if outcome[0] == "disabled"
                                else f" ({outcome[0]} {outcome[1]})")
        else:
            verdict = "DIFFERENT: " + (first_difference(outcome[1], other[1]) if outcome[0] == "shows" else
                                       f"{outcome[1]} / {other[1]}")
        rows.append(key + (verdict,))
    return rows


def both_ways(sessions, title):
    """The table the reader's way, then the mouse's, each session (a start of the program on its data
    and the windows then pressed) started anew for each way."""
    results = {"reader": ({}, {}, []), "mouse": ({}, {}, [])}
    with Desktop() as d:
        for by in ("reader", "mouse"):
            outcomes, files, inis = results[by]
            for start, windows in sessions:
                app = start(d)
                found, stored_files = run(d, app, windows, by, results["reader"][0] if by == "mouse" else None)
                outcomes.update(found)
                files.update(stored_files)
                app.menu("File", "Exit")
                assert app.wait_exit(30) == 0
                inis.append(app.ini())
    (reader, reader_files, reader_inis), (mouse, mouse_files, mouse_inis) = results["reader"], results["mouse"]
    rows = compare(reader, mouse)
    # the windows' places too, written at the end (the options' Reset buttons)
    for reader_ini, mouse_ini in zip(reader_inis, mouse_inis):
        at_exit = [(section, key, reader_ini[section].get(key),
                    mouse_ini[section].get(key) if mouse_ini.has_section(section) else None)
                   for section in reader_ini.sections() for key in reader_ini[section]]
        differing = [row for row in at_exit if row[2] != row[3]]
        rows.append(("(the program)", "(at its end)", "settings", "same" if not differing else f"DIFFERENT: {differing[:3]}"))
    for w in sorted(reader_files):
        same = reader_files[w] == mouse_files.get(w)
        rows.append((w, "(stored by its OK)", "data file and settings",
                     "same" if same else "DIFFERENT: " + str(_file_difference(reader_files[w], mouse_files.get(w)))))
    print_table(title, rows)
    failed = [row for row in rows if not row[3].startswith("same")]
    assert not failed, failed


def _file_difference(a, b):
    (tables_a, settings_a), (tables_b, settings_b) = a, b
    for table in tables_a:
        if tables_a[table] != tables_b.get(table):
            return f"{table}: {first_difference(tables_a[table], tables_b.get(table) or [])}"
    keys = sorted(set(settings_a) | set(settings_b))
    return [(k, settings_a.get(k), settings_b.get(k)) for k in keys if settings_a.get(k) != settings_b.get(k)][:3]


# ---- the options window ----

OPTIONS_TITLE = "Program Options"


def open_options(d, app):
    app.menu("Settings", "Program Options...")
    return app.window(OPTIONS_TITLE)


def chart_toggles(charts):
    return [toggle(name, index) for index in range(charts) for name in ("Show Gridlines", "Show Data Labels", "Plot Data Points")]


OPTIONS = Window(OPTIONS_TITLE, open_options, [
    # New closes the window after the wizard it opens
    ("Profiles", [button("Password...", opens="Edit Password"), list_button(),
                  # New closes the window after the wizard it opens
                  button("New", opens="Trimlog Vexa Configuration Wizard", reopens=True)]),
    ("Display", [toggle("On Startup, Open on Today's Date"), toggle("Show Daily Weight Loss"),
                 toggle("Use Color Codes When Displaying Loss & Gain"), toggle("Show Daily Nutrient Totals on the Calendar"),
                 option("Show Negative Values"), option("Show Positive Values"), stored_button("Reset"), list_button()]),
    ("Charts 1", chart_toggles(3) + [list_button(index) for index in range(3)]),
    ("Charts 2", chart_toggles(1) + [option(name) for name in
                                     ("Waist", "Hips", "Body Fat %", "Bicep", "Forearm", "Thigh", "Calf", "Chest")]
     + [list_button()]),
    # a weekly reward stored: the daily and weight amounts are empty, and choosing an option fills its
    # default (the defect: a reader's choice of "Daily" left its box empty)
    ("Rewards", [option("Daily, if I Lose:"), option("When I Reach the Following Weight:"), option("Never"),
                 option("Weekly, if I Lose:"),
                 button("Browse", opens="Select a Sound File"), button("Test", opens="Weekly Reward")]),
    ("Journal", [toggle("Prompt Me Before Deleting Journal Entries"), toggle('Use the "Smart Date" Feature'),
                 toggle("Automatically Calculate My Body Fat Percentage"),
                 toggle("Factor My BMR into the Net Calories Calculation"),
                 option("Never Recalculate Nutrient Intake"), option("Always Recalculate Nutrient Intake"),
                 option("Never Recalculate Calories Burned"), option("Always Recalculate Calories Burned"),
                 list_button()]),
    ("Other Settings", [toggle("Display the Splash Screen When Starting the Program"),
                        placing_button("Reset Main", MAIN_TITLE), stored_button("Reset Q.J.")]),
    (None, [button("Help", opens="Trimlog Vexa Help", close="alt+F4")]),
], store="OK", tables=("people", "rewards"))


def start_for_options(d):
    return start_on_profile(d, ["UPDATE rewards SET RewardType = 3, RewardWeight = 1"])


def journey_accessible_actions_options():
    """The options window's options, check boxes and buttons, page by page."""
    both_ways([(start_for_options, [OPTIONS])], "accessible actions: options window")


# ---- the nutrition targets and the set-up windows ----

HELP_TITLE = "Trimlog Vexa Help"
PDF_CHOOSER = "No Printer Installed - Save as PDF"


def help_button(name="Help"):
    return button(name, opens=HELP_TITLE, close="alt+F4")


def from_settings(item, title):
    def open_window(d, app):
        app.menu("Settings", item)
        return app.window(title)
    return open_window


SET_UP = [
    Window("Daily Nutritional Targets", from_settings("Nutritional Targets...", "Daily Nutritional Targets"), [
        # the profile's set is a shipped one, which Delete may not remove
        (None, [button("New", opens="Create a New Set of Nutrition Targets"), disabled_button("Delete"), list_button(),
                help_button()]),
    ], store="Close", tables=("nutrition_targets", "people")),
    Window("Food Setup", from_settings("Foods and Meals...", "Food Setup"), [
        # a shipped food chosen, which Delete may not remove
        (None, [button("New", opens="Create a New Food or Meal"), disabled_button("Delete"),
                button("Copy Food", opens="Copy Selected Food?"), button("All Nutrients...", opens="View/Edit All Nutrients"),
                button("Print Foods", opens=PDF_CHOOSER), button("Recipes...", opens="Recipe Setup"),
                help_button("About the food data"), renaming_button("A - Z  >>", "A - Z  <<"), help_button()]),
        ("Find Food by Name Search", [help_button("Tips...")]),
    ], store="OK", tables=("meals_list",)),
    Window("Exercise Setup", from_settings("Exercises and Activities...", "Exercise Setup"), [
        (None, [button("New", opens="Create a New Exercise or Workout"), button("Copy", opens="Copy Selected Exercise?"),
                disabled_button("Delete"), button("Print", opens=PDF_CHOOSER), help_button("Tips..."), help_button(),
                toggle("When adding to my Journal, adjust the calories"), list_button()]),
    ], store="OK", tables=("activities_list",)),
    Window("Links Setup", from_settings("Links to Web Sites...", "Links Setup"), [
        (None, [toggle("Remove the <Disclaimer> Button"), button("New", opens="Add a New Web Site"),
                button("Delete", opens="Delete Rows"), help_button()]),
    ], store="OK", tables=("links",)),
]


def journey_accessible_actions_set_up():
    """The nutrition targets and the food, exercise and links set-up windows."""
    both_ways([(start_on_profile, SET_UP)], "accessible actions: targets and set-up windows")


# ---- the wizard ----

DATE_PICKER = "Select a Date"
# ending on another scheme than the default, which the profile then stores
COLOURS = ("Youthful Yellow", "Gorgeous Green", "Breathtaking Blue (default)", "Incredible Indigo", "Confident Crimson")


def first_start(d):
    """A data folder as the first start makes it: the shipped empty data file and no settings."""
    settings = os.path.join(d.data_dir, "trimlog.ini")
    if os.path.exists(settings):
        os.remove(settings)
    app = d.start_trimlog("tlg2x.dat")
    app.window(WIZARD_TITLE, timeout=30)
    return app


def first_wizard(d, app):
    return app.window(WIZARD_TITLE, timeout=30)


def wizard_from_options(d, app):
    window = open_options(d, app)
    d.click(control(app, window, "push button", "New"))
    return app.window(WIZARD_TITLE)


def leave_options(d, app):
    """The options window closes with a wizard cancelled from it."""
    d.wait_window_gone(OPTIONS_TITLE)


PROFILE_PAGE = [typed("Name", "Dana Example"), option("Male"), option("Female"),
                button("Click here to change the date", opens=DATE_PICKER)]
WIZARD = [
    # a first start: every page, to its Finish
    Window(WIZARD_TITLE, first_wizard, [(None, [button("Next >")] + PROFILE_PAGE + [
        button("< Back"), button("Next >"), button("Next >"),
        typed("Goal Weight", "150"), typed("Starting Weight", "182.5"),
        button("Tell Me...", opens="Your Healthy Weight"), button("Click here to change the date", opens=DATE_PICKER),
        button("Next >"), button("Next >")] + [option(colour) for colour in COLOURS])],
        store="Finish", tables=("people", "weight_loss", "selected_nutrients", "nutrition_targets"), after=lambda d, app: close_selector(d),
        label="Wizard (first start)"),
    # adding a profile: Cancel keeps nothing
    Window(WIZARD_TITLE, wizard_from_options, [(None, PROFILE_PAGE + [button("Next >"), button("< Back")])],
           store="Cancel", tables=("people", "weight_loss"), after=leave_options, label="Wizard (new profile)"),
]
SKIPPED_WIZARD = [Window(WIZARD_TITLE, first_wizard, [], store="Skip Wizard", tables=("people",),
                         answer="Skipping the Configuration Wizard...",
                         after=lambda d, app: (app.window(MAIN_TITLE, timeout=30), close_selector(d)),
                         label="Wizard (skipped)")]


def journey_accessible_actions_wizard():
    """The wizard on a first start, through to Finish and skipped, and in its new-profile mode."""
    both_ways([(first_start, WIZARD), (first_start, SKIPPED_WIZARD)], "accessible actions: wizard")


# ---- the colour boxes ----
# A colour box has no arrow keys: a reader reads its colour as its text, opens its pop-up by its Press
# and picks a cell by the cell's Press, as the mouse clicks the box and then the cell.

from desktop import accessible_children  # noqa: E402

CELLS = 64  # an 8 x 8 palette


def colour_of(description):
    """The colour a cell describes ("Red 255, Green 0, Blue 0") as stored: &HBBGGRR."""
    parts = dict(part.split() for part in description.split(", "))
    return int(parts["Red"]) | int(parts["Green"]) << 8 | int(parts["Blue"]) << 16


def palette_cells(box):
    """The cells of a colour box's open pop-up over the bus (none while it is closed)."""
    lists = [child for child in accessible_children(box) if child.getRoleName() == "list"]
    return [cell for lst in lists for cell in accessible_children(lst) if cell.getRoleName() == "list item"]


def pick_colour(d, app, window, name, index, cell_number, by):
    """Opens the pop-up of the box of that caption (the index-th so captioned) and picks its cell of
    that number, both the run's way; gives what the box then shows and the colour the cell described."""
    box = control(app, window, "combo box", name, index)
    windows_before = shown_windows(d, app)
    press(d, box, by)
    cells = wait_for(lambda: (lambda c: c if len(c) > cell_number else None)(palette_cells(box)),
                     f'the cells of "{name}"\'s pop-up', CHANGE_TIMEOUT)
    popup = wait_for(lambda: shown_windows(d, app) - windows_before, f'"{name}"\'s pop-up on the screen',
                     CHANGE_TIMEOUT)
    cell = cells[cell_number]
    picked, colour = cell.name, colour_of(cell.description)
    press(d, cell, by)
    wait_for(lambda: not popup & shown_windows(d, app), f'"{name}"\'s pop-up to close', CHANGE_TIMEOUT)
    shown = app.wait_text(box, picked, CHANGE_TIMEOUT)
    if palette_cells(box):
        raise DesktopError(f'"{name}" still lists its cells with the pop-up closed')
    return picked, colour, shown, box.description


def open_chart_properties(d, app):
    """Chart 1's Properties, from the chart's pop-up menu in the charts window."""
    from journeys_charts import PROPERTIES_TITLE, chart_point
    if not app.find_all("label", "1. Weight Lost by Week"):
        d.click(app.find("push button", "Charts"))
        app.find("label", "1. Weight Lost by Week")
    # the menu's key reaches it once the main window is active again after the last window closed
    d.wait_active(MAIN_TITLE, CHANGE_TIMEOUT)

    def menu_picked():
        if not d.window_ids(PROPERTIES_TITLE):
            d.click(chart_point(app, 1), button=3)
            # the pop-up is the hidden menu bar item's menu, out of the accessible tree: its key picks it
            d.key("o")
        return d.window_ids(PROPERTIES_TITLE)
    wait_for(menu_picked, "chart 1's Properties from its pop-up menu", CHANGE_TIMEOUT)
    return app.window(PROPERTIES_TITLE)


def start_on_one_week(d):
    from journeys_catalogue_refusals import program_setting
    from journeys_charts import ONE_WEEK_SQL
    d.prepare_data_file("tlg2x.dat", ONE_WEEK_SQL)
    d.write_ini({"Software": {program_setting("ShowTutorial"): "0"}})
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=30)
    return app


def stored_setting(app, name):
    from journeys_catalogue_refusals import program_setting
    ini = app.ini()
    return ini["Software"].get(program_setting(name)) if ini.has_section("Software") else None


def stored_colour(app, where):
    """A colour as stored: a setting of trimlog.ini by name, or the first value of a query."""
    if where.startswith("SELECT"):
        rows = app.query(where)
        return str(rows[0][0]) if rows else None
    return stored_setting(app, where)


def open_options_on(page):
    def open_window(d, app):
        window = open_options(d, app)
        show_page(d, app, window, page)
        return window
    return open_window


class ColourCase:
    """A colour box of a window (its caption, and which of the boxes so captioned), the cell picked (its
    number in the pop-up) and where the colour is stored: by the window's OK, or (answers) at once, with a
    box of that title saying so, the window then left by its close button."""

    def __init__(self, title, open_window, name, cell, stored, index=0, page=None, answers=None, close="OK"):
        self.title, self.open_window, self.name, self.cell = title, open_window, name, cell
        self.stored, self.index, self.page, self.answers, self.close = stored, index, page, answers, close

    def key(self):
        number = f" #{self.index + 1}" if self.index else ""
        return (self.title, self.page, f"{self.name}{number} cell {self.cell + 1}")


COLOUR_CASES = [
    ColourCase(OPTIONS_TITLE, open_options_on("Display"), "Color Schemes:", 30,
               "SELECT BackColor FROM people WHERE PersonID = 1", page="Display"),
    ColourCase(OPTIONS_TITLE, open_options_on("Charts 1"), "Line Color:", 20, "LineColor2", index=1, page="Charts 1"),
    ColourCase(OPTIONS_TITLE, open_options_on("Charts 2"), "Points/Labels:", 50, "PointColor4", page="Charts 2"),
    ColourCase("Chart Properties", lambda d, app: open_chart_properties(d, app), "Line Color:", 9, "LineColor1"),
    ColourCase("Chart Properties", lambda d, app: open_chart_properties(d, app), "Points/Labels:", 42, "PointColor1"),
    ColourCase("Chart Properties", lambda d, app: open_chart_properties(d, app), "Line Color:", 63, "LineColor1"),
]


# ---- the profile administrator: the multi-profile edition, the administrator logged on ----

ADMIN_TITLE = "Profile Administrator"
ADMIN_PASSWORD = "teal4"


def start_as_administrator(d):
    """The multi-profile edition in its log-on mode, the administrator's first password in the settings
    (which the start stores hashed), logged on as the administrator."""
    from journeys_profile_in_use import log_on, program_settings
    d.prepare_data_file()
    d.write_ini(program_settings(Crew="-1", CrewLoginMode="-1", CrewAdminPassword=ADMIN_PASSWORD,
                                 ShowTutorial="0"))
    app = d.start_trimlog()
    log_on(d, app, "admin", ADMIN_PASSWORD)
    app.window(MAIN_TITLE, timeout=30)
    return app


def open_profile_administrator(d, app):
    """File > Profile Administrator..., which asks the administrator's password first."""
    d.wait_active(MAIN_TITLE, CHANGE_TIMEOUT)
    app.menu("File", "Profile Administrator...")
    asked = app.window("Enter Password")
    d.click(app.find("password text", "Password:", within=asked))
    d.type_text(ADMIN_PASSWORD)
    d.click(app.find("push button", "OK", within=asked))
    d.wait_window_gone("Enter Password", CHANGE_TIMEOUT)
    return app.window(ADMIN_TITLE)


# the window stores a pick at once, in every profile's row
EVERY_PROFILES_COLOUR = ("SELECT CASE WHEN count(DISTINCT BackColor) = 1 AND count(BackColor) = count(*) "
                         "THEN max(BackColor) END FROM people")
ADMIN_COLOUR_CASES = [
    ColourCase(ADMIN_TITLE, open_profile_administrator, "Color Scheme:", cell, EVERY_PROFILES_COLOUR,
               answers="Color Scheme Changed.", close="Close")
    for cell in (5, 71)]

# (how the program is started, the cases run in that start)
COLOUR_SESSIONS = [(start_on_one_week, COLOUR_CASES), (start_as_administrator, ADMIN_COLOUR_CASES)]


def close_window(d, title):
    """After a failed case: Escape closes a pop-up left open, then the window (as Cancel); Alt+F4 closes
    one whose focused grid keeps Escape."""
    for key in ("Escape", "Escape", "alt+F4"):
        if not d.window_ids(title):
            return
        d.activate(title)
        d.key(key)
        try:
            d.wait_window_gone(title, 5)
        except DesktopError:
            pass


def colour_run(d, by):
    """Every case the one way, one start per session; per case what the box showed and what the file
    kept."""
    outcomes = {}
    for start, cases in COLOUR_SESSIONS:
        app = start(d)
        for case in cases:
            try:
                window = case.open_window(d, app)
                picked, colour, shown, description = pick_colour(d, app, window, case.name, case.index, case.cell,
                                                                 by)
                if case.answers:
                    told = app.window(case.answers, CHANGE_TIMEOUT)
                    press(d, control(app, told, "push button", "OK"), by)
                    d.wait_window_gone(case.answers, CHANGE_TIMEOUT)
                press(d, control(app, window, "push button", case.close), by)
                d.wait_window_gone(case.title, CHANGE_TIMEOUT)
                stored = wait_for(lambda: (lambda v: v if v == str(colour) else None)(stored_colour(app, case.stored)),
                                  f"{case.stored} stored as {colour}", CHANGE_TIMEOUT)
                outcomes[case.key()] = ("picked", (picked, shown, description, stored))
            except DesktopError as error:
                outcomes[case.key()] = ("failed", str(error)[:160])
                # the box that tells of a store stands in front of the window
                for title in filter(None, (case.answers, case.title)):
                    close_window(d, title)
        app.menu("File", "Exit")
        assert app.wait_exit(30) == 0
    return outcomes


def journey_accessible_actions_colour_box():
    """The colour boxes of the options window, the chart properties window and the profile administrator:
    each opened and a cell picked through the bus in one run, and by the mouse in another on the same
    data; the box shows the cell's name and the window stores the cell's colour, the same both ways."""
    results = {}
    with Desktop() as d:
        for by in ("reader", "mouse"):
            results[by] = colour_run(d, by)
    rows = compare(results["reader"], results["mouse"])
    print_table("accessible actions: colour boxes", rows)
    failed = [row for row in rows if not row[3].startswith("same")]
    assert not failed, failed
