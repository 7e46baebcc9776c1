"""The journal: meals and exercises added, and what the calendar makes of them."""

import datetime
import re

from desktop import Desktop
from journeys_first_start import fill_box, finish_wizard

PICKER_TITLE = "Add a Food or Meal to Your Journal"
EXERCISE_TITLE = "Add an Exercise or Workout to Your Journal"


def number_in(text):
    """The number of a figure such as "1,234 kcal"."""
    match = re.match(r"\s*(-?[\d,]+(?:\.\d+)?)", text)
    return float(match.group(1).replace(",", "")) if match else None


def pick_food(d, app, search, food):
    """Opens the food picker from the journal and picks the food; gives the picker."""
    d.click(app.find("push button", "New"))
    picker = app.window(PICKER_TITLE)
    d.click(app.find("page tab", lambda name: name.strip() == "Find Food by Name Search", within=picker))
    fill_box(d, app, "Find:", search, picker)
    d.click(app.find("push button", "Search Now", within=picker))
    d.click(app.find_cell(app.find("table", None, within=picker), food))
    return picker


def add_food(d, app, search, food):
    picker = pick_food(d, app, search, food)
    d.click(app.find("push button", "Add + Close", within=picker))
    d.wait_window_gone(PICKER_TITLE)


def add_exercise(d, app, exercise):
    d.click(app.find("push button", "New"))
    dialog = app.window(EXERCISE_TITLE)
    d.click(app.find_cell(app.find("table", None, within=dialog), exercise))
    d.click(app.find("push button", "OK", within=dialog))
    d.wait_window_gone(EXERCISE_TITLE)


def day_figure(d, app, day, nutrient):
    """The calendar's figure for the day under the chosen nutrient, as a number."""
    d.click(app.find("push button", "Calendar"))
    app.choose(app.find("combo box", "Show Nutrient:"), nutrient)
    figure = app.find("label", None, description=f"Day figure for {day.month}/{day.day}/{day.year}")
    return number_in(app.wait_text(figure, lambda text: number_in(text) is not None))


def day_rows(app, table, list_table, key, description, day):
    return app.query(f"SELECT {list_table}.{description}, {table}.Calories FROM {table} JOIN {list_table} "
                     f"USING ({key}) WHERE PersonID = 1 AND ThisDate = ? AND NOT IsPlanned", day.isoformat())


def journey_journal_meal_and_exercise():
    today = datetime.date.today()
    with Desktop() as d:
        app = d.start_trimlog()
        finish_wizard(d, app, start=today)

        d.click(app.find("push button", "Journal"))
        add_food(d, app, "banana", "Banana, raw")
        app.find_cell(app.find("table", "Meals"), "Banana, raw")
        meals = day_rows(app, "meals", "meals_list", "MealID", "MealDesc", today)
        assert [m[0] for m in meals] == ["Banana, raw"] and meals[0][1] > 0, meals
        eaten = meals[0][1]
        assert day_figure(d, app, today, "Calories Consumed (kcal)") == round(eaten)
        net_before = day_figure(d, app, today, "Net Calories (kcal)")

        d.click(app.find("push button", "Journal"))
        d.click(app.find("page tab", lambda name: name.strip() == "Exercises/Workouts"))
        add_exercise(d, app, "Archery")
        app.find_cell(app.find("table", "Exercises"), "Archery")
        exercises = day_rows(app, "activities", "activities_list", "ActivityID", "ActivityDesc", today)
        assert [e[0] for e in exercises] == ["Archery"] and exercises[0][1] > 0, exercises
        burned = exercises[0][1]

        # the exercise's calories come off the day's net figure; what was eaten stays
        net_after = day_figure(d, app, today, "Net Calories (kcal)")
        assert abs((net_before - net_after) - burned) <= 1, (net_before, net_after, burned)
        assert day_figure(d, app, today, "Calories Consumed (kcal)") == round(eaten)
        assert app.error_log() == "", app.error_log()
