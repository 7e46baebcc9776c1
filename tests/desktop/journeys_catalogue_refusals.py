"""The catalogue's windows refuse what would lose or corrupt data, and say so."""

import datetime

from app import has_focus
from desktop import Desktop, wait_for
from journeys_first_start import MAIN_TITLE, fill_box
from journeys_journal import PICKER_TITLE

EXERCISES_TITLE = "Exercise Setup"
TARGETS_TITLE = "Daily Nutritional Targets"
TARGET_DIALOG_TITLE = "Create a New Set of Nutrition Targets"
RECIPES_TITLE = "Recipe Setup"
RECIPE_PICKER_TITLE = "Add a Food to this Recipe"
OWN_EXERCISE = "A home routine"


def set_up_profile_sql(person_id=1, name="Dana Example"):
    """A profile whose set-up is done (a goal and a first weight), so no wizard is offered."""
    return [f"INSERT OR REPLACE INTO people (PersonID, PersonName, Goal, HeightFeet, HeightInches, BirthDate, GenderID) "
            f"VALUES ({person_id}, '{name}', 150, 5, 7, '1980-04-12', 2)",
            f"INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) "
            f"VALUES ({person_id}, '{datetime.date.today().isoformat()}', 182.5)"]


def program_setting(name):
    """A value's key in trimlog.ini's Software group, where the program keeps its settings."""
    return "Norvale%20Software\\Trimlog\\2.0\\" + name


def start_set_up(d, sql=(), ini=None):
    """The program on the shipped file with a set-up profile 1 and the tutorial selector turned off;
    ini: more of the program's settings by name."""
    d.prepare_data_file("tlg2x.dat", set_up_profile_sql() + list(sql))
    settings = {"ShowTutorial": "0", **(ini or {})}
    d.write_ini({"Software": {program_setting(name): value for name, value in settings.items()}})
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=30)
    return app


def row_selector_of(cell):
    """A point on the row selector left of a grid's first shown cell."""
    import pyatspi
    box = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x - 6, box.y + box.height // 2


def refuse_preloaded_exercises_in_a_selection(d, app):
    """An own exercise clicked, the two pre-loaded ones below it dragged into the selection, Delete: refused."""
    listed = app.query("SELECT ActivityID, ActivityDesc, RecordTypeID FROM activities_list WHERE RecordTypeID <> 0 "
                       "ORDER BY ActivityDesc LIMIT 3")
    assert listed[0][1] == OWN_EXERCISE and [kind for *_, kind in listed[1:]] == [1, 1], listed
    app.menu("Settings", "Exercises and Activities...")
    window = app.window(EXERCISES_TITLE)
    table = app.find("table", None, within=window)
    cells = [app.find_cell(table, description) for _, description, _ in listed]
    d.click(cells[0])
    d.drag(row_selector_of(cells[0]), row_selector_of(cells[2]))
    d.click(app.find("push button", "Delete", within=window))
    # the old code asked whether to delete them all; a user says Yes
    title = wait_for(lambda: next((t for t in ("Unable to Delete Exercise", "Warning: Delete Exercise?")
                                   if d.window_ids(t)), None), "a box about the deletion")
    if title != "Unable to Delete Exercise":
        app.answer(title, "Yes")
    else:
        app.find("label", "The Pre-Loaded exercises cannot be deleted.", within=app.window(title))
        app.answer(title, "OK")
    d.wait_window_gone(title)
    kept = app.query("SELECT count(*) FROM activities_list WHERE ActivityID IN (?, ?, ?)", *[r[0] for r in listed])
    assert kept == [(3,)], f"deleted from the list: {listed}"
    assert app.query("SELECT count(*) FROM activities WHERE PersonID = 2") == [(1,)], "profile 2's journal row went"
    d.click(app.find("push button", "OK", within=window))
    d.wait_window_gone(EXERCISES_TITLE)


def failed_target_set_write_keeps_the_dialog(d, app):
    """With every id a new set could take in use, OK says why before anything is written and keeps
    what was typed."""
    app.menu("Settings", "Nutritional Targets...")
    window = app.window(TARGETS_TITLE)
    d.click(app.find("push button", "New", within=window))
    dialog = app.window(TARGET_DIALOG_TITLE)
    box = fill_box(d, app, "Description:", "Summer", dialog)
    d.click(app.find("push button", "OK", within=dialog))
    box_window = app.window("Too Many Target Sets")
    app.find("label", lambda text: "up to 255 only" in text, within=box_window)
    app.answer("Too Many Target Sets", "OK")
    d.wait_window_gone("Too Many Target Sets")
    assert d.window_ids(TARGET_DIALOG_TITLE), "the dialog closed"
    assert app.wait_text(box, "Summer")
    d.click(app.find("push button", "Cancel", within=dialog))
    d.wait_window_gone(TARGET_DIALOG_TITLE)
    assert app.query("SELECT count(*) FROM nutrition_targets WHERE TargetDesc = 'Summer'") == [(0,)]
    d.click(app.find("push button", "Close", within=window))
    d.wait_window_gone(TARGETS_TITLE)


def journey_exercise_and_target_refusals():
    with Desktop() as d:
        app = start_set_up(d, [
            f"INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
            f"VALUES (9001, '{OWN_EXERCISE}', 30, 150, 2)",
            "INSERT INTO people (PersonID, PersonName) VALUES (2, 'Bo')",
            # profile 2 did the first pre-loaded exercise after the own one
            "INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Calories) "
            "SELECT 2, 1, '2024-05-04', ActivityID, 30, 100 FROM activities_list WHERE RecordTypeID = 1 "
            "ORDER BY ActivityDesc LIMIT 1",
            "INSERT OR IGNORE INTO nutrition_targets (TargetID, TargetDesc, TargetType) VALUES "
            "(1, 'Reference', 0), (2, 'Two', 1), (3, 'Three', 1), (4, 'Four', 1), (5, 'Five', 1), (6, 'Six', 1), "
            "(7, 'Seven', 1), (8, 'Eight', 1), (9, 'Nine', 1), (255, 'Last', 1)",
        ])
        refuse_preloaded_exercises_in_a_selection(d, app)
        failed_target_set_write_keeps_the_dialog(d, app)


def refuse_the_recipes_own_serving(d, app):
    app.menu("Settings", "Recipes...")
    window = app.window(RECIPES_TITLE)
    # the only recipe is shown
    app.wait_text(app.find("text", "Recipe Name:", within=window), "Stew")
    d.click(app.find("push button", "New", within=window, description="Click here to add a new food for this recipe"))
    picker = app.window(RECIPE_PICKER_TITLE)
    d.click(app.find("page tab", lambda name: name.strip() == "Find Food by Name Search", within=picker))
    fill_box(d, app, "Find:", "stew (1", picker)
    d.click(app.find("push button", "Search Now", within=picker))
    d.click(app.find_cell(app.find("table", None, within=picker), "Stew (1 Serv)"))
    d.click(app.find("push button", lambda name: "add this item to your Recipe" in name, within=picker))
    # the old code took it: no box, and the picker closed with the serving in the recipe
    box = app.window("Recipe Cannot Contain Itself")
    app.find("label", lambda text: text.startswith('The food: "Stew (1 Serv)" is a serving'), within=box)
    app.answer("Recipe Cannot Contain Itself", "OK")
    d.wait_window_gone("Recipe Cannot Contain Itself")
    assert app.query("SELECT MealID FROM recipe_detail WHERE RecipeID = 90010 ORDER BY MealID") == [(90001,)]
    d.click(app.find("push button", "Close", within=picker))
    d.wait_window_gone(RECIPE_PICKER_TITLE)
    d.click(app.find("push button", "OK", within=window))
    d.wait_window_gone(RECIPES_TITLE)


def picker_stays_open_after_a_refused_date(d, app):
    d.click(app.find("push button", "Journal"))
    d.click(app.find("push button", "New"))
    picker = app.window(PICKER_TITLE)
    d.click(app.find("page tab", lambda name: name.strip() == "Find Food by Name Search", within=picker))
    fill_box(d, app, "Find:", "banana", picker)
    d.click(app.find("push button", "Search Now", within=picker))
    d.click(app.find_cell(app.find("table", None, within=picker), "Banana, raw"))
    date_box = fill_box(d, app, "Date:", "31 Feb 2024", picker)
    d.click(app.find("push button", "Add + Close", within=picker))
    app.answer("Invalid Date", "OK")
    d.wait_window_gone("Invalid Date")
    # the picker is there to correct the date, with the date box in focus
    wait_for(lambda: d.window_ids(PICKER_TITLE) and has_focus(date_box), "the picker's date box to have the focus")
    assert app.query("SELECT count(*) FROM meals WHERE PersonID = 1") == [(0,)]
    today = datetime.date.today()
    fill_box(d, app, "Date:", f"{today.month}/{today.day}/{today.year}", picker)
    d.click(app.find("push button", "Add + Close", within=picker))
    d.wait_window_gone(PICKER_TITLE)
    rows = app.query("SELECT ThisDate, MealDesc FROM meals JOIN meals_list USING (MealID) WHERE PersonID = 1")
    assert rows == [(today.isoformat(), "Banana, raw")], rows


def journey_recipe_and_picker_refusals():
    with Desktop() as d:
        app = start_set_up(d, [
            "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Fat, RecordTypeID) VALUES "
            "(90001, 'Zz beef cubes', 7, '100 g', 250, 15, 2), (90010, 'Stew', 24, '2', NULL, NULL, 0), "
            "(90011, 'Stew (1 Serv)', 24, '90010', 125, 7.5, 3)",
            "UPDATE meals_list SET CalFromFat = 135, CalFromCarb = 0, CalFromProtein = 115 WHERE MealID = 90001",
            "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90001, 1)",
        ])
        refuse_the_recipes_own_serving(d, app)
        picker_stays_open_after_a_refused_date(d, app)
