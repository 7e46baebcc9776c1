"""The journal's views: the planned items taken in, and the all-dates view."""

from app import App
from desktop import Desktop, center_of, wait_for
from journeys_planner_rows import FOOD, MEAL
from journeys_typed import start_on_profile

PLAN_TITLE = "Planned Meals and Snacks"
# The same breakfast planned for the day as well.
PLANNED = MEAL.replace("VALUES (1, 1,", "VALUES (1, 2,").replace("(PersonID,", "(IsPlanned, PersonID,").replace(
    "VALUES (", "VALUES (1, ")


def extents(accessible):
    import pyatspi
    return accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def food_in_sight(app):
    """Whether the meals grid shows the food's cell within its own bounds (not scrolled away)."""
    grid = app.find("table", "Meals")
    cell, area = extents(app.find_cell(grid, FOOD)), extents(grid)
    return cell.width > 0 and area.x <= cell.x and cell.x + cell.width <= area.x + area.width


def journey_journal_plan_and_all_dates():
    """Today's Plan... leaves the meals grid showing its food column; the all-dates view lays the
    journal out without refusals in the error log."""
    with Desktop() as d:
        app = start_on_profile(d, [MEAL, PLANNED])
        d.click(app.find("push button", "Journal"))
        assert food_in_sight(app)

        d.click(app.find("push button", "Today's Plan..."))
        plan = app.window(PLAN_TITLE)
        grid = app.find("table", None, within=plan)
        _, y = center_of(app.find_cell(grid, FOOD))
        x, _ = center_of(grid.queryTable().getAccessibleAt(0, 0))
        d.click((x, y))
        d.click(app.find("push button", "OK", within=plan))
        d.wait_window_gone(PLAN_TITLE)
        wait_for(lambda: len(app.query("SELECT 1 FROM meals WHERE PersonID = 1 AND NOT IsPlanned")) == 2,
                 "the planned breakfast taken into the journal")
        meals = app.find("table", "Meals")
        wait_for(lambda: len(App.table_rows(meals)) == 2, "both breakfasts in the grid")
        assert food_in_sight(app), "the food column is out of sight"

        d.click(app.find("radio button", " View All Dates"))
        d.click(app.find("push button", "Calendar"))
        d.click(app.find("push button", "Journal"))
        app.find("table", "Meals")
        assert "FixGridWidths" not in app.error_log(), app.error_log()
