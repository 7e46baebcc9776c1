"""More grid cells in the table of doors: the planner's meal and exercise cells. Each kind runs in
one start of the program; a case types a value into the first row's cell, leaves by its door and
judges by the data file."""

from app import text_of
from desktop import Desktop, wait_for
from journeys_first_start import MAIN_TITLE
from journeys_leave_windows import (JOURNAL_DAY, TARGETS_TITLE, away_and_back, close_targets, print_table,
                                    start_other_program, type_over)

PLANNED_ROWS = [
    f"INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) "
    f"VALUES (1, 1, '{JOURNAL_DAY}', 1, 2815, 1, 105, 1), (1, 2, '{JOURNAL_DAY}', 2, 2815, 1, 105, 1)",
    f"INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Calories, IsPlanned) "
    f"VALUES (1, 1, '{JOURNAL_DAY}', 2, 30, 90, 1), (1, 2, '{JOURNAL_DAY}', 2, 20, 60, 1)",
]


def show_planner(d, app):
    """The planner on the day of the planned rows."""
    from journeys_planner_rows import date_box
    d.click(app.find("push button", "Planner"))
    box = date_box(app)
    if text_of(box) != "3/2/2004":
        type_over(d, app, box, "3/2/2004")
        d.key("Tab")


def click_elsewhere(d, app):
    """A click on another control of the planner: its date box."""
    from journeys_planner_rows import date_box
    d.click(date_box(app))


def planned_value(app, table, column):
    return app.query(f"SELECT {column} FROM {table} WHERE PersonID = 1 AND RecordID = 1 AND IsPlanned = 1")[0][0]


def planner_cell(d, app, grid_name, tab, caption):
    from journeys_locked_grid import cell_of
    show_planner(d, app)
    d.click(app.find("page tab", lambda name: name.strip() == tab))
    grid = app.find("table", grid_name)
    table = grid.queryTable()
    captions = [table.getColumnDescription(c) for c in range(table.nColumns)]
    assert caption in captions, captions
    return cell_of(grid, 0, caption)


# Each door leaves the typed cell; those that take the planner away bring it back with the next case.
PLANNER_DOORS = [
    ("another row (Down)", lambda d, app: d.key("Down")),
    ("Tab, then another row", lambda d, app: d.key("Tab", "Down")),
    ("click another control", click_elsewhere),
    ("navigation button", lambda d, app: d.click(app.find("push button", "Calendar"))),
    ("menu command", lambda d, app: (app.menu("Settings", "Nutritional Targets..."),
                                     close_targets(d, app, app.window(TARGETS_TITLE)))),
    ("menu, Escape once, click", lambda d, app: (d.key("alt+v", "Escape"), click_elsewhere(d, app))),
    ("menu, Escape twice, click", lambda d, app: (d.key("alt+v", "Escape", "Escape"), click_elsewhere(d, app))),
    ("another program and back, click", lambda d, app: (away_and_back(d, MAIN_TITLE), click_elsewhere(d, app))),
]

PLANNER_KINDS = [
    ("planner meal amount", ("Meals", "Planned Meals", "Srv"), ("meals", "Amount"), lambda k: 2.0 + k),
    ("planner exercise minutes", ("Exercises", "Planned Exercises", "Minutes"), ("activities", "Duration"),
     lambda k: 40.0 + k),
]


def planner_case(d, app, kind, door, k):
    name, (grid, tab, caption), (table, column), value = kind
    cell = planner_cell(d, app, grid, tab, caption)
    d.click(cell)
    d.key("ctrl+a")
    d.type_text(f"{value(k):g}")
    door[1](d, app)
    wait_for(lambda: planned_value(app, table, column) == value(k), f"{name}: {value(k):g} stored by {door[0]}")
    return "stored"


def recover(d, app):
    d.key("Escape", "Escape")
    d.activate(MAIN_TITLE)


def run_kind(d, app, kind, doors, case):
    """One kind by each of its doors; a case that loses its value is recorded and the next goes on."""
    table = []
    for k, door in enumerate(doors):
        try:
            table.append((f"{kind[0]}: {door[0]}", case(d, app, kind, door, k), "-"))
        except AssertionError as error:
            table.append((f"{kind[0]}: {door[0]}", "LOST", str(error)[:60]))
            recover(d, app)
        print(table[-1], flush=True)
    return table


def start_planner(d):
    from journeys_profile_in_use import program_settings
    d.prepare_data_file("tlg2x.dat", __import__("journeys_typed").PROFILE + PLANNED_ROWS)
    d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0",
                                 ConfirmMealsUpdates="1", ConfirmExerciseUpdates="1"))
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=30)
    start_other_program(d)
    return app


def planner_journey(kind):
    with Desktop() as d:
        app = start_planner(d)
        table = run_kind(d, app, kind, PLANNER_DOORS, planner_case)
        print_table(kind[0], table)
        assert all(row[1] == "stored" for row in table), table


def journey_leave_planner_meal_cells():
    """The planner's meal amount: a value typed is stored exactly by every door that leaves it."""
    planner_journey(PLANNER_KINDS[0])


def journey_leave_planner_exercise_cells():
    """The planner's exercise minutes: a value typed is stored exactly by every door that leaves it."""
    planner_journey(PLANNER_KINDS[1])


# ---- exercise setup cells (Settings > Exercises and Activities) on an exercise of the user's own ----

OWN_EXERCISE_ROW = ("INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
                    "VALUES (9001, 'A home routine', 30, 150, 2), (9002, 'B home routine', 20, 100, 2)")


def own_minutes_cell(d, app):
    """The exercise setup window opened on the user's own exercises (the only list it edits), and the
    own exercise's minutes cell."""
    from journeys_catalogue_refusals import EXERCISES_TITLE, OWN_EXERCISE
    from journeys_locked_grid import cell_of
    app.menu("Settings", "Exercises and Activities...")
    window = app.window(EXERCISES_TITLE)
    chooser = app.find("text", "", within=window)
    for _ in range(3):
        if text_of(chooser) == "My Exercises":
            break
        d.click(chooser)
        d.key("alt+Down", "Down", "Return")
    assert text_of(chooser) == "My Exercises", text_of(chooser)
    grid = app.find("table", "Exercise List:", within=window)
    app.find_cell(grid, OWN_EXERCISE)
    return window, cell_of(grid, 0, "# Minutes")


def press_ok(d, app, window):
    d.click(app.find("push button", "OK", within=window))


# Each door leaves the typed cell; every case ends with the window closed.
SETUP_DOORS = [
    ("another row (Down), then OK", lambda d, app, w: (d.key("Down"), press_ok(d, app, w))),
    ("Tab, then OK", lambda d, app, w: (d.key("Tab"), press_ok(d, app, w))),
    ("OK button", press_ok),
    ("close box (Alt+F4)", lambda d, app, w: d.key("alt+F4")),
    ("another program and back, then OK",
     lambda d, app, w: (away_and_back(d, "Exercise Setup"), press_ok(d, app, w))),
]


def exercise_setup_case(d, app, kind, door, k):
    minutes = 41 + k
    window, cell = own_minutes_cell(d, app)
    d.click(cell)
    d.key("ctrl+a")
    d.type_text(str(minutes))
    door[1](d, app, window)
    d.wait_window_gone("Exercise Setup")
    wait_for(lambda: app.query("SELECT Duration FROM activities_list WHERE ActivityID = 9001")[0][0] == minutes,
             f"{minutes} minutes stored by {door[0]}")
    return "stored"


def journey_leave_exercise_setup_cells():
    """The exercise setup's minutes on an exercise of the user's own: stored exactly by every door that
    leaves it, the window's own buttons and close box included."""
    from journeys_catalogue_refusals import start_set_up
    with Desktop() as d:
        app = start_set_up(d, [OWN_EXERCISE_ROW])
        start_other_program(d)
        table = run_kind(d, app, ("exercise setup minutes",), SETUP_DOORS, exercise_setup_case)
        print_table("exercise setup minutes", table)
        assert all(row[1] == "stored" for row in table), table
