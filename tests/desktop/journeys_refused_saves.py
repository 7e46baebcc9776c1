"""A save the data file refuses is named and rolled back: another program holds a read of the file
(or removed what a row names), the door says so in a box and the error log gets its line, and the
program's state is what the files hold again. One start of the program per kind of window:
Program Options; Food Setup and Recipe Setup; the journal."""

import sqlite3

import pyatspi

from app import text_of
from desktop import Desktop, wait_for
from journeys_bad_input import dismiss
from journeys_catalogue_refusals import RECIPES_TITLE, start_set_up
from journeys_failed_writes import retype
from journeys_food_delete import FOODS_TITLE
from journeys_leave_options import OPTIONS_TITLE, open_options
from journeys_leave_windows import type_over
from journeys_planner_rows import date_box
from journeys_private_folder import IN_USE, hold_read
from journeys_profile_in_use import PROGRAM_KEY
from journeys_typed import start_on_profile

SAVE_ERROR = "Error Saving Data"


def refused(d, app, press, title=SAVE_ERROR):
    """press runs while another program holds a read of the data file: its box comes and says why,
    the error log gets a line, and the read ends once the box is answered. Gives the box's text."""
    lines = app.error_log().count("\n")
    reader = hold_read(app)
    try:
        press()
        message = dismiss(d, app, title)
        wait_for(lambda: app.error_log().count("\n") > lines, f"{title}: a line in the error log")
    finally:
        reader.rollback()
        reader.close()
    assert IN_USE in message, message
    assert "database is locked" in app.error_log().splitlines()[-1], app.error_log().splitlines()[-1]
    return message


def checked(box):
    return box.getState().contains(pyatspi.STATE_CHECKED)


def chart_1_gridlines(app, window):
    return app.find_all("check box", lambda name: name.strip() == "Show Gridlines", within=window)[0]


def weekly_amount(d, app, window):
    d.click(app.find("page tab", lambda name: name.strip() == "Rewards", within=window))
    return app.find("text", "Weekly, if I Lose:", within=window)


def stored_options(app):
    """What the files hold of the two options the case changes."""
    return (app.ini()["Software"][PROGRAM_KEY + "ShowGridlines1"],
            app.query("SELECT RewardType, RewardWeight FROM rewards WHERE PersonID = 1"))


def journey_refused_options_ok():
    """Program Options: chart 1's gridlines unticked and the weekly reward 2 made 3, OK while another
    program reads the file: "Error Saving Data", Cancel. Opened again once the read ended, the window
    shows what the files hold, and its OK stores nothing of what was cancelled."""
    with Desktop() as d:
        app = start_on_profile(d, ["UPDATE rewards SET RewardType = 3, RewardWeight = 2"])
        stored = stored_options(app)
        assert stored == ("-1", [(3, 2.0)]), stored
        window = open_options(d, app, "Charts 1")
        gridlines = chart_1_gridlines(app, window)
        d.click(gridlines)
        wait_for(lambda: not checked(gridlines), "the gridlines unticked")
        type_over(d, app, weekly_amount(d, app, window), "3")
        refused(d, app, lambda: d.click(app.find("push button", "OK", within=window)))
        d.click(app.find("push button", "Cancel", within=window))
        d.wait_window_gone(OPTIONS_TITLE)

        window = open_options(d, app, "Charts 1")
        assert checked(chart_1_gridlines(app, window)), "the options keep the gridlines the file refused"
        assert app.wait_text(weekly_amount(d, app, window), "2")
        d.click(app.find("push button", "OK", within=window))
        d.wait_window_gone(OPTIONS_TITLE)
        wait_for(lambda: app.ini()["Software"].get(PROGRAM_KEY + "ShowGridlines1") is not None, "the options stored")
        assert stored_options(app) == stored, f"an OK stored what was cancelled: {stored_options(app)}"


# Two foods of the user's own, the newer one an ingredient of Stew with the older; Pie holds the older.
RECIPES = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID, IsModified) VALUES "
    "(90001, 'Zz rye crisp', 3, '2 pieces', 80, 2, 0), (90002, 'Zz oat cake', 4, '1 cake', 120, 2, 0), "
    "(90010, 'Stew', 24, '1', NULL, 0, 0), (90020, 'Pie', 24, '1', NULL, 0, 0)",
    "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90001, 1), (90010, 90002, 1), "
    "(90020, 90001, 3)",
]


def recipe_names(app):
    return app.query("SELECT MealID, MealDesc FROM meals_list WHERE RecordTypeID = 0 ORDER BY MealID")


def food_delete_refused(d, app):
    """Food Setup's Delete, Yes to "Delete Food?", while another program reads: the box, and the food
    stays in the file and in the list."""
    app.menu("Settings", "Foods and Meals...")
    window = app.window(FOODS_TITLE)
    app.choose(app.find("combo box", "Pre-Loaded Foods", within=window), "My Foods")
    table = app.find("table", None, within=window)
    d.click(app.find_cell(table, "Zz oat cake"))

    def delete():
        d.click(app.find("push button", "Delete", within=window))
        app.answer("Warning: Delete Food?", "Yes")
    refused(d, app, delete)
    assert app.query("SELECT count(*) FROM meals_list WHERE MealID = 90002") == [(1,)]
    app.find_cell(table, "Zz oat cake")
    d.click(app.find("push button", "OK", within=window))
    d.wait_window_gone(FOODS_TITLE)
    assert app.query("SELECT MealID FROM recipe_detail WHERE RecipeID = 90010 ORDER BY MealID") == [(90001,), (90002,)]


def choose_recipe(d, app, window, key):
    """The recipe list dropped by its key, the entry above or below taken with Return."""
    d.click(app.find("filler", "Recipe", within=window))
    d.key("F4")
    d.key(key)
    d.key("Return")


def ingredients(app, window):
    rows = app.table_rows(app.find("table", "Ingredients/Foods Used", within=window))
    return [cell for row in rows for cell in row if cell.startswith("Zz")]


def recipe_window_follows_its_list(d, app):
    """Recipe Setup on Stew: its Copy refused while another program reads, then Pie chosen in the list:
    the window shows Pie. Then a name typed for Pie that the file refuses: choosing Stew keeps the
    window and the list on Pie, with the name as typed; once the read ends, choosing Stew stores the
    name and shows Stew."""
    app.menu("Settings", "Recipes...")
    window = app.window(RECIPES_TITLE)
    name = app.find("text", "Recipe Name:", within=window)
    app.wait_text(name, "Pie")
    choose_recipe(d, app, window, "Down")
    app.wait_text(name, "Stew")

    def copy():
        d.click(app.find("push button", "Copy", within=window))
        app.answer("Copy Selected Recipe?", "Yes")
    message = refused(d, app, copy)
    assert '"Copy of Stew" was not accepted' in message, message
    choose_recipe(d, app, window, "Up")
    app.wait_text(name, "Pie")
    wait_for(lambda: ingredients(app, window) == ["Zz rye crisp"], "Pie's ingredient")

    reader = hold_read(app)
    try:
        retype(d, app, name, "Apple pie")
        d.key("Tab")
        dismiss(d, app, SAVE_ERROR)
        choose_recipe(d, app, window, "Down")
        dismiss(d, app, SAVE_ERROR)
        d.sync()
        assert text_of(name) == "Apple pie", f"the name typed was dropped: {text_of(name)}"
    finally:
        reader.rollback()
        reader.close()
    choose_recipe(d, app, window, "Down")
    app.wait_text(name, "Stew")
    assert recipe_names(app) == [(90010, "Stew"), (90020, "Apple pie")], recipe_names(app)
    d.click(app.find("push button", "OK", within=window))
    d.wait_window_gone(RECIPES_TITLE)


def journey_refused_catalogue_saves():
    with Desktop() as d:
        app = start_set_up(d, RECIPES)
        food_delete_refused(d, app)
        recipe_window_follows_its_list(d, app)


NOTE = ["INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (1, 1, '2004-03-02', 'first')"]


def journey_refused_note_over_a_removed_profile():
    """The journal on a day with a note; another program (SQLite's own defaults: no relations kept)
    removes the profile, leaving the note behind; a note typed and left is refused by name, logged,
    and not written."""
    with Desktop() as d:
        app = start_on_profile(d, NOTE)
        d.click(app.find("push button", "Journal"))
        d.click(app.find("page tab", lambda name: name.strip().startswith("Notes")))
        box = wait_for(lambda: next((b for b in app.find_all("text") if text_of(b) == "first"), None), "the note's box")
        other = sqlite3.connect(app.data_file(), isolation_level=None)
        other.execute("DELETE FROM people WHERE PersonID = 1")
        other.close()
        lines = app.error_log().count("\n")
        retype(d, app, box, "first and more")
        d.click(date_box(app))
        message = dismiss(d, app, SAVE_ERROR)
        assert "it belongs to a profile that is no longer there" in message, message
        wait_for(lambda: app.error_log().count("\n") > lines, "a line in the error log")
        assert "Profile 1 is no longer in people" in app.error_log().splitlines()[-1], app.error_log()
        assert app.query("SELECT Notes FROM notes WHERE PersonID = 1") == [("first",)], \
            app.query("SELECT Notes FROM notes WHERE PersonID = 1")
