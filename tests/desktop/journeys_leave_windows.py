"""Every way of leaving a box stores what was typed or refuses it aloud: one table of doors per kind
of control, each kind in one start of the program. A case types a valid value or an invalid one,
leaves by its door and judges by the data file and the screen."""

from app import has_focus, is_showing, text_of
from desktop import Desktop, wait_for
from journeys_bad_input import dismiss
from journeys_catalogue_refusals import TARGETS_TITLE, start_set_up
from journeys_first_start import MAIN_TITLE
from journeys_typed import start_on_profile

OTHER_TITLE = "Another Program"
USER_SET = 2


def start_other_program(d):
    """A window of another program on the same desktop, to activate and leave again."""
    d.start_system(["xmessage", "-title", OTHER_TITLE, "-center", "another program"])
    d.wait_window(OTHER_TITLE)


def away_and_back(d, title):
    """Another program's window activated, then this one again."""
    d.activate(OTHER_TITLE)
    d.activate(title)


def type_over(d, app, box, text):
    """The box clicked, its text replaced, and nothing else: the case's door leaves it."""
    d.click(box)
    d.key("ctrl+a", "BackSpace")
    if text:
        d.type_text(text)
    app.wait_text(box, text)


def refused(d, app, title, box, text):
    """The refusal's box, answered; the box keeps the text and the focus. Gives the message."""
    message = dismiss(d, app, title)
    app.wait_text(box, text)
    wait_for(lambda: has_focus(box), f'"{box.name}" to keep the focus')
    return message


# ---- target-set boxes (Settings > Nutritional Targets on a set of the user's own) ----

def stored_target(app, column):
    return app.query(f"SELECT {column} FROM nutrition_targets WHERE TargetID = ?", USER_SET)[0][0]


def open_targets(d, app):
    app.menu("Settings", "Nutritional Targets...")
    window = app.window(TARGETS_TITLE)
    calories = app.find("text", "Calories (cal):", within=window)
    percent = app.find("text", "% Cal from Fat:", within=window)
    return window, calories, percent


def close_targets(d, app, window):
    d.click(app.find("push button", "Close", within=window))
    d.wait_window_gone(TARGETS_TITLE)


# Each door: what it does once the typed box is to be left, and whether the window goes with it.
TARGET_DOORS = [
    ("Tab", lambda d, app, w, other: d.key("Tab"), False),
    ("Enter", lambda d, app, w, other: d.key("Return"), False),
    ("click another box", lambda d, app, w, other: d.click(other), False),
    ("another program and back, then Tab",
     lambda d, app, w, other: (away_and_back(d, TARGETS_TITLE), d.key("Tab")), False),
    ("Close button", lambda d, app, w, other: d.click(app.find("push button", "Close", within=w)), True),
    ("Escape", lambda d, app, w, other: d.key("Escape"), True),
    ("close box (Alt+F4)", lambda d, app, w, other: d.key("alt+F4"), True),
]


def target_case_valid(d, app, door, calories_text):
    """A calorie target left by the door: stored exactly once the set is left (the door itself, or Close)."""
    name, leave, closes = door
    window, calories, percent = open_targets(d, app)
    type_over(d, app, calories, calories_text)
    leave(d, app, window, percent)
    if not closes:
        close_targets(d, app, window)
    d.wait_window_gone(TARGETS_TITLE)
    wait_for(lambda: stored_target(app, "Calories") == int(calories_text), f"{calories_text} stored ({name})")
    return "stored"


def target_case_invalid(d, app, door, calories_text):
    """A calorie target and a percentage past 255 left by the door: refused with its message, the
    window stays, the text and the focus stay, nothing of the set is stored; corrected, both are."""
    name, leave, closes = door
    before = stored_target(app, "Calories")
    window, calories, percent = open_targets(d, app)
    type_over(d, app, calories, calories_text)
    type_over(d, app, percent, "300")
    leave(d, app, window, calories)
    message = refused(d, app, "Invalid Entry", percent, "300")
    assert "0 to 255" in message, message
    assert d.window_ids(TARGETS_TITLE), f"the window closed ({name})"
    assert text_of(calories) == calories_text
    assert stored_target(app, "Calories") == before and stored_target(app, "CalFromFatPct") is None, name
    d.key("ctrl+a")
    d.type_text("30")
    close_targets(d, app, window)
    wait_for(lambda: (stored_target(app, "Calories"), stored_target(app, "CalFromFatPct")) == (int(calories_text), 30),
             f"the corrected values stored ({name})")
    # the percentage back to none, so that the next case starts from a set without one
    window, calories, percent = open_targets(d, app)
    type_over(d, app, percent, "")
    close_targets(d, app, window)
    wait_for(lambda: stored_target(app, "CalFromFatPct") is None, "the percentage cleared")
    return "refused"


def journey_leave_target_boxes():
    """The target-set boxes, by each door of their window: a calorie target is stored exactly; a
    percentage of 300 (its column holds 0 to 255) is refused with a message, never dropped in silence."""
    with Desktop() as d:
        app = start_set_up(d, [
            f"INSERT INTO nutrition_targets (TargetID, TargetDesc, TargetType, Calories) VALUES ({USER_SET}, 'Mine', 1, 2000)",
            f"UPDATE people SET NutTargetID = {USER_SET} WHERE PersonID = 1",
        ])
        start_other_program(d)
        table = []
        for k, door in enumerate(TARGET_DOORS):
            table.append((door[0], target_case_valid(d, app, door, str(1900 + k)),
                          target_case_invalid(d, app, door, str(1800 + k))))
        print_table("target-set boxes", table)
        assert app.error_log() == "", app.error_log()


def recover(d, app):
    """After a case that failed: the journal shown again for the next one."""
    d.key("Escape", "Escape")
    d.activate(MAIN_TITLE)
    show_journal(d, app)


def attempt(d, app, case):
    """One case; an assertion that fails is recorded as what was lost, and the journal shown again
    for the next case, so that one run gives the whole table."""
    try:
        return case()
    except AssertionError as error:
        recover(d, app)
        return f"LOST ({str(error)[:60]})"


def run_cases(d, app, kinds, case, invalid=None, invalid_doors=()):
    """Every kind by each of its doors with a valid value; by the doors named in invalid_doors also
    with an invalid one (invalid(d, app, kind, door) gives what became of it)."""
    table = []
    for kind, doors in kinds:
        for k, door in enumerate(doors):
            valid = attempt(d, app, lambda: case(d, app, kind, door, k))
            wrong = attempt(d, app, lambda: invalid(d, app, kind, door)) if invalid and door[0] in invalid_doors else "-"
            table.append((f"{kind[0]}: {door[0]}", valid, wrong))
            print(table[-1], flush=True)
    return table


def assert_table(table, invalid_outcomes=()):
    """Every valid value stored; every invalid one met as its kind's rule says."""
    assert all(row[1] == "stored" for row in table), table
    assert all(row[2] == "-" or row[2] in invalid_outcomes for row in table), table


def print_table(kind, rows):
    print(f"{kind}:")
    for door, valid, invalid in rows:
        print(f"  {door:45} valid: {valid:8} invalid: {invalid}")


# ---- journal boxes: the note, a body measurement and the water ----

JOURNAL_DAY = "2004-03-02"  # the day the journal opens on: the day after the profile's last weigh-in
SECOND_PROFILE = "Bo"
JOURNAL_ROWS = [
    f"INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (1, 1, '{JOURNAL_DAY}', 'first')",
    f"INSERT INTO measurements (PersonID, RecordID, ThisDate, Waist) VALUES (1, 1, '{JOURNAL_DAY}', 34)",
    f"INSERT INTO other_daily_data (PersonID, RecordID, ThisDate, WaterConsumed) VALUES (1, 1, '{JOURNAL_DAY}', 1)",
    f"INSERT INTO people (PersonID, PersonName, Goal, HeightFeet, HeightInches, BirthDate, GenderID) "
    f"VALUES (2, '{SECOND_PROFILE}', 150, 5, 7, '1980-04-12', 2)",
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (2, '2004-03-01', 180)",
]


def journal_value(app, table, column):
    rows = app.query(f"SELECT {column} FROM {table} WHERE PersonID = 1 AND ThisDate = ?", JOURNAL_DAY)
    return rows[0][0] if rows else None


def show_journal(d, app, button="Journal"):
    """The journal (or the planner, by its button) on its day: a profile switch can leave it on another."""
    from journeys_planner_rows import date_box
    d.click(app.find("push button", button))
    box = date_box(app)
    if text_of(box) != "3/2/2004":
        type_over(d, app, box, "3/2/2004")
        d.key("Tab")


def journal_note(d, app):
    show_journal(d, app)
    d.click(app.find("page tab", lambda name: name.strip() == "Notes"))
    return wait_for(lambda: next((box for box in app.find_all("text") if text_of(box).startswith("note ")
                                  or text_of(box) == "first"), None), "the note in its box")


def journal_waist(d, app):
    show_journal(d, app)
    d.click(app.find("page tab", lambda name: name.strip() == "Body Measurements"))
    return app.find("text", "Waist:")


def journal_water(d, app):
    show_journal(d, app)
    d.click(app.find("page tab", lambda name: name.strip() == "Meals/Snacks"))
    return app.find("text", "Water:")


def click_elsewhere(d, app):
    """A click on another control of the journal: its date box."""
    from journeys_planner_rows import date_box
    d.click(date_box(app))


def switch_profile(d, app, name):
    app.menu("Profiles", name)
    app.window(MAIN_TITLE)


def menu_command(d, app):
    """A command with a window of its own, closed again; a refusal stops it, and is left to the case."""
    app.menu("Settings", "Nutritional Targets...")
    wait_for(lambda: d.window_ids(TARGETS_TITLE) or d.window_ids(REFUSED_ENTRY), "the command's window or a refusal")
    if not d.window_ids(REFUSED_ENTRY):
        close_targets(d, app, app.window(TARGETS_TITLE))


def menu_escaped(d, app, escapes):
    """A menu opened and closed again, then a click on another control. A box whose text is refused
    as the menu bar takes the focus stops there, its refusal left to the case."""
    d.key("alt+v")
    wait_for(lambda: d.window_ids(REFUSED_ENTRY) or app.find_all("menu item", "Calendar..."), "the menu or a refusal")
    if d.window_ids(REFUSED_ENTRY):
        return
    d.key(*["Escape"] * escapes)
    click_elsewhere(d, app)


# Each door leaves the typed box; those that take the journal away bring it back after.
JOURNAL_DOORS = [
    ("Tab", lambda d, app: d.key("Tab")),
    ("Enter", lambda d, app: d.key("Return")),
    ("click another control", click_elsewhere),
    ("navigation button", lambda d, app: d.click(app.find("push button", "Calendar"))),
    ("menu command", lambda d, app: menu_command(d, app)),
    ("menu, Escape once, click", lambda d, app: menu_escaped(d, app, 1)),
    ("menu, Escape twice, click", lambda d, app: menu_escaped(d, app, 2)),
    ("another program and back, click", lambda d, app: (away_and_back(d, MAIN_TITLE), click_elsewhere(d, app))),
    ("profile switch", lambda d, app: (switch_profile(d, app, SECOND_PROFILE), switch_profile(d, app, "Ann"))),
]
# The note is a box of many lines: Tab and Enter type into it, they do not leave it.
NOTE_DOORS = [door for door in JOURNAL_DOORS if door[0] not in ("Tab", "Enter")]

# ---- invalid values: letters where a number belongs ----

INVALID_TEXT = "abc"
REFUSED_ENTRY = "Invalid Entry"
# The invalid values take the doors whose paths differ: a key (or another row), a navigation button,
# a menu command, the menu bar left open, another program. A click on another control leaves as
# the key does.
INVALID_DOORS = ("Tab", "another row (Down)", "navigation button", "menu command", "menu, Escape once, click",
                 "another program and back, click")


def no_refusal_shown(d):
    assert not d.window_ids(REFUSED_ENTRY), "a refusal shown for a value its rule corrects"


def wait_shown(find, value):
    """The control shows that number (a text that is no number is not it)."""
    def shown():
        try:
            return float(text_of(find())) == value
        except ValueError:
            return False
    wait_for(shown, f"{value} on screen")


def refused_old_value_back(d, app, stored, before, find):
    """Refused aloud, naming the text; the stored value stays, and is back on screen."""
    message = dismiss(d, app, REFUSED_ENTRY)
    assert INVALID_TEXT in message, message
    wait_for(lambda: stored() == before, f"{before} kept in the file")
    wait_shown(find, before)
    return "refused, old value back"


def corrected(d, app, stored, value, find, outcome):
    """Corrected by its rule, without a word: the corrected value stored and on screen."""
    wait_for(lambda: stored() == value, f"{value} stored")
    no_refusal_shown(d)
    wait_shown(find, value)
    return outcome


def measurement_invalid(d, app, stored, before, find):
    """Letters in a measurement are refused aloud; the door stops there: the journal stays, and no
    command's window opens."""
    outcome = refused_old_value_back(d, app, stored, before, lambda: app.find("text", "Waist:", timeout=5))
    d.sync()
    assert TARGETS_TITLE not in d.shown_titles(), "the command went on over a refused value"
    return outcome


def water_invalid(d, app, stored, before, find):
    """Water that is no number becomes 0."""
    return corrected(d, app, stored, 0.0, find, "0 stored")


# kind: how its box is found, where its value is stored, its doors, valid texts by case, what they
# become, and how an invalid text is met (a note takes any text)
JOURNAL_KINDS = [
    ("note", journal_note, ("notes", "Notes"), NOTE_DOORS, lambda k: f"note {k}", lambda k: f"note {k}", None),
    ("measurement", journal_waist, ("measurements", "Waist"), JOURNAL_DOORS, lambda k: str(30 + k), lambda k: 30.0 + k,
     measurement_invalid),
    ("water", journal_water, ("other_daily_data", "WaterConsumed"), JOURNAL_DOORS, lambda k: str(2 + k),
     lambda k: 2.0 + k, water_invalid),
]
JOURNAL_INVALID_OUTCOMES = ("refused, old value back", "0 stored")


def journal_case(d, app, kind, door, k):
    name, find, (table, column), _, text, stored, _ = kind
    box = find(d, app)
    type_over(d, app, box, text(k))
    door[1](d, app)
    wait_for(lambda: journal_value(app, table, column) == stored(k), f"{name}: {text(k)!r} stored by {door[0]}")
    return "stored"


def journal_invalid_case(d, app, kind, door):
    _, find, where, _, _, _, judge = kind
    if judge is None:
        return "-"
    stored = lambda: journal_value(app, *where)
    before = stored()
    box = find(d, app)
    type_over(d, app, box, INVALID_TEXT)
    door[1](d, app)
    return judge(d, app, stored, before, lambda: box if is_showing(box) else find(d, app))


def journey_leave_journal_boxes():
    """The journal's note, waist and water boxes: a value typed is stored exactly by every door that
    leaves it, and by the main window's close box at the end; letters in the waist are refused aloud
    with the stored value back, letters in the water become 0."""
    with Desktop() as d:
        app = start_on_profile(d, JOURNAL_ROWS)
        start_other_program(d)
        table = run_cases(d, app, [(kind, kind[3]) for kind in JOURNAL_KINDS], journal_case,
                          journal_invalid_case, INVALID_DOORS)
        # the main window's close box with a value typed and not yet left
        box = journal_water(d, app)
        type_over(d, app, box, "9")
        d.key("alt+F4")
        assert app.wait_exit(30) == 0
        assert journal_value(app, "other_daily_data", "WaterConsumed") == 9.0
        table.append(("water: close box (Alt+F4)", "stored", "-"))
        print_table("journal boxes", table)
        assert_table(table, JOURNAL_INVALID_OUTCOMES)
        assert app.error_log() == "", app.error_log()


# ---- journal grid cells: a meal's amount and an exercise's minutes ----

GRID_ROWS = JOURNAL_ROWS[3:] + [
    f"INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories) "
    f"VALUES (1, 1, '{JOURNAL_DAY}', 1, 2815, 1, 105), (1, 2, '{JOURNAL_DAY}', 2, 2815, 1, 105)",
    f"INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Calories) "
    f"VALUES (1, 1, '{JOURNAL_DAY}', 2, 30, 90), (1, 2, '{JOURNAL_DAY}', 2, 20, 60)",
]


def first_row_value(app, table, column):
    return app.query(f"SELECT {column} FROM {table} WHERE PersonID = 1 AND RecordID = 1")[0][0]


def grid_cell(d, app, grid_name, tab, caption):
    from journeys_locked_grid import cell_of
    show_journal(d, app)
    d.click(app.find("page tab", lambda name: name.strip() == tab))
    return cell_of(app.find("table", grid_name), 0, caption)


def type_into_cell(d, app, cell, text):
    d.click(cell)
    d.key("ctrl+a")
    d.type_text(text)


# Tab and Enter move to the next cell of the same row: the row, and the cell with it, is stored as the
# row is left, as the grids store every row.
CELL_DOORS = [("another row (Down)", lambda d, app: d.key("Down")),
              ("Tab, then another row", lambda d, app: d.key("Tab", "Down")),
              ("Enter, then another row", lambda d, app: d.key("Return", "Down"))] + [
    door for door in JOURNAL_DOORS if door[0] not in ("Tab", "Enter")]

# What letters typed into a cell become: servings that are no number are 1, minutes that are no
# number are the stored minutes again.
SERVINGS_RULE = (lambda before: 1.0, "1 stored")
MINUTES_RULE = (lambda before: before, "old value back")
CELL_INVALID_OUTCOMES = (SERVINGS_RULE[1], MINUTES_RULE[1])

CELL_KINDS = [
    ("journal meal amount", ("Meals", "Meals/Snacks", "Amount"), ("meals", "Amount"), lambda k: str(2 + k), lambda k: 2.0 + k,
     SERVINGS_RULE),
    ("journal exercise minutes", ("Exercises", "Exercises/Workouts", "Minutes"), ("activities", "Duration"),
     lambda k: str(40 + k), lambda k: 40.0 + k, MINUTES_RULE),
]


def shown_first_cell(app, grid_name, caption, window_cell):
    """The first row's cell of the grid of that name when it is on screen; else as window_cell finds it."""
    from journeys_locked_grid import cell_of
    grids = app.find_all("table", grid_name)
    return cell_of(grids[0], 0, caption) if grids else window_cell()


def invalid_cell_case(d, app, door, stored, rule, find):
    """Letters typed into the cell, left by the door: corrected by the cell's rule."""
    before = stored()
    type_into_cell(d, app, find(), INVALID_TEXT)
    door[1](d, app)
    value, outcome = rule
    return corrected(d, app, stored, value(before), find, outcome)


def cell_invalid_case(d, app, kind, door):
    _, (grid, tab, caption), (table, column), _, _, rule = kind
    return invalid_cell_case(d, app, door, lambda: first_row_value(app, table, column), rule,
                             lambda: shown_first_cell(app, grid, caption, lambda: grid_cell(d, app, grid, tab, caption)))


def cell_case(d, app, kind, door, k):
    name, (grid, tab, caption), (table, column), text, stored, _ = kind
    cell = grid_cell(d, app, grid, tab, caption)
    type_into_cell(d, app, cell, text(k))
    door[1](d, app)
    wait_for(lambda: first_row_value(app, table, column) == stored(k), f"{name}: {text(k)!r} stored by {door[0]}")
    return "stored"


def start_for_cells(d, rows):
    """The program on the profile and rows, rows rescaled without a question as a cell changes, and
    another program's window beside it."""
    from journeys_profile_in_use import program_settings
    d.prepare_data_file("tlg2x.dat", __import__("journeys_typed").PROFILE + rows)
    d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0",
                                 ConfirmMealsUpdates="1", ConfirmExerciseUpdates="1"))
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=30)
    start_other_program(d)
    return app


def journey_leave_journal_cells():
    """The journal's meal and exercise cells: a value typed is stored exactly by every door that
    leaves it; letters become 1 serving, or the stored minutes again."""
    with Desktop() as d:
        app = start_for_cells(d, GRID_ROWS)
        table = run_cases(d, app, [(kind, CELL_DOORS) for kind in CELL_KINDS], cell_case, cell_invalid_case,
                          INVALID_DOORS)
        print_table("journal cells", table)
        assert_table(table, CELL_INVALID_OUTCOMES)
