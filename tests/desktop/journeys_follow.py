"""Every open window follows a change made in another: a recipe deleted in Settings > Recipes leaves
no row of it in the journal, the quick journal or the calendar's day figure, and the rows left can
be edited; Log Off leaves no profile's journal on screen."""

from app import App, text_of
from desktop import Desktop, wait_for
from journeys_first_start import MAIN_TITLE
from journeys_journal import number_in
from journeys_locked_grid import cell_of
from journeys_profile_in_use import log_off, log_on, program_settings, start_logged_on
from journeys_typed import PROFILE, QUICK_TITLE

RECIPES_TITLE = "Recipe Setup"
QUICK_BUTTON = "Click here to open your Quick Journal for this day"
DAY = "2004-03-02"

# Xfood (100 kcal) and two recipes of it with their serving rows: the soup 200 kcal a serving, the
# stew 100. On the day: 1.5 soup (300), one Xfood (100) and 2 stew (200).
SOUP_AND_STEW = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
    "(90001, 'Xfood', 3, '1 cup', 100, 2), (90010, 'Aa soup', 24, '2', NULL, 0), "
    "(90011, 'Bb stew', 24, '3', NULL, 0), (9467, 'Aa soup (1 Serv)', 24, '90010', 200, 3), "
    "(9468, 'Bb stew (1 Serv)', 24, '90011', 100, 3)",
    "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90001, 4), (90011, 90001, 3)",
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) VALUES "
    f"(1, 1, '{DAY}', 1, 9467, 1.5, 300, 0), (1, 2, '{DAY}', 1, 90001, 1, 100, 0), "
    f"(1, 3, '{DAY}', 2, 9468, 2, 200, 0)",
]


def stored_meals(app):
    return app.query("SELECT MealID, Amount, Calories FROM meals WHERE PersonID = 1 AND ThisDate = ? "
                     "ORDER BY RecordID", DAY)


def stored_calories(app):
    return sum(row[2] for row in stored_meals(app))


def food_names(table):
    """The descriptions the meals grid shows, row by row (its food column)."""
    t = table.queryTable()
    column = next(c for c in range(t.nColumns) if t.getColumnDescription(c) == "Food Description")
    return [t.getAccessibleAt(r, column).name for r in range(t.nRows)]


def first_total(app, within):
    """The meal totals row's calories (its column Total1), as a number."""
    table = app.find("table", "Meal Totals", within=within)
    if not App.table_rows(table):
        return None
    text = cell_of(table, 0, "Total1").name.replace(",", "")
    return float(text) if text else None


def wait_rows(app, within, names):
    """The window's meals grid shows exactly the foods named, and its totals the day's calories as
    the file holds them."""
    table = app.find("table", "Meals", within=within)
    wait_for(lambda: food_names(table) == names, f"the meals grid showing {names}, not {food_names(table)}")
    wait_for(lambda: first_total(app, within) == stored_calories(app),
             f"the totals showing {stored_calories(app)}, not {first_total(app, within)}")


def delete_first_recipe(d, app):
    """Settings > Recipes: the first recipe by name deleted, Yes, OK."""
    app.menu("Settings", "Recipes...")
    window = app.window(RECIPES_TITLE)
    d.click(app.find("push button", "Delete", within=window,
                     description="Click here to delete the currently selected recipe(s)"))
    app.answer("Warning: Delete Recipe?", "Yes")
    d.wait_window_gone("Warning: Delete Recipe?")
    d.click(app.find("push button", "OK", within=window))
    d.wait_window_gone(RECIPES_TITLE)


def edit_servings(d, app, within, amount):
    """The Xfood row's servings typed over and the row left: it is stored, no box shows."""
    table = app.find("table", "Meals", within=within)
    t = table.queryTable()
    caption = "Srv" if "Srv" in [t.getColumnDescription(c) for c in range(t.nColumns)] else "Amount"
    d.click(cell_of(table, food_names(table).index("Xfood"), caption))
    d.key("ctrl+a")
    d.type_text(str(amount))
    # another control of the window: the row is stored as it is left
    d.click(app.find("table", "Meal Totals", within=within))
    wait_for(lambda: any(row[0] == 90001 and row[1] == amount for row in stored_meals(app)),
             f"{amount} servings of Xfood stored")
    assert not d.window_ids("Error Saving Data"), "the edit of a shown row was refused"


def journey_follow_recipe_delete():
    """A recipe deleted while the quick journal shows the day, then another while the journal shows
    it (the quick journal hidden): each window shows the file's rows and totals at once, the calendar's
    day figure too, and a row it shows can be edited."""
    with Desktop() as d:
        d.prepare_data_file("tlg2x.dat", PROFILE + SOUP_AND_STEW)
        # a servings edit adjusts the row's nutrients without asking
        d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", ConfirmMealsUpdates="1"))
        app = d.start_trimlog()
        main = app.window(MAIN_TITLE, timeout=30)
        figure = app.find("label", None, description="Day figure for 3/2/2004")
        d.click(app.find("push button", QUICK_BUTTON))
        quick = app.window(QUICK_TITLE)
        wait_rows(app, quick, ["Aa soup (1 Serv)", "Xfood", "Bb stew (1 Serv)"])
        before = number_in(text_of(figure))

        # the calendar with the quick journal over it
        d.activate(MAIN_TITLE)
        delete_first_recipe(d, app)
        assert [row[0] for row in stored_meals(app)] == [90001, 9468], stored_meals(app)
        wait_rows(app, quick, ["Xfood", "Bb stew (1 Serv)"])
        # the day's figure counts the soup's 300 kcal no more
        app.wait_text(figure, lambda text: number_in(text) == before - 300)
        edit_servings(d, app, quick, 2)

        # the journal, the quick journal hidden behind it
        d.activate(MAIN_TITLE)
        d.click(app.find("push button", "Journal"))
        journal = app.find("table", "Meals", within=main)
        wait_for(lambda: len(App.table_rows(journal)) == 2, "the journal's two rows")
        delete_first_recipe(d, app)
        assert [row[0] for row in stored_meals(app)] == [90001], stored_meals(app)
        wait_rows(app, main, ["Xfood"])
        edit_servings(d, app, main, 3)

        # back to the calendar: the quick journal shows the file's day again
        d.click(app.find("push button", "Calendar"))
        wait_rows(app, app.window(QUICK_TITLE), ["Xfood"])
        assert app.error_log() == "", app.error_log()


def journey_follow_log_off():
    """Multi-profile edition: Log Off with the quick journal open shows no journal of anybody under
    the log-on window; the next profile logged on sees only its own."""
    with Desktop() as d:
        app = start_logged_on(d, "sample1")
        # the main window takes no input until the log-on has loaded the profile: the button is
        # pressed again until the quick journal shows
        button = app.find("push button", QUICK_BUTTON)
        wait_for(lambda: d.click(button) or d.window_ids(QUICK_TITLE), "the quick journal open")
        app.window(QUICK_TITLE)

        log_off(d, app)
        assert not d.window_ids(QUICK_TITLE), "the quick journal outlived the log-off"
        log_on(d, app, "sample2")
        app.window(MAIN_TITLE, timeout=30)
        assert not d.window_ids(QUICK_TITLE), "the last user's quick journal came back"
