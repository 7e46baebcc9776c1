"""Every open window follows a change made in another: a recipe deleted in Settings > Recipes leaves
no row of it in the journal, the quick journal or the calendar's day figure, and the rows left can
be edited; the journal and the planner keep the user's place when Food Setup or Recipe Setup closes
over them; Log Off leaves no profile's journal on screen."""

import time

from app import App, caption_names, text_of
from desktop import Desktop, wait_for
from journeys_charts import magnify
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


# Forty foods of the user's own, Food01 (101 kcal) to Food40 (140 kcal), each eaten once and
# planned once on the day: more rows than the journal and the planner show at once.
FORTY_FOODS = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
    + ", ".join(f"({90000 + i}, 'Food{i:02d}', 3, '1 cup', {100 + i}, 2)" for i in range(1, 41)),
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) VALUES "
    + ", ".join(f"(1, {i}, '{DAY}', 1, {90000 + i}, 1, {100 + i}, 0), "
                f"(1, {100 + i}, '{DAY}', 1, {90000 + i}, 1, {100 + i}, 1)" for i in range(1, 41)),
]
FOOD35 = 34  # its row in the grid


def calories_column(t):
    return next(c for c in range(t.nColumns) if t.getColumnDescription(c).startswith("Calories"))


def calories_cell(table, row):
    t = table.queryTable()
    return t.getAccessibleAt(row, calories_column(t))


def is_showing(cell):
    import pyatspi
    return cell.getState().contains(pyatspi.STATE_SHOWING)


def first_shown_row(table):
    """The grid tells a reader which of its cells are on screen."""
    t = table.queryTable()
    column = calories_column(t)
    return next(r for r in range(t.nRows) if is_showing(t.getAccessibleAt(r, column)))


def go_to_food35(d, table):
    """The user scrolls the grid down with the wheel until Food35 shows and clicks its calories."""
    wait_for(lambda: table.queryTable().nRows == 40, "forty rows")
    for _ in range(20):
        if is_showing(calories_cell(table, FOOD35)):
            break
        d.click(table, button=5)
    d.click(calories_cell(table, FOOD35))


def the_place(table):
    """The first row on screen and whether Food35's calories is the grid's current cell."""
    import pyatspi
    return first_shown_row(table), calories_cell(table, FOOD35).getState().contains(pyatspi.STATE_FOCUSED)


def close_food_setup(d, app):
    app.menu("Settings", "Foods and Meals...")
    window = app.window("Food Setup")
    d.click(app.find("push button", "OK", within=window))
    d.wait_window_gone("Food Setup")


def close_recipe_setup(d, app):
    app.menu("Settings", "Recipes...")
    window = app.window(RECIPES_TITLE)
    d.click(app.find("push button", "OK", within=window))
    d.wait_window_gone(RECIPES_TITLE)


def typed_calories(app, planned, calories):
    """The foods whose row of the day holds the calories typed."""
    return [row[0] for row in app.query(
        "SELECT meals_list.MealDesc FROM meals JOIN meals_list ON meals_list.MealID = meals.MealID "
        "WHERE meals.PersonID = 1 AND meals.IsPlanned = ? AND meals.Calories = ?", planned, calories)]


def place_case(d, app, window, door, calories):
    """Food35's calories made current far down the grid; the window's door opened and closed over it:
    the grid shows the same rows with Food35's calories current, and a number typed next goes to
    Food35's row."""
    d.activate(MAIN_TITLE)
    d.click(app.find("push button", window))
    table = app.find("table", "Meals", within=app.window(MAIN_TITLE))
    go_to_food35(d, table)
    before = the_place(table)
    door(d, app)
    after = the_place(table)
    d.type_text(str(calories))
    d.key("Down")  # the row is stored as it is left
    planned = window == "Planner"
    wait_for(lambda: typed_calories(app, planned, calories), f"{calories} kcal stored")
    stored = typed_calories(app, planned, calories)
    return "kept" if (after == before and before[1] and stored == ["Food35"]) else \
        f"FAILED: place {before} -> {after}, {calories} kcal went to {stored}"


def journey_follow_journal_place():
    """The journal and the planner on a day of forty rows, Food35's calories current at the end of
    the grid; Food Setup and Recipe Setup each closed with OK over them, one case each in one start:
    the grid stays where it was and the next number typed goes to Food35."""
    rows = []
    with Desktop() as d:
        d.prepare_data_file("tlg2x.dat", PROFILE + FORTY_FOODS)
        d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", ConfirmMealsUpdates="1"))
        app = d.start_trimlog()
        app.window(MAIN_TITLE, timeout=30)
        calories = 501
        for window in ("Journal", "Planner"):
            for name, door in (("Food Setup", close_food_setup), ("Recipe Setup", close_recipe_setup)):
                started = time.monotonic()
                rows.append((window, name, place_case(d, app, window, door, calories),
                             f"{time.monotonic() - started:.0f} s"))
                calories += 1
    report_table("The user's place when a window closes over the grid", rows, 2)


def report_table(title, rows, result):
    """Prints the table's rows; fails with those whose result column says FAILED."""
    print(title)
    for row in rows:
        print("  " + " | ".join(f"{cell:14}" for cell in row))
    failed = [row for row in rows if row[result].startswith("FAILED")]
    assert not failed, failed


# Ann weighs in three times in February and has her measurements taken twice; Bob has no weighing,
# Cy no measurement and Di no height. Their weighings are in March.
ANN_BOB_CY_DI = [
    "INSERT INTO people (PersonID, PersonName, Goal, HeightFeet, HeightInches, BirthDate, GenderID) VALUES "
    "(1, 'Ann', 150, 5, 7, '1980-04-12', 2), (2, 'Bob', 220, 6, 0, '1975-01-01', 1), "
    "(3, 'Cy', 170, 5, 9, '1970-01-01', 1), (4, 'Di', 160, NULL, NULL, '1985-01-01', 2)",
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, '2004-02-02', 200), "
    "(1, '2004-02-09', 197.5), (1, '2004-02-16', 196), (3, '2004-03-01', 180), (3, '2004-03-08', 178), "
    "(4, '2004-03-01', 170), (4, '2004-03-08', 167)",
    "INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist) VALUES "
    "(1, 1, '2004-02-02', 42, 30), (1, 2, '2004-02-16', 38, 29)",
]
ANNS_DATES = ["2/2/2004", "2/9/2004", "2/16/2004"]
CHART_2, CHART_4, BMI = "Weight Progress by Day", "Your Body Measurements", "Your Body Mass Index (BMI) Chart"
MAGNIFY = {CHART_2: "Magnify chart 2", CHART_4: "Magnify chart 4", BMI: "Magnify"}
BMI_ERROR = "Error Calculating BMI Data"


def magnified_shows(d, app, title):
    """What a magnified window shows: its range, or nothing to draw (no date, Redraw and Print off)."""
    import pyatspi
    if not d.window_ids(title):
        return "closed"
    window = app.window(title)
    if title == BMI:
        return "open"
    number = "2" if title == CHART_2 else "4"
    dates = [text_of(box) for box in app.find_all("text", None, within=window)
             if any(name.endswith(f"Chart {number}") for name in [box.name or ""] + caption_names(box))]
    commands = [app.find("push button", name, within=window).getState().contains(pyatspi.STATE_SENSITIVE)
                for name in ("Redraw", "Print")]
    if not any(dates) and not any(commands):
        return "nothing"
    return f"{' - '.join(dates)}{'' if all(commands) else ', Redraw and Print off'}"


def switch_to(d, app, name):
    """Profiles > name: the boxes the charts window shows for the profile answered; how many told
    that its BMI chart could not be drawn."""
    d.activate(MAIN_TITLE)
    app.menu("Profiles", name)
    if name == "Bob":
        app.answer("Graphing Unavailable", "No")
        d.wait_window_gone("Graphing Unavailable")
    if name != "Di":
        return 0
    wait_for(lambda: d.window_ids(BMI_ERROR), "the charts window's BMI box")
    d.sync()
    told = len(d.window_ids(BMI_ERROR))
    while d.window_ids(BMI_ERROR):
        d.key("Return")
        d.sync()
    return told


def magnify_for_ann(d, app):
    """As Ann: the charts window and magnified charts 2 and 4 and the BMI chart, each shown."""
    d.activate(MAIN_TITLE)
    d.click(app.find("push button", "Charts"))
    for title, button in MAGNIFY.items():
        if not d.window_ids(title):
            magnify(d, app, button, title)
            d.activate(MAIN_TITLE)
    wait_for(lambda: magnified_shows(d, app, CHART_2) == "2/2/2004 - 2/16/2004", "Ann's weighings in chart 2")


def doors_after_switch(d, app):
    """Each magnified chart open after a switch: its pop-up menu > Properties > OK (whether the chart
    offered the menu), a resize and an activation."""
    from journeys_box_once import properties_ok, resize_and_back  # it imports this module
    offered = []
    for title in (CHART_2, CHART_4):
        if not d.window_ids(title):
            offered.append("closed")
            continue
        offered.append("menu" if properties_ok(d, app, title) else "no menu")
        resize_and_back(d, app, title)
        d.activate(MAIN_TITLE)
        d.activate(title)
    return tuple(offered)


def journey_follow_switch_magnified_charts():
    """Ann's magnified charts 2 and 4 and BMI chart open while the Profiles menu switches to Bob (no
    weighing), Cy (no measurement) and Di (no height), back to Ann between them, in one start: each
    window shows the new profile's chart, or no date with nothing to redraw or print, or closes, and
    no date of Ann's is left for a reader in any window, also once each chart's Properties > OK, a
    resize and an activation have drawn it again (a chart that shows nothing offers no menu)."""
    from journeys_reader_logoff import traces_of, whole_tree  # it imports this module
    expected = {"Bob": ("nothing", "nothing", "closed", 0, ("no menu", "no menu")),
                "Cy": ("3/1/2004 - 3/8/2004", "nothing", "open", 0, ("menu", "no menu")),
                "Di": ("3/1/2004 - 3/8/2004", "nothing", "closed", 1, ("menu", "no menu"))}
    rows = []
    with Desktop() as d:
        d.prepare_data_file("tlg2x.dat", ANN_BOB_CY_DI)
        d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0"))
        app = d.start_trimlog()
        app.window(MAIN_TITLE, timeout=30)
        for name, wanted in expected.items():
            magnify_for_ann(d, app)
            told = switch_to(d, app, name)
            doors = doors_after_switch(d, app)
            shown = tuple(magnified_shows(d, app, title) for title in MAGNIFY) + (told, doors)
            left = traces_of(whole_tree(app), ANNS_DATES)
            outcome = "as expected" if shown == wanted and not left else f"FAILED: {shown}, Ann's dates {left[:3]}"
            rows.append((name, outcome))
            switch_to(d, app, "Ann")
    print("Magnified charts after a switch")
    for row in rows:
        print("  " + " | ".join(f"{cell:14}" for cell in row))
    failed = [row for row in rows if row[1].startswith("FAILED")]
    assert not failed, failed
