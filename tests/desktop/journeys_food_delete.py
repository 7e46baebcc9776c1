"""Deleting one of the user's own foods in Food Setup takes it out of the recipes that used it, so that
a food added next, which may take the free id, is never counted in them."""

from desktop import Desktop
from journeys_catalogue_refusals import start_set_up

FOODS_TITLE = "Food Setup"

# Two own foods, the newer one an ingredient of the recipe Stew with the older one.
STEW = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID, IsModified) VALUES "
    "(90001, 'Zz rye crisp', 3, '2 pieces', 80, 2, 0), (90002, 'Zz oat cake', 4, '1 cake', 120, 2, 0), "
    "(90010, 'Stew', 24, '1', NULL, 0, 0)",
    "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90001, 1), (90010, 90002, 1)",
]


def journey_food_delete_leaves_no_ingredient():
    with Desktop() as d:
        app = start_set_up(d, STEW)
        app.menu("Settings", "Foods and Meals...")
        window = app.window(FOODS_TITLE)
        app.choose(app.find("combo box", "Pre-Loaded Foods", within=window), "My Foods")
        table = app.find("table", None, within=window)
        d.click(app.find_cell(table, "Zz oat cake"))
        d.click(app.find("push button", "Delete", within=window))
        app.answer("Warning: Delete Food?", "Yes")
        d.click(app.find("push button", "OK", within=window))
        d.wait_window_gone(FOODS_TITLE)
        assert app.query("SELECT count(*) FROM meals_list WHERE MealID = 90002") == [(0,)]
        assert app.query("SELECT MealID FROM recipe_detail WHERE RecipeID = 90010") == [(90001,)], \
            app.query("SELECT MealID FROM recipe_detail WHERE RecipeID = 90010")
        # the recipe's serving, worked out again, holds the rye crisp alone
        serving = app.query("SELECT Calories FROM meals_list WHERE RecordTypeID = 3 AND Amount = '90010'")
        assert serving == [(80.0,)], serving
