"""A day's figures on the real desktop: each total under its caption, worked out again after an edit in the
window it was made in, and the calendar's cell under the quick journal with it; a target typed with a
decimal comma under a German desktop stored as shown."""

import pyatspi

from app import text_of
from desktop import Desktop, wait_for
from journeys_first_start import MAIN_TITLE, WIZARD_TITLE, fill_box
from journeys_locked_grid import cell_of
from journeys_profile_in_use import program_settings
from journeys_typed import PROFILE, QUICK_TITLE, march_box
from journeys_window_places import open_quick_journal

DAY = "2004-03-02"
# Two foods of the user's own: 300 and 200 kcal, 10 g fat each a serving; one of each on the day,
# and one planned.
FOODS = ("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Fat, RecordTypeID, IsModified) "
         "VALUES (90001, 'Aa stew', 3, '1 bowl', 300, 10, 2, 0), (90002, 'Ab soup', 4, '1 cup', 200, 10, 2, 0)")
MEALS = (f"INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, Fat, IsPlanned) "
         f"VALUES (1, 1, '{DAY}', 1, 90001, 1, 300, 10, 0), (1, 2, '{DAY}', 2, 90002, 1, 200, 10, 0), "
         f"(1, 3, '{DAY}', 3, 90002, 1, 200, 10, 1)")


def start(d):
    d.prepare_data_file("tlg2x.dat", PROFILE + [FOODS, MEALS])
    d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", ConfirmMealsUpdates="1",
                                 LastDiaryView="2", LastPlannerView="2"))
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=30)
    return app


def extent(cell):
    e = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.x + e.width


def totals_under_captions(app, within):
    """Each shown day total against the meals column of its nutrient (the same place in the row): the
    total's cell must end where its nutrient's column ends. Columns cut by either grid's edge are left
    out. Gives {caption: (nutrient end, total end)}."""
    meals = app.find("table", "Meals", within=within)
    totals_grid = app.find("table", "Meal Totals", within=within)
    totals = totals_grid.queryTable()
    edge = min(extent(meals)[1], extent(totals_grid)[1]) - 2
    captions = [meals.queryTable().getColumnDescription(c) for c in range(meals.queryTable().nColumns)]
    first = captions.index("Srv" if "Srv" in captions else "Amount") + 1
    found = {}
    for k in range(totals.nColumns):
        if first + k >= len(captions):
            break
        total_left, total_right = extent(totals.getAccessibleAt(0, k))
        column_left, column_right = extent(cell_of(meals, 0, captions[first + k]))
        if total_right > total_left and column_right > column_left and max(total_right, column_right) < edge:
            found[captions[first + k].replace("\n", " ")] = (column_right, total_right)
    return found


def assert_under_captions(app, within, window):
    found = totals_under_captions(app, within)
    assert found, (window, "no total and column both in sight")
    wrong = {caption: ends for caption, ends in found.items() if abs(ends[0] - ends[1]) > 1}
    print(f"  {window}: {len(found) - len(wrong)} of {len(found)} totals end under their captions", flush=True)
    assert not wrong, (window, wrong)


def totals_row(app, within):
    return app.table_rows(app.find("table", "Meal Totals", within=within))[0]


def day_figure(app):
    return text_of(app.find("label", None, description="Day figure for 3/2/2004"))


def servings_to_two(d, app, meals):
    """The first row's servings typed as 2, Return, and a click on the other row: the row is stored."""
    d.click(cell_of(meals, 0, "Srv" if "Srv" in [meals.queryTable().getColumnDescription(c)
                                                 for c in range(meals.queryTable().nColumns)] else "Amount"))
    d.key("ctrl+a")
    d.type_text("2")
    d.key("Return")
    d.click(cell_of(meals, 1, "Food Description"))
    wait_for(lambda: app.query("SELECT Calories FROM meals WHERE PersonID = 1 AND RecordID = 1") == [(600.0,)],
             "600 kcal stored for 2 servings")


def journey_day_figures_windows():
    """The quick journal's servings edit re-totals its Daily Totals and the calendar's cell under it; every
    day total of the quick journal, the journal and the planner stands under its nutrient's caption. Each
    case runs; the table of cases is printed, then any failure is raised."""
    results = []

    def case(name, check):
        try:
            check()
            results.append((name, "ok"))
        except AssertionError as failure:
            results.append((name, f"FAILED: {failure}"))

    with Desktop() as d:
        app = start(d)
        d.click(march_box(app, 2))
        before = wait_for(lambda: day_figure(app) or None, "the calendar's figure of 3/2/2004")
        assert before.endswith(" Cal"), before
        open_quick_journal(d, app)
        quick = app.window(QUICK_TITLE)
        assert totals_row(app, quick)[:2] == ["500", "20.00"], totals_row(app, quick)
        servings_to_two(d, app, app.find("table", "Meals", within=quick))
        after = f"{int(before.split()[0]) + 300} Cal"
        case("quick journal: servings edit re-totals its Daily Totals (800 / 30.00)",
             lambda: wait_for(lambda: totals_row(app, quick)[:2] == ["800", "30.00"], "the totals 800 / 30.00"))
        case(f"quick journal: servings edit re-totals the calendar's cell ({before} -> {after})",
             lambda: wait_for(lambda: day_figure(app) == after, f"the calendar's cell showing {after}"))
        case("quick journal: totals under their captions", lambda: assert_under_captions(app, quick, "quick journal"))

        d.activate(MAIN_TITLE)
        d.click(app.find("push button", "Journal"))
        case("journal: totals under their captions",
             lambda: assert_under_captions(app, app.window(MAIN_TITLE), "journal"))
        d.click(app.find("push button", "Planner"))
        case("planner: totals under their captions",
             lambda: assert_under_captions(app, app.window(MAIN_TITLE), "planner"))
        for name, result in results:
            print(f"  {name}: {result}", flush=True)
        assert all(result == "ok" for _, result in results), results
        assert app.error_log() == "", app.error_log()


def journey_day_figures_german():
    """Under a German desktop the wizard's nutrient page shows "2,5" typed for Sodium and Finish stores
    2.5 (it stored nothing and said nothing); the starting weight "182,5" is stored as 182.5."""
    with Desktop() as d:
        d.env["LANG"] = "de_DE.UTF-8"
        d.env["LANGUAGE"] = "de_DE"
        app = d.start_trimlog()
        wizard = app.window(WIZARD_TITLE, timeout=30)
        for boxes in ((("Name", "Dana"), ("Birth Date", "12.04.1980")), (("Goal Weight", "150"), ("Starting Weight", "182,5"))):
            d.click(app.find("push button", "Next >", within=wizard))
            for name, text in boxes:
                fill_box(d, app, name, text, wizard)
        while not app.find_all("table", None, within=wizard):
            d.click(app.find("push button", "Next >", within=wizard))
        grid = app.find("table", None, within=wizard)
        row = next(r for r, cells in enumerate(app.table_rows(grid)) if any(c.startswith("Sodium") for c in cells))
        d.click(cell_of(grid, row, "Target/Limit"))
        d.key("ctrl+a")
        d.type_text("2,5")
        d.key("Down")
        app.wait_text(cell_of(grid, row, "Target/Limit"), "2,5")
        while not app.find_all("push button", "Finish", within=wizard):
            d.click(app.find("push button", "Next >", within=wizard))
        d.click(app.find("push button", "Finish", within=wizard))
        d.wait_window_gone(WIZARD_TITLE)
        target = app.query("SELECT Sodium FROM nutrition_targets WHERE TargetID = "
                           "(SELECT NutTargetID FROM people WHERE PersonID = 1)")
        assert target == [(2.5,)], target
        assert app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = 1") == [(182.5,)]
        print("  wizard: Sodium target \"2,5\" shown and stored as 2.5", flush=True)
        assert app.error_log() == "", app.error_log()
