"""Every search of the program folds case by Unicode, as the user reads letters: "éclair" finds
"Éclair, chocolate" and "crème" finds "CRÈME FRAÎCHE, full fat", in the food picker opened from the
journal and from a recipe and in Food Setup's name search. What each search must find is worked out
here from the data file with Python's own case folding, not with SQLite's."""

import unicodedata

from desktop import Desktop, DesktopError, wait_for
from journeys_catalogue_refusals import RECIPE_PICKER_TITLE, RECIPES_TITLE, start_set_up
from journeys_food_delete import FOODS_TITLE
from journeys_journal import PICKER_TITLE

FOODS = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID, IsModified) VALUES "
    "(90001, 'Éclair, chocolate', 3, '1 pastry', 262, 2, 0), "
    "(90002, 'CRÈME FRAÎCHE, full fat', 4, '2 tbsp', 104, 2, 0), "
    "(90010, 'Crème brûlée', 24, '4', NULL, 0, 0), "
    "(90011, 'Crème brûlée (1 Serv)', 24, '90010', 310, 3, 0)",
    "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90002, 2)",
]

# window x typed text; each search must find exactly what the folded descriptions hold. (A capital
# with an accent is not typed: xdotool gives it as a small letter; tests/catalogue types those.)
PICKER_TEXTS = ["éclair", "crème", "brûlée"]
SETUP_TEXTS = ["CHOCOLATE éclair", "fraîche FULL", "crème"]
RECIPE_PICKER_TEXTS = ["crème fraîche", "éclair"]


def folded(text):
    return unicodedata.normalize("NFC", text).casefold()


def expected(app, typed, kinds):
    """The descriptions of the foods of those kinds that hold every word typed, by Unicode folding."""
    words = folded(typed).split(" ")
    rows = app.query(f"SELECT MealDesc FROM meals_list WHERE RecordTypeID IN ({', '.join(map(str, kinds))})")
    return sorted(desc for (desc,) in rows if all(word in folded(desc) for word in words))


def found(table):
    """The descriptions the search grid shows."""
    t = table.queryTable()
    column = next(c for c in range(t.nColumns) if t.getColumnDescription(c).startswith("Food Description"))
    return sorted(t.getAccessibleAt(r, column).name for r in range(t.nRows))


def search(d, app, window, box, typed, kinds):
    find = app.find("text", box, within=window)
    d.click(find)
    app.type_exactly(find, typed)
    d.click(app.find("push button", "Search Now", within=window))
    want = expected(app, typed, kinds)
    assert want, f"the case has nothing to find: {typed}"
    table = app.find("table", None, within=window)
    try:
        wait_for(lambda: found(table) == want, f'what "{typed}" finds', 10)
    except DesktopError:
        raise AssertionError(f'{window.name}: "{typed}" finds {found(table)}, not {want}') from None


def searches_in(d, app, title, box, texts, kinds, button):
    """The window of that title, just opened: its name search for each text; then closed by button."""
    window = app.window(title)
    d.click(app.find("page tab", lambda name: name.strip() == "Find Food by Name Search", within=window))
    for typed in texts:
        search(d, app, window, box, typed, kinds)
    d.click(app.find("push button", button, within=window))
    d.wait_window_gone(title)


def journey_search_folds_case():
    with Desktop() as d:
        app = start_set_up(d, FOODS)
        picker_kinds = (1, 2, 3)

        d.click(app.find("push button", "Journal"))
        d.click(app.find("push button", "New"))
        searches_in(d, app, PICKER_TITLE, "Find:", PICKER_TEXTS, picker_kinds, "Close")

        # Food Setup lists foods only, never a recipe's serving
        app.menu("Settings", "Foods and Meals...")
        searches_in(d, app, FOODS_TITLE, "Name:", SETUP_TEXTS, (1, 2), "OK")

        app.menu("Settings", "Recipes...")
        recipes = app.window(RECIPES_TITLE)
        d.click(app.find("push button", "New", within=recipes,
                         description="Click here to add a new food for this recipe"))
        searches_in(d, app, RECIPE_PICKER_TITLE, "Find:", RECIPE_PICKER_TEXTS, picker_kinds, "Close")
        d.click(app.find("push button", "OK", within=recipes))
        d.wait_window_gone(RECIPES_TITLE)
