"""Every write a user reaches, refused by the data file (another program holding its write lock): the
user is told "Error Saving Data" with the reason, still sees what was typed, nothing in the file
changed, and the write goes through once the cause is gone, on the next leave of the control or
when the window closes."""


from app import text_of
from desktop import Desktop, wait_for
from journeys_bad_input import dismiss, hold_write_lock
from journeys_catalogue_refusals import RECIPES_TITLE, TARGETS_TITLE
from journeys_locked_grid import cell_of, dump
from journeys_planner_rows import date_box
from journeys_typed import march_box, start_on_profile

OPTIONS_TITLE = "Program Options"
LINKS_TITLE = "Links Setup"
LOCKED = "in use by another program"

# The day the journal opens on holds a note, measurements, two meals and two planned ones; a recipe;
# a target set of the user's own that the profile follows.
ROWS = [
    "INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (1, 1, '2004-03-02', 'first')",
    "INSERT INTO measurements (PersonID, RecordID, ThisDate, Waist) VALUES (1, 1, '2004-03-02', 34)",
    "INSERT INTO other_daily_data (PersonID, RecordID, ThisDate, WaterConsumed) VALUES (1, 1, '2004-03-02', 3)",
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) "
    "VALUES (1, 1, '2004-03-02', 1, 2815, 1, 105, 0), (1, 2, '2004-03-02', 2, 2815, 1, 105, 0), "
    "(1, 3, '2004-03-02', 1, 2815, 1, 105, 1), (1, 4, '2004-03-02', 2, 2815, 1, 105, 1)",
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) "
    "VALUES (90010, 'Stew', 24, 2, 300, 0)",
    "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 2815, 2)",
    "INSERT INTO nutrition_targets (TargetID, TargetDesc, TargetType, Calories) VALUES (40, 'Mine', 1, 2000)",
    "UPDATE people SET NutTargetID = 40 WHERE PersonID = 1",
]


def stored(app, sql):
    rows = app.query(sql)
    return rows[0][0] if rows else None


def retype(d, app, box, text):
    d.click(box)
    d.key("ctrl+a")
    d.type_text(text)
    return app.wait_text(box, text)


def later_boxes(d, app, most=3):
    """The "Error Saving Data" boxes that follow one already dismissed, each dismissed in turn, until
    none shows once the program has handled what came before (at most most of them: a bar stepping
    on its own brings them on)."""
    count = 0
    while count < most:
        d.sync()
        if "Error Saving Data" not in d.shown_titles():
            break
        dismiss(d, app, "Error Saving Data")
        count += 1
    return count


class Table:
    """The cases as they ran: write path x (told, boxes, text kept, nothing else changed, succeeds after)."""

    def __init__(self):
        self.rows = []
        self.failures = []

    def run(self, d, app, path, type_and_leave, shown, leave_again, stored_now, typed, expected, closing=False):
        """type_and_leave types over the control and leaves it while the file is locked; shown gives
        what the control shows; leave_again is the next leave once the lock went; stored_now what the
        file holds. One failed write is told once: no second box may follow the first. A leave that
        closes a window asks instead (closing), and Stay keeps the window."""
        before = dump(app)
        lock = hold_write_lock(app)
        try:
            type_and_leave()
            if closing:
                message = " ".join(label.name for label in app.find_all("label", within=app.window("Not Saved")))
                app.answer("Not Saved", "Stay")
                d.wait_window_gone("Not Saved")
            else:
                message = dismiss(d, app, "Error Saving Data")
            boxes = 1 + later_boxes(d, app)
            told = ("did not close" if closing else "saving your data") in message and LOCKED in message
            kept = wait_for(lambda: shown() == typed, f"{path}: {typed!r} still shown")
        finally:
            lock.rollback()
            lock.close()
        unchanged = dump(app) == before
        leave_again()
        after = wait_for(lambda: stored_now() == expected, f"{path}: {expected!r} stored once the file is free")
        self.rows.append((path, told, bool(kept), unchanged, bool(after)))
        print(f"{path:<22} told={told} boxes={boxes} text kept={bool(kept)} nothing else changed={unchanged} "
              f"succeeds after={bool(after)}", flush=True)
        if not told:
            self.failures.append(f"{path}: not told the reason: {message}")
        if boxes != 1:
            self.failures.append(f"{path}: told {boxes} times for one failed write")
        if not unchanged:
            self.failures.append(f"{path}: the file changed while it was locked")


def weight_case(d, app, table):
    box = march_box(app, 5)

    def type_and_leave():
        retype(d, app, box, "201")
        d.key("Tab")

    def leave_again():
        retype(d, app, box, "201")
        d.key("Tab")
    table.run(d, app, "weight", type_and_leave, lambda: text_of(box), leave_again,
              lambda: stored(app, "SELECT ThisWeight FROM weight_loss WHERE PersonID = 1 AND ThisDate = '2004-03-05'"),
              "201", 201.0)


def journal_box_cases(d, app, table):
    """The note and a measurement of the journal's day, each left for the date box."""
    d.click(app.find("push button", "Journal"))

    def box_case(path, tab, find_box, typed, sql, expected):
        d.click(app.find("page tab", lambda name: name.strip().startswith(tab)))
        box = find_box()

        def type_and_leave():
            retype(d, app, box, typed)
            d.click(date_box(app))

        def leave_again():
            d.click(box)
            d.click(date_box(app))
        table.run(d, app, path, type_and_leave, lambda: text_of(box), leave_again, lambda: stored(app, sql),
                  typed, expected)

    box_case("note", "Notes",
             lambda: wait_for(lambda: next((b for b in app.find_all("text") if text_of(b) == "first"), None),
                              "the note's box"),
             "first and more", "SELECT Notes FROM notes WHERE PersonID = 1", "first and more")
    box_case("measurement", "Body Measurements", lambda: app.find("text", "Waist:"), "33",
             "SELECT Waist FROM measurements WHERE PersonID = 1", 33.0)


def grid_case(d, app, table, path, grid, caption, typed, sql, expected, question=None):
    """Text typed over the grid's first cell under caption and the row left with Down (for the
    second row); question, a box the row asks first, answered Yes."""
    d.click(cell_of(grid, 0, caption))

    def type_and_leave():
        d.key("ctrl+a")
        d.type_text(typed)
        d.key("Down")
        if question:
            first = wait_for(lambda: next((t for t in (question, "Error Saving Data") if d.window_ids(t)), None),
                             "a box about the row")
            if first == question:
                app.answer(first, "Yes")

    table.run(d, app, path, type_and_leave, lambda: cell_of(grid, 0, caption).name, lambda: d.key("Down"),
              lambda: stored(app, sql), typed, expected)


def meal_row_case(d, app, table, path, button, planned):
    """A serving count in the first row of the meals grid of the journal or the planner."""
    d.click(app.find("push button", button))  # each opens on its meals
    # the planner captions its servings "Srv", the journal "Amount"
    grid_case(d, app, table, path, app.find("table", "Meals"), "Srv" if planned else "Amount", "3",
              f"SELECT Amount FROM meals WHERE PersonID = 1 AND IsPlanned = {int(planned)} ORDER BY MealTypeID LIMIT 1",
              3.0, question="Adjust Nutrients?")


def link_case(d, app, table):
    app.menu("Settings", "Links to Web Sites...")
    window = app.window(LINKS_TITLE)
    grid_case(d, app, table, "link", app.find("table", None, within=window), "Web Site Description", "Guidelines",
              "SELECT Description FROM links WHERE LinkID = 1", "Guidelines")
    d.click(app.find("push button", "OK", within=window))
    d.wait_window_gone(LINKS_TITLE)


def closing_case(d, app, table, path, title, box, button, typed, sql, expected, closing=False):
    """A box of a window whose button stores it and closes the window: a refused write keeps the
    window open with what was typed (closing: the close asks, and Stay keeps it)."""
    window = app.window(title)

    def type_and_leave():
        retype(d, app, box, typed)
        d.click(app.find("push button", button, within=window))

    def leave_again():
        d.click(app.find("push button", button, within=window))
        d.wait_window_gone(title)
    table.run(d, app, path, type_and_leave, lambda: text_of(box), leave_again, lambda: stored(app, sql),
              typed, expected, closing)


def target_set_case(d, app, table):
    """The calories of the profile's own target set, stored by Close."""
    app.menu("Settings", "Nutritional Targets...")
    box = app.find("text", "Calories (cal):", within=app.window(TARGETS_TITLE))
    closing_case(d, app, table, "target set", TARGETS_TITLE, box, "Close", "1999",
                 "SELECT Calories FROM nutrition_targets WHERE TargetID = 40", 1999.0, closing=True)


def recipe_case(d, app, table):
    """The recipe's servings, left for its name; stored again when the window closes."""
    app.menu("Settings", "Recipes...")
    window = app.window(RECIPES_TITLE)
    name = app.find("text", "Recipe Name:", within=window)
    app.wait_text(name, "Stew")
    box = wait_for(lambda: next((b for b in app.find_all("text", within=window) if text_of(b) == "2"), None),
                   "the servings box")

    def type_and_leave():
        retype(d, app, box, "4")
        d.click(name)

    def leave_again():
        d.click(app.find("push button", "OK", within=window))
        d.wait_window_gone(RECIPES_TITLE)
    table.run(d, app, "recipe", type_and_leave, lambda: text_of(box), leave_again,
              lambda: stored(app, "SELECT Amount FROM meals_list WHERE MealID = 90010"), "4", "4")


def options_case(d, app, table):
    """The reward's message on the options' Rewards page, stored by OK."""
    app.menu("Settings", "Program Options...")
    window = app.window(OPTIONS_TITLE)
    d.click(app.find("page tab", lambda name: name.strip() == "Rewards", within=window))
    box = wait_for(lambda: next((b for b in app.find_all("text", within=window) if text_of(b) == "Well done"), None),
                   "the reward's message box")
    closing_case(d, app, table, "options", OPTIONS_TITLE, box, "OK", "Great",
                 "SELECT RewardMessage FROM rewards WHERE PersonID = 1", "Great")


def journey_failed_writes():
    table = Table()
    with Desktop() as d:
        app = start_on_profile(d, ROWS)
        meal_row_case(d, app, table, "journal row", "Journal", False)
        journal_box_cases(d, app, table)
        meal_row_case(d, app, table, "planned row", "Planner", True)
        target_set_case(d, app, table)
        recipe_case(d, app, table)
        options_case(d, app, table)
        link_case(d, app, table)
        d.click(app.find("push button", "Calendar"))
        weight_case(d, app, table)  # last: a weight moves the day the journal opens on
        assert app.query("PRAGMA integrity_check") == [("ok",)]
    assert not table.failures, table.failures
