"""Every way of leaving a box stores what was typed or refuses it aloud: one table of doors per kind
of control, each kind in one start of the program. A case types a valid value or an invalid one,
leaves by its door and judges by the data file and the screen."""

from app import has_focus, text_of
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


def run_cases(d, app, kinds, case):
    """Every kind by each of its doors; a case that loses its value is recorded and the next goes on,
    so that one run gives the whole table."""
    table = []
    for kind, doors in kinds:
        for k, door in enumerate(doors):
            try:
                table.append((f"{kind[0]}: {door[0]}", case(d, app, kind, door, k), "-"))
            except AssertionError as error:
                table.append((f"{kind[0]}: {door[0]}", "LOST", str(error)[:60]))
                recover(d, app)
            print(table[-1], flush=True)
    return table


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


# Each door leaves the typed box; those that take the journal away bring it back after.
JOURNAL_DOORS = [
    ("Tab", lambda d, app: d.key("Tab")),
    ("Enter", lambda d, app: d.key("Return")),
    ("click another control", click_elsewhere),
    ("navigation button", lambda d, app: d.click(app.find("push button", "Calendar"))),
    ("menu command", lambda d, app: (app.menu("Settings", "Nutritional Targets..."),
                                     close_targets(d, app, app.window(TARGETS_TITLE)))),
    ("menu, Escape once, click", lambda d, app: (d.key("alt+v", "Escape"), click_elsewhere(d, app))),
    ("menu, Escape twice, click", lambda d, app: (d.key("alt+v", "Escape", "Escape"), click_elsewhere(d, app))),
    ("another program and back, click", lambda d, app: (away_and_back(d, MAIN_TITLE), click_elsewhere(d, app))),
    ("profile switch", lambda d, app: (switch_profile(d, app, SECOND_PROFILE), switch_profile(d, app, "Ann"))),
]
# The note is a box of many lines: Tab and Enter type into it, they do not leave it.
NOTE_DOORS = [door for door in JOURNAL_DOORS if door[0] not in ("Tab", "Enter")]

# kind: how its box is found, where its value is stored, valid texts by case, and what an invalid text becomes
JOURNAL_KINDS = [
    ("note", journal_note, ("notes", "Notes"), NOTE_DOORS, lambda k: f"note {k}", lambda k: f"note {k}"),
    ("measurement", journal_waist, ("measurements", "Waist"), JOURNAL_DOORS, lambda k: str(30 + k), lambda k: 30.0 + k),
    ("water", journal_water, ("other_daily_data", "WaterConsumed"), JOURNAL_DOORS, lambda k: str(2 + k), lambda k: 2.0 + k),
]


def journal_case(d, app, kind, door, k):
    name, find, (table, column), _, text, stored = kind
    box = find(d, app)
    type_over(d, app, box, text(k))
    door[1](d, app)
    wait_for(lambda: journal_value(app, table, column) == stored(k), f"{name}: {text(k)!r} stored by {door[0]}")
    return "stored"


def journey_leave_journal_boxes():
    """The journal's note, waist and water boxes: a value typed is stored exactly by every door that
    leaves it, and by the main window's close box at the end."""
    with Desktop() as d:
        app = start_on_profile(d, JOURNAL_ROWS)
        start_other_program(d)
        table = run_cases(d, app, [(kind, kind[3]) for kind in JOURNAL_KINDS], journal_case)
        # the main window's close box with a value typed and not yet left
        box = journal_water(d, app)
        type_over(d, app, box, "9")
        d.key("alt+F4")
        assert app.wait_exit(30) == 0
        assert journal_value(app, "other_daily_data", "WaterConsumed") == 9.0
        table.append(("water: close box (Alt+F4)", "stored", "-"))
        print_table("journal boxes", table)
        assert all(row[1] == "stored" for row in table), table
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

CELL_KINDS = [
    ("journal meal amount", ("Meals", "Meals/Snacks", "Amount"), ("meals", "Amount"), lambda k: str(2 + k), lambda k: 2.0 + k),
    ("journal exercise minutes", ("Exercises", "Exercises/Workouts", "Minutes"), ("activities", "Duration"),
     lambda k: str(40 + k), lambda k: 40.0 + k),
]


def cell_case(d, app, kind, door, k):
    name, (grid, tab, caption), (table, column), text, stored = kind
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
    leaves it."""
    with Desktop() as d:
        app = start_for_cells(d, GRID_ROWS)
        table = run_cases(d, app, [(kind, CELL_DOORS) for kind in CELL_KINDS], cell_case)
        print_table("journal cells", table)
        assert all(row[1] == "stored" for row in table), table
