"""More grid cells in the table of doors: the planner's meal and exercise cells. Each kind runs in
one start of the program; a case types a value into the first row's cell, leaves by its door and
judges by the data file."""

from app import text_of
from desktop import Desktop, wait_for
from journeys_leave_windows import (CELL_DOORS, JOURNAL_DAY, away_and_back, print_table, run_cases, show_journal,
                                    start_for_cells, start_other_program)

PLANNED_ROWS = [
    f"INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) "
    f"VALUES (1, 1, '{JOURNAL_DAY}', 1, 2815, 1, 105, 1), (1, 2, '{JOURNAL_DAY}', 2, 2815, 1, 105, 1)",
    f"INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Calories, IsPlanned) "
    f"VALUES (1, 1, '{JOURNAL_DAY}', 2, 30, 90, 1), (1, 2, '{JOURNAL_DAY}', 2, 20, 60, 1)",
]


def show_planner(d, app):
    """The planner on the day of the planned rows."""
    show_journal(d, app, "Planner")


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


# The journal cells' doors; the profile switch is left to the journal's table (these rows have one profile).
PLANNER_DOORS = [door for door in CELL_DOORS if door[0] != "profile switch"]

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


def planner_journey(kind):
    with Desktop() as d:
        app = start_for_cells(d, PLANNED_ROWS)
        table = run_cases(d, app, [(kind, PLANNER_DOORS)], planner_case)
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
        table = run_cases(d, app, [(("exercise setup minutes",), SETUP_DOORS)], exercise_setup_case)
        print_table("exercise setup minutes", table)
        assert all(row[1] == "stored" for row in table), table
