"""What was typed in a setup window's cell survives a refusal that says it is still shown: another
program holds a read of the data file, a cell of an own row is typed over and left with Down, and one
"Error Saving Data" box says what was typed is still shown. Then the window is asked to show other
rows (its list box, its group box, New, OK) or the same row is left again: the change is held back
and says why once more, its box reads the list the grid shows, the text stays on its row, and once
the read ends the text is stored into that row. One program start per window kind."""

from app import text_of
from desktop import Desktop, wait_for
from journeys_bad_input import dismiss
from journeys_catalogue_refusals import EXERCISES_TITLE, start_set_up
from journeys_failed_writes import stored
from journeys_first_start import MAIN_TITLE
from journeys_food_delete import FOODS_TITLE
from journeys_private_folder import IN_USE, hold_read
from journeys_refused_saves import choose_recipe

SAVE_ERROR = "Error Saving Data"
NOT_SAVED = "Not Saved"
STILL_SHOWN = "what you typed is still shown"

OWN_ROWS = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
    "(90001, 'AAA Door One', 3, '1 piece', 100, 2), (90002, 'AAB Door Two', 4, '1 cake', 120, 2)",
    "INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
    "VALUES (9001, 'AAA home routine', 30, 150, 2), (9002, 'AAB garden', 20, 90, 2)",
]
RECIPES_AND_LINKS = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
    "(90010, 'Stew', 24, '2', NULL, 0), (90020, 'Pie', 24, '1', NULL, 0)",
    "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90001, 1), (90010, 90002, 1), "
    "(90020, 90001, 3)",
    "INSERT INTO links (LinkID, Description, Address, Rank) VALUES (90, 'Aa site', 'https://example.org', 0), "
    "(91, 'Ab site', 'https://example.net', 1)",
]


def column_of(table, caption):
    t = table.queryTable()
    return next(c for c in range(t.nColumns) if t.getColumnDescription(c).strip().startswith(caption))


def own_cell(table, caption):
    """The first row's cell under the column of that caption (the own row the table starts on)."""
    return table.queryTable().getAccessibleAt(0, column_of(table, caption))


class SetupKind:
    """A setup window: its title and menu item, how it shows its own rows and whether its list box
    reads them, the column typed over (by its caption's start), where the file keeps that cell, and
    its changes of the rows shown by name, each with the box it asks (None: none)."""

    def __init__(self, title, menu, show_own, reads_own, caption, sql, changes):
        self.title, self.menu, self.show_own, self.reads_own = title, menu, show_own, reads_own
        self.caption, self.sql, self.changes = caption, sql, changes


def answer_boxes(d, app, told, most=4):
    """The boxes that show once the program has handled what came before, each answered in turn
    (OK; Stay for the close's question) and its title added to told; at most most of them."""
    for _ in range(most):
        d.sync()
        shown = d.shown_titles()
        title = next((t for t in (SAVE_ERROR, NOT_SAVED) if t in shown), None)
        if not title:
            return
        box = app.window(title)
        ids = set(d.window_ids(title))
        d.click(app.find("push button", "Stay" if title == NOT_SAVED else "OK", within=box))
        wait_for(lambda: not ids & set(d.window_ids(title)), f'the box "{title}" answered')
        told.append(title)


def choose_in(box_name, item):
    """The item picked in the list box with the pointer. A box that comes as the list box takes the
    focus (a refusal told again) is answered, counted in told, and the list opened again."""
    def change(d, app, window, told=None):
        combo = app.find("combo box", box_name, within=window)
        for _ in range(3):
            d.click(combo)
            found = wait_for(lambda: app.find_all("list item", item, within=combo) or app.find_all("list item", item)
                             or (SAVE_ERROR in d.shown_titles() and SAVE_ERROR), f'"{item}" or a box')
            if found != SAVE_ERROR:
                d.click(found[0])
                return
            answer_boxes(d, app, told, most=1)
        raise AssertionError(f"{box_name}: the list never opened")
    return change


def foods_list_reads(name):
    return lambda app, window: bool(app.find_all("combo box", name, within=window))


def exercise_list(app, window):
    return app.find("text", "Exercise List:", within=window)


def exercise_list_key(*keys):
    """The exercise list box dropped down and an entry taken with the keys."""
    def change(d, app, window, told=None):
        d.click(exercise_list(app, window))
        d.key("alt+Down", *keys, "Return")
    return change


def press(name, description=None):
    def change(d, app, window, told=None):
        d.click(app.find("push button", name, within=window, description=description))
    return change


def same_row(d, app, window, kind):
    d.click(own_cell(app.find("table", None, within=window), kind.caption))
    d.key("Down")


def run_kind(kind):
    failures = []
    with Desktop() as d:
        app = start_set_up(d, OWN_ROWS + RECIPES_AND_LINKS)
        app.menu("Settings", *kind.menu)
        window = app.window(kind.title)
        kind.show_own(d, app, window, [])
        table = app.find("table", None, within=window)
        for n, (name, change, asks) in enumerate(kind.changes):
            typed = str(701 + n)
            # each row starts on the own rows, whatever the row before left
            if not kind.reads_own(app, window):
                kind.show_own(d, app, window, [])
            lines = app.error_log().count("\n")
            reader = hold_read(app)
            try:
                d.click(own_cell(table, kind.caption))
                d.key("ctrl+a")
                d.type_text(typed)
                d.key("Down")
                message = dismiss(d, app, SAVE_ERROR)
                if IN_USE not in message or STILL_SHOWN not in message:
                    failures.append(f"{name}: told {message!r}")
                told = []
                if change is same_row:
                    same_row(d, app, window, kind)
                else:
                    change(d, app, window, told)
                d.sync()
                answer_boxes(d, app, told)
                d.sync()
                shown = own_cell(table, kind.caption).name
                others = [t for t in d.shown_titles() if t not in (kind.title, MAIN_TITLE)]
                lists = kind.reads_own(app, window)
                logged = app.error_log().count("\n") - lines
                print(f"{kind.title:<15} {name:<17} boxes={told} shown={shown!r} list kept={lists} "
                      f"log lines={logged} other windows={others}", flush=True)
                if told != ([asks] if asks else []):
                    failures.append(f"{name}: boxes {told}")
                if logged != 1 + len(told):
                    failures.append(f"{name}: {logged} log lines")
                if shown != typed:
                    failures.append(f"{name}: the cell shows {shown!r}")
                if not lists:
                    failures.append(f"{name}: the list box reads another list than the grid shows")
                if not d.window_ids(kind.title):
                    failures.append(f"{name}: the window closed")
                    break
                for title in others:
                    failures.append(f"{name}: {title!r} opened over what was not stored")
            finally:
                reader.rollback()
                reader.close()
            # a window the change opened is closed before the next row
            for title in [t for t in d.shown_titles() if t not in (kind.title, MAIN_TITLE)]:
                d.activate(title)
                d.key("Escape")
                d.wait_window_gone(title)
            # once the read ends, the row left again stores the text into its own row
            d.click(own_cell(table, kind.caption))
            d.key("Down")
            try:
                wait_for(lambda: str(stored(app, kind.sql)).removesuffix(".0") == typed,
                         f"{name}: {typed} stored once the read ended", timeout=5)
            except Exception:
                failures.append(f"{name}: stored {stored(app, kind.sql)!r} once the read ended")
        assert app.query("PRAGMA integrity_check") == [("ok",)]
    assert not failures, failures


def journey_setup_kept_text_foods():
    """Food Setup, My Foods, "AAA Door One" Calories typed over."""
    def group(d, app, window, told=None):
        name = app.query("SELECT MealGroupDescription FROM meal_groups WHERE MealGroupID = 4")[0][0]
        choose_in("All Food Groups", name)(d, app, window, told)
    def show_own(d, app, window, told=None):
        """Whatever the boxes read: My Foods of all groups."""
        for index, item in ((0, "My Foods"), (1, "All Food Groups")):
            combo = app.find_all("combo box", within=window)[index]
            if combo.name != item:
                app.choose(combo, item)
                wait_for(lambda: app.find_all("combo box", within=window)[index].name == item, f"{item} chosen")
    run_kind(SetupKind(FOODS_TITLE, ("Foods and Meals...",), show_own,
                       lambda app, window: foods_list_reads("My Foods")(app, window)
                       and foods_list_reads("All Food Groups")(app, window),
                       "Cal", "SELECT Calories FROM meals_list WHERE MealID = 90001", [
                           ("Food List box", choose_in("My Foods", "Pre-Loaded Foods"), SAVE_ERROR),
                           ("Food Group box", group, SAVE_ERROR),
                           ("same row again", same_row, None),
                           ("New", press("New"), SAVE_ERROR),
                           ("OK", press("OK"), NOT_SAVED),
                       ]))


def journey_setup_kept_text_exercises():
    """Exercise Setup, My Exercises, "AAA home routine" Cal typed over."""
    def show_own(d, app, window, told=None):
        exercise_list_key("Down", "Down")(d, app, window)
        app.wait_text(exercise_list(app, window), "My Exercises")
    run_kind(SetupKind(EXERCISES_TITLE, ("Exercises and Activities...",), show_own,
                       lambda app, window: text_of(exercise_list(app, window)) == "My Exercises",
                       "Cal", "SELECT Calories FROM activities_list WHERE ActivityID = 9001", [
                           ("Exercise List box", exercise_list_key("Up"), SAVE_ERROR),
                           ("same row again", same_row, None),
                           ("New", press("New"), SAVE_ERROR),
                           ("OK", press("OK"), NOT_SAVED),
                       ]))


def journey_setup_kept_text_recipes():
    """Recipe Setup on Stew, its first ingredient's servings typed over."""
    from journeys_catalogue_refusals import RECIPES_TITLE

    def recipe_list(app, window):
        return app.find("filler", "Recipe", within=window)

    def show_stew(d, app, window, told=None):
        choose_recipe(d, app, window, "Down")
        wait_for(lambda: reads_stew(app, window), "Stew in the recipe list")

    def reads_stew(app, window):
        return any(text_of(t) == "Stew" for t in app.find_all("text", within=recipe_list(app, window)))

    def choose_pie(d, app, window, told=None):
        choose_recipe(d, app, window, "Up")
    run_kind(SetupKind(RECIPES_TITLE, ("Recipes...",), show_stew, reads_stew, "Srv",
                       "SELECT Servings FROM recipe_detail WHERE RecipeID = 90010 AND MealID = 90001", [
                           ("Recipe list box", choose_pie, SAVE_ERROR),
                           ("same row again", same_row, None),
                           ("New", press("New", "Click here to add a new recipe"), SAVE_ERROR),
                           ("OK", press("OK"), NOT_SAVED),
                       ]))


def journey_setup_kept_text_links():
    """Links Setup, the first link's description typed over."""
    run_kind(SetupKind("Links Setup", ("Links to Web Sites...",), lambda d, app, window, told=None: None,
                       lambda app, window: True, "Web Site Description",
                       "SELECT Description FROM links WHERE LinkID = 90", [
                           ("same row again", same_row, None),
                           ("New", press("New"), SAVE_ERROR),
                           ("OK", press("OK"), NOT_SAVED),
                       ]))
