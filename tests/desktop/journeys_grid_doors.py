"""The grid's own doors through the real program: a row deleted far down the journal's and the
planner's meals grid leaves the user on the next row as far down the view; a journal row, and a
recipe copied, whose food another program removed are refused with the row named and why."""

import sqlite3
import time

from app import App
from desktop import Desktop, wait_for
from journeys_bad_input import dismiss
from journeys_first_start import MAIN_TITLE
from journeys_follow import calories_cell, calories_column, first_shown_row, food_names, is_showing, report_table
from journeys_locked_grid import cell_of
from journeys_profile_in_use import program_settings
from journeys_typed import PROFILE

DAY = "2004-03-02"
ERROR = "Error Saving Data"
RECIPES_TITLE = "Recipe Setup"

# Food001 to Food200 of the user's own, each eaten once on the day; Food001 to Food060 planned.
TWO_HUNDRED_FOODS = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
    + ", ".join(f"({90000 + i}, 'Food{i:03d}', 3, '1 cup', {100 + i}, 2)" for i in range(1, 201)),
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) VALUES "
    + ", ".join(f"(1, {i}, '{DAY}', 1, {90000 + i}, 1, {100 + i}, 0)" for i in range(1, 201)) + ", "
    + ", ".join(f"(1, {1000 + i}, '{DAY}', 1, {90000 + i}, 1, {100 + i}, 1)" for i in range(1, 61)),
]


def is_current(cell):
    import pyatspi
    return cell.getState().contains(pyatspi.STATE_ACTIVE)


def current_rows(table, names):
    """The foods of the shown rows that hold the grid's current cell."""
    t = table.queryTable()
    column = calories_column(t)
    shown = [r for r in range(len(names)) if is_showing(t.getAccessibleAt(r, column))]
    return [names[r] for r in shown if any(is_current(t.getAccessibleAt(r, c)) for c in range(t.nColumns))]


def on_screen(cell):
    import pyatspi
    box = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return is_showing(cell) and box.width > 0 and box.height > 0


def scroll_to(d, table, row):
    """The user turns the wheel until the row shows whole, and clicks its calories."""
    wheel = 4 if row < first_shown_row(table) else 5  # up or down
    for _ in range(80):
        if on_screen(calories_cell(table, row)):
            break
        d.click(table, button=wheel)
    d.click(calories_cell(table, row))
    wait_for(lambda: is_current(calories_cell(table, row)), "the row current")


def selector_of(table, row):
    """The row's selector, left of its first cell."""
    import pyatspi
    t = table.queryTable()
    first = next(c for c in range(t.nColumns)
                 if not t.getAccessibleAt(row, c).queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width == 0)
    box = t.getAccessibleAt(row, first).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    left = table.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x
    return (left + (box.x - left) // 2, box.y + box.height // 2)


def select_row(d, table, row):
    d.click(selector_of(table, row))
    wait_for(lambda: table.queryTable().isRowSelected(row), "the row selected")


def by_button(d, app, table, row):
    d.click(app.find("push button", "Delete", within=app.window(MAIN_TITLE),
                     description="Click here to delete the currently selected Meal(s)"))


def by_edit_menu(d, app, table, row):
    select_row(d, table, row)
    app.menu("Edit", "Delete Row(s)")


def by_pop_up(d, app, table, row):
    select_row(d, table, row)
    d.click(selector_of(table, row), button=3)
    # the pop-up is the hidden menu bar item's menu, out of the accessible tree: with a row selected
    # its items are Copy Row(s), Paste Row(s), Delete Row(s), ...
    d.key("Down", "Down", "Down", "Return")


def by_key(d, app, table, row):
    select_row(d, table, row)
    d.key("Delete")


def delete_case(d, app, window, name, door):
    """The name's row made current far down the grid and deleted by the door, Yes: the row goes,
    the next one is current and the view shows the same first row."""
    d.activate(MAIN_TITLE)
    d.click(app.find("push button", window))
    table = app.find("table", "Meals", within=app.window(MAIN_TITLE))
    wait_for(lambda: name in food_names(table), f"{name} listed")
    names = food_names(table)
    row = names.index(name)
    scroll_to(d, table, row)
    top = first_shown_row(table)
    door(d, app, table, row)
    app.answer("Delete Rows", "Yes")
    d.wait_window_gone("Delete Rows")
    wait_for(lambda: name not in food_names(table), f"{name} gone from the grid")
    after = names[row + 1]
    shown = first_shown_row(table)
    if door is not by_button:
        d.key("Right")  # from the row selector into the current row's first cell
    now = food_names(table)
    try:
        current = wait_for(lambda: current_rows(table, now), "a current cell shown", timeout=5)
    except Exception:
        current = []  # none on screen
    planned = int(window == "Planner")
    stored = app.query("SELECT count(*) FROM meals JOIN meals_list ON meals_list.MealID = meals.MealID "
                       "WHERE meals.IsPlanned = ? AND meals_list.MealDesc = ?", planned, name)[0][0]
    if current == [after] and shown == top and stored == 0:
        return "kept"
    return f"FAILED: current {current} (not {after}), first shown row {shown} (was {top}), {stored} stored"


def journey_grid_doors_delete_place():
    """The journal's 200 rows and the planner's 60: a row near the end deleted by the page's
    Delete, the Edit menu, the grid's pop-up menu and the Delete key (the last three on the row
    selected by its selector) in the journal and the page's Delete in the planner, one start: each
    time the next row is current and the view stays."""
    rows = []
    with Desktop() as d:
        d.prepare_data_file("tlg2x.dat", PROFILE + TWO_HUNDRED_FOODS)
        d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", ConfirmDeletes="-1"))
        app = d.start_trimlog()
        app.window(MAIN_TITLE, timeout=30)
        for window, name, door_name, door in (("Journal", "Food195", "Delete button", by_button),
                                              ("Journal", "Food190", "Edit menu", by_edit_menu),
                                              ("Journal", "Food185", "pop-up menu", by_pop_up),
                                              ("Journal", "Food180", "Delete key", by_key),
                                              ("Planner", "Food055", "Delete button", by_button)):
            started = time.monotonic()
            rows.append((window, name, door_name, delete_case(d, app, window, name, door),
                         f"{time.monotonic() - started:.0f} s"))
    report_table("The user's place when a row is deleted", rows, 3)


# Xfood eaten on the day and in the stew with a food of the shipped list.
XFOOD_AND_STEW = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
    "(90001, 'Xfood', 3, '1 cup', 100, 2), (90010, 'Stew', 24, '2', NULL, 0)",
    "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90001, 2), (90010, 2815, 1)",
    f"INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) VALUES "
    f"(1, 1, '{DAY}', 1, 90001, 1, 100, 0), (1, 2, '{DAY}', 1, 2815, 1, 105, 0)",
]


def remove_behind(app, sql):
    """Another program (foreign keys off, as sqlite3's own shell) removes a row of the data file."""
    db = sqlite3.connect(app.data_file(), timeout=30)
    try:
        db.execute(sql)
        db.commit()
    finally:
        db.close()


def told(d, app):
    """The refusal the program gives, dismissed; "" when none comes before the program is idle."""
    try:
        wait_for(lambda: d.window_ids(ERROR), "the refusal", timeout=15)
    except Exception:
        return ""
    return dismiss(d, app, ERROR)


def journey_grid_doors_removed_food():
    """Another program removes Xfood while the journal lists it: its amount typed over, Return, Yes
    to "Adjust Nutrients?", and the row left: the user is told the row and why and nothing is
    stored; Recipe Setup's Copy of the stew holding it: told the same, no copy stored."""
    with Desktop() as d:
        d.prepare_data_file("tlg2x.dat", PROFILE + XFOOD_AND_STEW)
        d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", ConfirmMealsUpdates="2"))
        app = d.start_trimlog()
        main = app.window(MAIN_TITLE, timeout=30)
        d.click(app.find("push button", "Journal"))
        table = app.find("table", "Meals", within=main)
        wait_for(lambda: "Xfood" in food_names(table), "Xfood listed")
        remove_behind(app, "DELETE FROM meals_list WHERE MealID = 90001")

        row = food_names(table).index("Xfood")
        d.click(cell_of(table, row, "Amount"))
        d.key("ctrl+a")
        d.type_text("3")
        d.key("Return")
        first = wait_for(lambda: next((t for t in ("Adjust Nutrients?", ERROR) if d.window_ids(t)), None),
                         "a box about the row")
        if first == "Adjust Nutrients?":
            app.answer(first, "Yes")
            d.wait_window_gone(first)
        amount = told(d, app)
        if not amount:
            # the row left: the other row of the day
            d.click(cell_of(table, 1 - row, "Amount"))
            amount = told(d, app)
        stored = app.query("SELECT Amount FROM meals WHERE PersonID = 1 AND RecordID = 1")
        failed = []
        if not ("Xfood" in amount and "its food is no longer in the food list" in amount) or stored != [(1.0,)]:
            failed.append(f"amount edit: told {amount!r}, stored {stored}")
        d.key("Escape", "Escape")  # the typed amount and the row's edit dropped

        app.menu("Settings", "Recipes...")
        window = app.window(RECIPES_TITLE)
        d.click(app.find("push button", "Copy", within=window))
        app.answer("Copy Selected Recipe?", "Yes")
        copy = told(d, app)
        copies = app.query("SELECT MealID FROM meals_list WHERE MealDesc = 'Copy of Stew'")
        if not ("Copy of Stew" in copy and "no longer in the food list" in copy) or copies:
            failed.append(f"recipe copy: told {copy!r}, copies stored {copies}")
        if not d.window_ids(RECIPES_TITLE):
            failed.append("recipe copy: the window did not stay, for another try")
        assert not failed, failed
