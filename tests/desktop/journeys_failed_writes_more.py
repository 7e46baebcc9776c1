"""The rest of the write paths a user reaches, refused by the data file (another program holding its
write lock): a food and an exercise of the user's own, the journal's water (typed, and counted with
its arrows in the journal and the quick journal) and a profile. Each is told "Error Saving Data" with
the reason, keeps what was typed, changes nothing in the file, and goes through once the lock is gone,
on the next leave of the control. One press of an arrow is told once."""

import pyatspi

from app import text_of
from desktop import Desktop, wait_for
from journeys_bad_input_more import choose_own_exercises
from journeys_catalogue_refusals import EXERCISES_TITLE
from journeys_failed_writes import OPTIONS_TITLE, Table, grid_case, retype, stored
from journeys_food_delete import FOODS_TITLE
from journeys_leave_more_cells import quick_journal
from journeys_leave_windows import journal_water
from journeys_planner_rows import date_box
from journeys_typed import QUICK_TITLE, start_on_profile

# Two foods and two exercises of the user's own (a row below the one typed into, for Down to leave
# it), the water of the day the journal opens on, and a second profile.
ROWS = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID, IsModified) VALUES "
    "(90001, 'Aa rye crisp', 3, '2 pieces', 80, 2, 0), (90002, 'Ab oat cake', 4, '1 cake', 120, 2, 0)",
    "INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
    "VALUES (9001, 'Aa home routine', 30, 150, 2), (9002, 'Ab stretches', 20, 60, 2)",
    "INSERT INTO other_daily_data (PersonID, RecordID, ThisDate, WaterConsumed) VALUES (1, 1, '2004-03-02', 3)",
    "INSERT INTO people (PersonID, PersonName, Goal, HeightFeet, HeightInches, BirthDate, GenderID) "
    "VALUES (2, 'Bo', 150, 5, 7, '1980-04-12', 2)",
]


def food_case(d, app, table):
    """A food's amount (its description's caption counts the foods shown), the row left with Down."""
    app.menu("Settings", "Foods and Meals...")
    window = app.window(FOODS_TITLE)
    app.choose(app.find("combo box", "Pre-Loaded Foods", within=window), "My Foods")
    grid = app.find("table", None, within=window)
    app.find_cell(grid, "Aa rye crisp")
    grid_case(d, app, table, "food", grid, "Amount", "3 pieces",
              "SELECT Amount FROM meals_list WHERE MealID = 90001", "3 pieces")
    d.click(app.find("push button", "OK", within=window))
    d.wait_window_gone(FOODS_TITLE)


def exercise_case(d, app, table):
    app.menu("Settings", "Exercises and Activities...")
    window = app.window(EXERCISES_TITLE)
    choose_own_exercises(d, app, window)
    grid = app.find("table", "Exercises", within=window)
    wait_for(lambda: grid.queryTable().nRows >= 2, "the grid to list the own exercises")
    grid_case(d, app, table, "exercise", grid, "Exercise Description", "Aa home workout",
              "SELECT ActivityDesc FROM activities_list WHERE ActivityID = 9001", "Aa home workout")
    d.click(app.find("push button", "OK", within=window))
    d.wait_window_gone(EXERCISES_TITLE)


def water_case(d, app, table):
    """A number typed into the water box and the box left for the date box (not the arrows)."""
    box = journal_water(d, app)

    def type_and_leave():
        retype(d, app, box, "5")
        d.click(date_box(app))

    def leave_again():
        d.click(box)
        d.click(date_box(app))
    table.run(d, app, "water", type_and_leave, lambda: text_of(box), leave_again,
              lambda: stored(app, "SELECT WaterConsumed FROM other_daily_data WHERE PersonID = 1"), "5", 5.0)


def arrow_point(app, box, up):
    """A point on the upper or lower arrow of the step bar standing just right of the water box."""
    near = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

    def beside(bar):
        b = bar.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return near.x + near.width <= b.x <= near.x + near.width + 30 and b.y < near.y + near.height
    bar = wait_for(lambda: next((b for b in app.find_all("scroll bar") if beside(b)), None), "the water's arrows")
    b = bar.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (b.x + b.width // 2, b.y + 3 if up else b.y + b.height - 4)


def water_arrow_cases(d, app, table, path, find_box, leave):
    """One press of each arrow of the water while the file is locked: one box for the press, the
    glasses counted kept on screen, stored on the next leave of the box."""
    sql = "SELECT WaterConsumed FROM other_daily_data WHERE PersonID = 1"
    for up in (True, False):
        box = find_box()
        count = int(stored(app, sql)) + (1 if up else -1)

        def leave_again():
            d.click(box)
            leave()
        table.run(d, app, f"{path} {'up' if up else 'down'}", lambda: d.click(arrow_point(app, box, up)),
                  lambda: text_of(box), leave_again, lambda: stored(app, sql), str(count), float(count))


def quick_water(d, app):
    window = quick_journal(d, app)
    d.click(app.find("page tab", lambda name: name.strip() == "Meals/Snacks", within=window))
    return app.find("text", "Water:", within=window)


def profile_case(d, app, table):
    """A profile's name in the options' profiles grid, the row left with Down."""
    app.menu("Settings", "Program Options...")
    window = app.window(OPTIONS_TITLE)
    grid = app.find("table", None, within=window)
    # a first click, just after the window opened, on the row the case then types into
    d.click(app.find_cell(grid, "Ann"))
    grid_case(d, app, table, "profile", grid, "User Name/Profile Description", "Ann Lee",
              "SELECT PersonName FROM people WHERE PersonID = 1", "Ann Lee")
    d.click(app.find("push button", "OK", within=window))
    d.wait_window_gone(OPTIONS_TITLE)


def journey_failed_writes_more():
    table = Table()
    with Desktop() as d:
        app = start_on_profile(d, ROWS)
        food_case(d, app, table)
        exercise_case(d, app, table)
        water_case(d, app, table)
        water_arrow_cases(d, app, table, "water arrow", lambda: journal_water(d, app),
                          lambda: d.click(date_box(app)))
        water_arrow_cases(d, app, table, "quick water arrow", lambda: quick_water(d, app), lambda: d.key("Tab"))
        d.key("alt+F4")
        d.wait_window_gone(QUICK_TITLE)
        profile_case(d, app, table)
        assert app.query("PRAGMA integrity_check") == [("ok",)]
    assert not table.failures, table.failures
