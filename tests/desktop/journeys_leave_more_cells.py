"""More grid cells in the table of doors: the planner's meal and exercise cells. Each kind runs in
one start of the program; a case types a value into the first row's cell, leaves by its door and
judges by the data file."""

from functools import partial

from app import text_of
from desktop import Desktop, wait_for
from journeys_first_start import MAIN_TITLE
from journeys_catalogue_refusals import TARGETS_TITLE
from journeys_leave_windows import (CELL_DOORS, CELL_INVALID_OUTCOMES, GRID_ROWS, INVALID_DOORS, INVALID_TEXT,
                                    JOURNAL_DAY, MINUTES_RULE, OTHER_TITLE, REFUSED_ENTRY, SERVINGS_RULE,
                                    assert_table, away_and_back, dismiss, shown_first_cell, wait_shown, first_row_value, invalid_cell_case,
                                    print_table, run_cases, show_journal, start_for_cells, start_other_program)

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
    ("planner meal amount", ("Meals", "Planned Meals", "Srv"), ("meals", "Amount"), lambda k: 2.0 + k, SERVINGS_RULE),
    ("planner exercise minutes", ("Exercises", "Planned Exercises", "Minutes"), ("activities", "Duration"),
     lambda k: 40.0 + k, MINUTES_RULE),
]


def planner_invalid_case(d, app, kind, door):
    _, (grid, tab, caption), (table, column), _, rule = kind
    return invalid_cell_case(d, app, door, lambda: planned_value(app, table, column), rule,
                             lambda: shown_first_cell(app, grid, caption, lambda: planner_cell(d, app, grid, tab, caption)))


def planner_case(d, app, kind, door, k):
    name, (grid, tab, caption), (table, column), value, _ = kind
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
        table = run_cases(d, app, [(kind, PLANNER_DOORS)], planner_case, planner_invalid_case, INVALID_DOORS)
        print_table(kind[0], table)
        assert_table(table, CELL_INVALID_OUTCOMES)


def journey_leave_planner_meal_cells():
    """The planner's meal amount: a value typed is stored exactly by every door that leaves it;
    letters become 1 serving."""
    planner_journey(PLANNER_KINDS[0])


def journey_leave_planner_exercise_cells():
    """The planner's exercise minutes: a value typed is stored exactly by every door that leaves it;
    letters give the stored minutes back."""
    planner_journey(PLANNER_KINDS[1])


# ---- exercise setup cells (Settings > Exercises and Activities) on an exercise of the user's own ----

OWN_EXERCISE_ROW = ("INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
                    "VALUES (9001, 'A home routine', 30, 150, 2), (9002, 'B home routine', 20, 100, 2)")


def own_minutes_cell(d, app):
    """The exercise setup window opened on the user's own exercises (the only list it edits), and the
    own exercise's minutes cell."""
    from journeys_catalogue_refusals import EXERCISES_TITLE, OWN_EXERCISE
    app.menu("Settings", "Exercises and Activities...")
    window = app.window(EXERCISES_TITLE)
    chooser = app.find("text", "Exercise List:", within=window)
    for _ in range(3):
        if text_of(chooser) == "My Exercises":
            break
        d.click(chooser)
        d.key("alt+Down", "Down", "Return")
    assert text_of(chooser) == "My Exercises", text_of(chooser)
    app.find_cell(app.find("table", "Exercises", within=window), OWN_EXERCISE)
    return window, minutes_cell(app, window)


def minutes_cell(app, window):
    from journeys_locked_grid import cell_of
    return cell_of(app.find("table", "Exercises", within=window), 0, "# Minutes")


def press_ok(d, app, window):
    d.click(app.find("push button", "OK", within=window))


def setup_doors(title):
    """Each door leaves the typed cell of the setup window of that title; every case ends with the
    window closed."""
    return [
        ("another row (Down), then OK", lambda d, app, w: (d.key("Down"), press_ok(d, app, w))),
        ("Tab, then OK", lambda d, app, w: (d.key("Tab"), press_ok(d, app, w))),
        ("OK button", press_ok),
        ("close box (Alt+F4)", lambda d, app, w: d.key("alt+F4")),
        ("another program and back, then OK",
         lambda d, app, w: (away_and_back(d, title), press_ok(d, app, w))),
    ]


def click_other_then_ok(find_other, row):
    """A click on another control of the window stores the typed row at once, the window still open,
    or refuses it aloud there; a stored row is then closed by OK."""
    from journeys_leave_windows import REFUSED_ENTRY

    def door(d, app, window):
        before = row(app)
        d.click(find_other(app, window))
        wait_for(lambda: row(app) != before or d.window_ids(REFUSED_ENTRY),
                 "the row stored, or refused, by the click with the window open")
        if row(app) != before:
            press_ok(d, app, window)
    return door


def recalc_check_box(app, window):
    return app.find("check box", lambda name: "adjust the calories" in name, within=window)


SETUP_DOORS = setup_doors("Exercise Setup") + [
    ("a click on another control (stored at once), then OK",
     click_other_then_ok(recalc_check_box, lambda app: own_minutes(app)))]
SETUP_INVALID_OUTCOME = "refused, old value back"


def setup_refused(d, app, title, stored, before, find_cell):
    """Letters in a number cell of a setup window: refused aloud, the window kept open (whichever
    door, its OK and close box too) with the stored value back in the cell; its OK then closes it,
    the stored value unchanged."""
    message = dismiss(d, app, REFUSED_ENTRY)
    assert INVALID_TEXT in message, message
    d.sync()
    assert d.window_ids(title), "the window closed over a refused cell"
    window = app.window(title)
    wait_shown(lambda: find_cell(app, window), before)
    press_ok(d, app, window)
    d.wait_window_gone(title)
    assert stored() == before, stored()
    return SETUP_INVALID_OUTCOME


def setup_invalid_case(d, app, door, title, open_cell, find_cell, stored):
    """Letters typed into the setup window's number cell, left by the door."""
    stored = partial(stored, app)
    before = stored()
    window, cell = open_cell(d, app)
    d.click(cell)
    d.key("ctrl+a")
    d.type_text(INVALID_TEXT)
    door[1](d, app, window)
    return setup_refused(d, app, title, stored, before, find_cell)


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


def own_minutes(app):
    return app.query("SELECT Duration FROM activities_list WHERE ActivityID = 9001")[0][0]


def exercise_setup_invalid_case(d, app, kind, door):
    return setup_invalid_case(d, app, door, "Exercise Setup", own_minutes_cell, minutes_cell, own_minutes)


def journey_leave_exercise_setup_cells():
    """The exercise setup's minutes on an exercise of the user's own: stored exactly by every door that
    leaves it, the window's own buttons and close box included; letters are refused aloud."""
    from journeys_catalogue_refusals import start_set_up
    with Desktop() as d:
        app = start_set_up(d, [OWN_EXERCISE_ROW])
        start_other_program(d)
        table = run_cases(d, app, [(("exercise setup minutes",), SETUP_DOORS)], exercise_setup_case,
                          exercise_setup_invalid_case, [door[0] for door in SETUP_DOORS])
        print_table("exercise setup minutes", table)
        assert_table(table, (SETUP_INVALID_OUTCOME,))


# ---- food setup cells (Settings > Foods and Meals) on a food of the user's own ----

OWN_FOOD_ROWS = ("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, GIValue, RecordTypeID, IsModified) "
                 "VALUES (90001, 'Aa rye crisp', 3, '2 pieces', 80, 55, 2, 0), (90002, 'Ab oat cake', 4, '1 cake', 120, 60, 2, 0)")


def own_food_amount_cell(d, app):
    """Food Setup on "My Foods", and the amount cell of the first own food."""
    from journeys_food_delete import FOODS_TITLE
    from journeys_locked_grid import cell_of
    app.menu("Settings", "Foods and Meals...")
    window = app.window(FOODS_TITLE)
    app.choose(app.find("combo box", "Pre-Loaded Foods", within=window), "My Foods")
    grid = app.find("table", None, within=window)
    app.find_cell(grid, "Aa rye crisp")
    return window, cell_of(grid, 0, "Amount")


def own_food_gi_cell(d, app):
    """The glycaemic index of the first own food: the amount is a free text, this cell a number."""
    window, amount = own_food_amount_cell(d, app)
    return window, food_gi_cell(app, window)


def food_gi_cell(app, window):
    from journeys_locked_grid import cell_of
    return cell_of(app.find("table", None, within=window), 0, "GIValue")


def own_food_gi(app):
    return app.query("SELECT GIValue FROM meals_list WHERE MealID = 90001")[0][0]


def food_setup_invalid_case(d, app, kind, door):
    from journeys_food_delete import FOODS_TITLE
    return setup_invalid_case(d, app, door, FOODS_TITLE, own_food_gi_cell, food_gi_cell, own_food_gi)


def food_setup_case(d, app, kind, door, k):
    from journeys_food_delete import FOODS_TITLE
    amount = f"{3 + k} pieces"
    window, cell = own_food_amount_cell(d, app)
    d.click(cell)
    d.key("ctrl+a")
    d.type_text(amount)
    door[1](d, app, window)
    d.wait_window_gone(FOODS_TITLE)
    wait_for(lambda: app.query("SELECT Amount FROM meals_list WHERE MealID = 90001")[0][0] == amount,
             f"{amount!r} stored by {door[0]}")
    return "stored"


def journey_leave_food_setup_cells():
    """Food Setup's amount on a food of the user's own: stored exactly by every door that leaves it,
    the window's own OK button and close box included. The amount takes any text: letters in the
    same row's glycaemic index are refused aloud."""
    from journeys_catalogue_refusals import start_set_up
    from journeys_food_delete import FOODS_TITLE
    with Desktop() as d:
        app = start_set_up(d, [OWN_FOOD_ROWS])
        start_other_program(d)
        doors = setup_doors(FOODS_TITLE)
        table = run_cases(d, app, [(("food setup amount",), doors)], food_setup_case, food_setup_invalid_case,
                          [door[0] for door in doors])
        print_table("food setup amount (invalid: letters in the GI value)", table)
        assert_table(table, (SETUP_INVALID_OUTCOME,))


# ---- the quick journal's meal cells (the calendar's Quick Journal button) ----

def quick_journal(d, app, main_title=MAIN_TITLE):
    """The quick journal of the rows' day, opened from the calendar (of the main window titled
    main_title) when it is not open."""
    from journeys_typed import QUICK_TITLE, march_box
    from journeys_window_places import open_quick_journal
    if not d.window_ids(QUICK_TITLE):
        d.activate(main_title)
        d.click(app.find("push button", "Calendar"))
        d.click(march_box(app, 2))
        open_quick_journal(d, app)
    return app.window(QUICK_TITLE)


def quick_srv_cell(d, app):
    from journeys_locked_grid import cell_of
    window = quick_journal(d, app)
    return cell_of(app.find("table", "Meals", within=window), 0, "Srv")


def close_quick(d, app):
    from journeys_leave_calendar import close_window
    from journeys_typed import QUICK_TITLE
    close_window(d, app, QUICK_TITLE)


def quick_close_box(d, app):
    from journeys_typed import QUICK_TITLE
    d.activate(QUICK_TITLE)
    d.key("alt+F4")
    d.wait_window_gone(QUICK_TITLE)


def click_quick_totals(d, app):
    """A click on another control of the quick journal: its meal totals."""
    d.click(app.find("table", "Meal Totals", within=quick_journal(d, app)))


def quick_away_and_back(d, app):
    from journeys_typed import QUICK_TITLE
    d.activate(OTHER_TITLE)
    d.activate(QUICK_TITLE)
    click_quick_totals(d, app)


def quick_menu_command(d, app):
    """A command of the main window's menu, its window closed again: the quick journal stays open."""
    d.activate(MAIN_TITLE)
    app.menu("Settings", "Nutritional Targets...")
    d.click(app.find("push button", "Close", within=app.window(TARGETS_TITLE)))


QUICK_DOORS = [
    ("another row (Down)", lambda d, app: d.key("Down")),
    ("click another control", click_quick_totals),
    ("Close button", close_quick),
    ("close box (Alt+F4)", quick_close_box),
    ("another program and back, click", quick_away_and_back),
    ("main window's menu command", quick_menu_command),
    ("main window's Journal button", lambda d, app: d.click(app.find("push button", "Journal"))),
]


def quick_case(d, app, kind, door, k):
    cell = quick_srv_cell(d, app)
    d.click(cell)
    d.key("ctrl+a")
    d.type_text(f"{2 + k:g}")
    door[1](d, app)
    wait_for(lambda: first_row_value(app, "meals", "Amount") == 2.0 + k, f"{2 + k} servings stored by {door[0]}")
    return "stored"


def quick_invalid_case(d, app, kind, door):
    return invalid_cell_case(d, app, door, lambda: first_row_value(app, "meals", "Amount"), SERVINGS_RULE,
                             lambda: quick_srv_cell(d, app))


def journey_leave_quick_journal_cells():
    """The quick journal's meal servings: a value typed is stored exactly by every door that leaves it,
    the quick journal's own Close button and close box included; letters become 1 serving."""
    with Desktop() as d:
        app = start_for_cells(d, GRID_ROWS)
        table = run_cases(d, app, [(("quick journal meal servings",), QUICK_DOORS)], quick_case, quick_invalid_case,
                          [door[0] for door in QUICK_DOORS])
        print_table("quick journal meal servings", table)
        assert_table(table, (SERVINGS_RULE[1],))
