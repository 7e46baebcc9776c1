"""A data file from elsewhere whose recipes contain themselves: "Aa loop" holds the serving of
"Bb loop", which holds the serving of "Aa loop". The real program, one start per door (Recipe
Setup's OK with a new name typed, Food Setup's OK with nothing changed): the window closes within
the bound with one box naming both recipes, what was typed is stored, the serving rows of the
recipes in the cycle stay as they were, and the program still answers. A program that spins in
the recipe totals fails the wait instead of hanging the journey."""

from desktop import Desktop, DesktopError, wait_for
from journeys_catalogue_refusals import RECIPES_TITLE, start_set_up
from journeys_crash import click_now
from journeys_first_start import MAIN_TITLE
from journeys_leave_windows import type_over

FOODS_TITLE = "Food Setup"
BOX_TITLE = "Recipe Contains Itself"
# The recipe totals of this file take milliseconds; a cycle never ends. The bound is for a machine
# whose every core is busy.
BOUND = 60.0
LOOP_A, LOOP_B, SERVING_A, SERVING_B = 90010, 90020, 90011, 90021
CYCLE = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
    f"({LOOP_A}, 'Aa loop', 24, '1', NULL, 0), ({LOOP_B}, 'Bb loop', 24, '1', NULL, 0), "
    f"({SERVING_A}, 'Aa loop (1 Serv)', 24, '{LOOP_A}', 100, 3), "
    f"({SERVING_B}, 'Bb loop (1 Serv)', 24, '{LOOP_B}', 100, 3)",
    # each holds a pre-loaded food and the other's serving
    f"INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES ({LOOP_A}, 2815, 1), ({LOOP_A}, {SERVING_B}, 1), "
    f"({LOOP_B}, 2815, 1), ({LOOP_B}, {SERVING_A}, 1)",
]


def serving_rows(app):
    return app.query("SELECT MealID, MealDesc, Calories FROM meals_list WHERE RecordTypeID = 3 ORDER BY MealID")


def the_box_names_the_cycle(d, app, closing, first="Aa loop"):
    """The box within the bound (the window it closes may still show under it), answered."""
    try:
        wait_for(lambda: d.window_ids(BOX_TITLE), f'the box "{BOX_TITLE}" after {closing}', BOUND)
    except DesktopError as error:
        raise d.failure(error, f"{closing} did not end within {BOUND:.0f} s") from None
    box = app.window(BOX_TITLE)
    app.find("label", lambda text: text.startswith(f'The recipes "{first}" and "Bb loop" contain themselves'),
             within=box)
    app.answer(BOX_TITLE, "OK")
    d.wait_window_gone(BOX_TITLE)


def still_answers(d, app):
    """The program goes on: its Help menu opens and closes."""
    app.menu("Help")
    d.key("Escape")
    assert app.running()


def recipes_ok(d, app):
    before = serving_rows(app)
    app.menu("Settings", "Recipes...")
    window = app.window(RECIPES_TITLE)
    name = app.find("text", "Recipe Name:", within=window)
    app.wait_text(name, "Aa loop")
    type_over(d, app, name, "Aa loop again")
    # no wait for the click to be handled: a program spinning in the store answers nothing
    click_now(d, app.find("push button", "OK", within=window))
    the_box_names_the_cycle(d, app, "Recipe Setup's OK", first="Aa loop again")
    d.wait_window_gone(RECIPES_TITLE)
    assert app.query("SELECT MealDesc FROM meals_list WHERE MealID = ?", LOOP_A) == [("Aa loop again",)]
    # the servings stay as stored; the renamed recipe's serving keeps its stored name too
    assert serving_rows(app) == before, serving_rows(app)
    still_answers(d, app)


def foods_ok(d, app):
    before = serving_rows(app)
    app.menu("Settings", "Foods and Meals...")
    window = app.window(FOODS_TITLE)
    click_now(d, app.find("push button", "OK", within=window))
    the_box_names_the_cycle(d, app, "Food Setup's OK", first="Aa loop again")
    d.wait_window_gone(FOODS_TITLE)
    assert serving_rows(app) == before, serving_rows(app)
    still_answers(d, app)


def journey_recipe_cycles():
    with Desktop() as d:
        app = start_set_up(d, CYCLE)
        recipes_ok(d, app)
        # a start of its own for the next door, on the file as the first left it
        app.menu("File", "Exit")
        app.wait_exit()
        app = d.start_trimlog()
        app.window(MAIN_TITLE, timeout=30)
        foods_ok(d, app)
