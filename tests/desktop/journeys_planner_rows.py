"""Rows copied between the journal and the planner, and the planner's date box."""

import re

from app import App, text_of
from desktop import Desktop, center_of, wait_for
from journeys_typed import start_on_profile

NUTRIENTS = ["Calories", "Carbs", "Fat", "Protein", "Fiber", "Calcium", "Iron", "Sodium", "Potassium", "Zinc",
             "VitaminA", "VitaminE", "VitaminB6", "VitaminB12", "VitaminC", "SatFat", "MonoFat", "PolyFat",
             "Cholesterol", "Sugar", "Alcohol", "CalFromFat", "CalFromFatPct", "CalFromProtein",
             "CalFromProteinPct", "CalFromCarb", "CalFromCarbPct", "Custom1", "Custom2", "Custom3", "Custom4",
             "Custom5", "NetCarbs", "SugarAlcohols", "TransFat"]
FOOD = "Banana, raw"

# One breakfast on the day the journal opens on, every nutrient a value of its own.
MEAL = ("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, " + ", ".join(NUTRIENTS)
        + ") VALUES (1, 1, '2004-03-02', 1, 2815, 1, "
        + ", ".join("7" if name == "NetCarbs" else f"{i + 1}.25" for i, name in enumerate(NUTRIENTS)) + ")")


def meal_rows(app, planned):
    return app.query(f"SELECT {', '.join(NUTRIENTS)} FROM meals WHERE PersonID = 1 AND IsPlanned = ? "
                     "ORDER BY RecordID", int(planned))


def grid_left(grid):
    import pyatspi
    return grid.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x


def copy_food_row(d, app):
    """Selects the food's row by its record selector and copies it with Edit > Copy Row(s)."""
    grid = app.find("table", "Meals")
    _, y = center_of(app.find_cell(grid, FOOD))
    d.click((grid_left(grid) + 4, y))
    app.menu("Edit", "Copy Row(s)", "Normal Copy")


def paste_rows(d, app):
    """Edit > Paste Row(s) into the working window's meals grid, once the grid has the focus."""
    grid = app.find("table", "Meals")
    d.click(app.find_cell(grid, FOOD) if App.table_rows(grid) else grid)
    app.menu("Edit", "Paste Row(s)")


def date_box(app):
    """The working window's date box: the one box showing a date."""
    def look():
        boxes = [box for box in app.find_all("text") if re.fullmatch(r"\d{1,2}/\d{1,2}/\d{4}", text_of(box))]
        return boxes[0] if len(boxes) == 1 else None
    return wait_for(look, "the date box")


def journey_journal_row_through_planner():
    """A journal row copied to the planner and back keeps all its nutrients; the planner's date box
    refuses a date it cannot read."""
    with Desktop() as d:
        app = start_on_profile(d, [MEAL])
        d.click(app.find("push button", "Journal"))
        copy_food_row(d, app)
        d.click(app.find("push button", "Planner"))
        paste_rows(d, app)
        wait_for(lambda: meal_rows(app, True), "the planned row in the data file")

        copy_food_row(d, app)
        d.click(app.find("push button", "Journal"))
        paste_rows(d, app)
        wait_for(lambda: len(meal_rows(app, False)) == 2, "the pasted journal row in the data file")
        original, back = meal_rows(app, False)
        assert meal_rows(app, True) == [original], (original, meal_rows(app, True))
        assert back == original, (original, back)

        d.click(app.find("push button", "Planner"))
        box = date_box(app)
        d.click(box)
        d.key("ctrl+a")
        d.type_text("5/45/2027")
        d.key("Tab")
        app.window("Invalid Date")
        d.key("Return")
        d.wait_window_gone("Invalid Date")
