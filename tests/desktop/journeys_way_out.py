"""A way out of every window whatever the disk does: while the data file cannot be written (read only,
or a full disk), a close held back by what cannot be stored tells what and why and offers Try Again,
Close Without Saving and Stay; closing without it closes and leaves the file as it was, and Try Again
stores once the cause is gone.

Tests run as root, whom a read-only file does not stop: the table's causes come from a seam loaded
into the program (tests/desktop/failwrites), and a file read only at the start is tried with the
program run without root's power over permissions."""

import os

from app import text_of
from desktop import BUILD_DIR, Desktop, wait_for
from journeys_bad_input import dismiss
from journeys_bad_input_more import choose_own_exercises
from journeys_catalogue_refusals import EXERCISES_TITLE, RECIPES_TITLE, TARGET_DIALOG_TITLE, TARGETS_TITLE
from journeys_failed_writes import LINKS_TITLE, OPTIONS_TITLE
from journeys_first_start import MAIN_TITLE, WIZARD_TITLE
from journeys_food_delete import FOODS_TITLE
from journeys_leave_calendar import SECOND_PROFILE, close_box, start as start_on_calendar
from journeys_leave_windows import refused, type_over
from journeys_locked_grid import cell_of, dump
from journeys_profile_in_use import program_settings
from journeys_typed import PROFILE, march_box, stored_weight

QUESTION = "Not Saved"
TRY_AGAIN, CLOSE_WITHOUT, STAY = "Try Again", "Close Without Saving", "Stay"
# What the user reads for each cause.
REASONS = {"readonly": "The data file cannot be written", "full": "The disk is full."}


def says_why(text, cause):
    """Whether a box gives the cause's reason, as a sentence of its own or as why a named row was not accepted."""
    return REASONS[cause].lower() in text.lower()
SEAM = os.environ.get("TRIMLOG_FAILWRITES_LIB", os.path.join(BUILD_DIR, "lib", "libfailwrites.so"))


class Cause:
    """The seam's control file: one cause of failing writes, switched on and off while the program runs."""

    def __init__(self, d, which):
        self.which = which
        self.path = os.path.join(d.temp, "fail-writes")
        self.off()
        d.env["TRIMLOG_FAIL_WRITES"] = self.path
        d.env["LD_PRELOAD"] = SEAM

    def on(self):
        with open(self.path, "w") as f:
            f.write(self.which)

    def off(self):
        with open(self.path, "w") as f:
            f.write("")


def start_with_seam(d, which, sql=()):
    """The calendar on the March 2004 profiles (journeys_leave_calendar), with the seam loaded and its
    cause off."""
    if not os.path.exists(SEAM):
        raise AssertionError(f"the write seam is not built: {SEAM}")
    cause = Cause(d, which)
    return start_on_calendar(d, sql), cause


def question_text(app):
    """The question's words, once it shows."""
    box = app.window(QUESTION)
    return " ".join(label.name for label in app.find_all("label", within=box))


def answer(d, app, button):
    """Answers the question; Try Again may bring the next one at once, so the one answered is waited for."""
    shown = d.wait_window(QUESTION)
    app.answer(QUESTION, button)
    wait_for(lambda: shown not in d.window_ids(QUESTION), f'the question answered with "{button}" to close')


def told(text, what, cause):
    """The question names what could not be stored, why, and the three ways on."""
    return what in text and says_why(text, cause) and all(
        word in text for word in (TRY_AGAIN, CLOSE_WITHOUT, STAY))


# ---- the way-out table: each window that can hold a value back x each cause x each way to close ----

# Beside the March profiles (Ann weighing 160 on 3/5/2004, and Bob): a recipe, a target set of the
# user's own that the profile follows, and a food and an exercise of the user's own (a row below each
# for Down to leave it).
TABLE_ROWS = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) "
    "VALUES (90010, 'Stew', 24, 2, 300, 0)",
    "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 2815, 2)",
    "INSERT INTO nutrition_targets (TargetID, TargetDesc, TargetType, Calories) VALUES (40, 'Mine', 1, 2000)",
    "UPDATE people SET NutTargetID = 40 WHERE PersonID = 1",
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID, IsModified) VALUES "
    "(90001, 'Aa rye crisp', 3, '2 pieces', 80, 2, 0), (90002, 'Ab oat cake', 4, '1 cake', 120, 2, 0)",
    "INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
    "VALUES (9001, 'Aa home routine', 30, 150, 2), (9002, 'Ab stretches', 20, 60, 2)",
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (1, '2004-03-05', 160, 40)",
]


def stored(app, sql):
    rows = app.query(sql)
    return rows[0][0] if rows else None


def typed_in_grid(d, app, window, caption, text, row=0, grid_name=None):
    """Text typed over a cell of the window's grid, the row left with Down: the write is told."""
    grid = app.find("table", grid_name, within=window)
    wait_for(lambda: grid.queryTable().nRows > row + 1, "the grid's rows")
    d.click(cell_of(grid, row, caption))
    d.key("ctrl+a")
    d.type_text(text)
    d.key("Down")


class Window:
    """A window that holds a value back: how it opens, what is typed into it (and how that is left),
    what the question names, the button that closes it, and what the file holds afterwards."""

    def __init__(self, name, title, menu, enter, what, button, sql, typed, cell=None):
        self.name, self.title, self.menu, self.enter = name, title, menu, enter
        self.what, self.button, self.sql, self.typed = what, button, sql, typed
        # a grid's cell typed into (its caption and the grid's name): Escape may undo it
        self.cell = cell

    def undone(self, app):
        """The grid's cell shows its stored value again (the grid's own undo)."""
        if not self.cell:
            return False
        caption, grid_name = self.cell
        grid = app.find("table", grid_name, within=app.window(self.title))
        return cell_of(grid, 0, caption).name != self.typed

    def open_and_type(self, d, app, cause):
        """Opens the window, then types with the cause on; a leave that writes is told."""
        app.menu("Settings", self.menu)
        window = app.window(self.title)
        cause.on()
        if self.enter(d, app, window):
            message = dismiss(d, app, "Error Saving Data")
            assert says_why(message, cause.which), message


def recipe_servings(d, app, window):
    name = app.find("text", "Recipe Name:", within=window)
    app.wait_text(name, "Stew")
    box = app.find("text", "This recipe makes a total of", within=window)
    d.click(box)
    app.type_exactly(box, "4")
    d.click(name)
    return True


def target_calories(d, app, window):
    box = app.find("text", "Calories (cal):", within=window)
    app.wait_text(box, "2000")
    d.click(box)
    app.type_exactly(box, "1999")
    d.key("Tab")
    return False  # the targets are stored when the window closes


def own_food_amount(d, app, window):
    app.choose(app.find("combo box", "Pre-Loaded Foods", within=window), "My Foods")
    grid = app.find("table", None, within=window)
    app.find_cell(grid, "Aa rye crisp")
    typed_in_grid(d, app, window, "Amount", "3 pieces")
    return True


def own_exercise_name(d, app, window):
    choose_own_exercises(d, app, window)
    typed_in_grid(d, app, window, "Exercise Description", "Aa home workout", grid_name="Exercises")
    return True


def link_name(d, app, window):
    typed_in_grid(d, app, window, "Web Site Description", "Guidelines")
    return True


def profile_name(d, app, window):
    grid = app.find("table", None, within=window)
    app.find_cell(grid, "Ann")
    typed_in_grid(d, app, window, "User Name/Profile Description", "Ann Lee")
    return True


WINDOWS = [
    Window("recipes", RECIPES_TITLE, "Recipes...", recipe_servings, 'What you typed for the recipe "Stew"', "OK",
           "SELECT Amount FROM meals_list WHERE MealID = 90010", "4"),
    Window("target sets", TARGETS_TITLE, "Nutritional Targets...", target_calories,
           "The targets and the set chosen for Ann", "Close",
           "SELECT Calories FROM nutrition_targets WHERE TargetID = 40", 1999),
    Window("food set-up", FOODS_TITLE, "Foods and Meals...", own_food_amount, "What you typed in Food Setup", "OK",
           "SELECT Amount FROM meals_list WHERE MealID = 90001", "3 pieces", ("Amount", None)),
    Window("exercise set-up", EXERCISES_TITLE, "Exercises and Activities...", own_exercise_name,
           "What you typed in Exercise Setup", "OK",
           "SELECT ActivityDesc FROM activities_list WHERE ActivityID = 9001", "Aa home workout",
           ("Exercise Description", "Exercises")),
    Window("links set-up", LINKS_TITLE, "Links to Web Sites...", link_name, "What you typed in Links Setup", "OK",
           "SELECT Description FROM links WHERE LinkID = 1", "Guidelines", ("Web Site Description", None)),
    Window("options", OPTIONS_TITLE, "Program Options...", profile_name, "The name Ann Lee for Ann",
           "Cancel", "SELECT PersonName FROM people WHERE PersonID = 1", "Ann Lee",
           ("User Name/Profile Description", None)),
]


def doors_of(d, app, window):
    """The ways to close a window: its close box, Alt+F4, its closing button, Escape."""
    return [("close box", lambda: close_box(d, window.title)),
            ("Alt+F4", lambda: d.key("alt+F4")),
            (window.button, lambda: d.click(app.find("push button", lambda n: n.replace("&", "") == window.button,
                                                     within=app.window(window.title)))),
            ("Escape", lambda: d.key("Escape"))]


def asked(d, app, door, window):
    """The door pressed until the question shows. A click that takes the focus leaves the control
    first and its write is told on its own ("Error Saving Data"); the door is then pressed again.
    Gives the question's words, or "undone" when a grid took Escape as its own undo of the row (it
    shows the stored value again, and the window stays)."""
    for _ in range(2):
        door()

        def seen():
            for title in (QUESTION, "Error Saving Data"):
                if d.window_ids(title):
                    return title
            return "undone" if window.undone(app) else None
        what = wait_for(seen, f"{window.name}: the question")
        if what == QUESTION:
            return question_text(app)
        if what == "undone":
            return what
        dismiss(d, app, "Error Saving Data")
    raise AssertionError(f"{window.name}: no question")


class Results:
    def __init__(self):
        self.rows = []

    def add(self, *row):
        self.rows.append(row)
        print(" | ".join(str(cell) for cell in row), flush=True)


def window_cases(d, app, cause, window, results):
    """The four doors on one opening: Stay, Try Again (asked again while the cause lasts), then Close
    Without Saving; a second opening stores by Try Again once the cause is gone."""
    before = dump(app)
    window.open_and_type(d, app, cause)
    doors = doors_of(d, app, window)
    plan = [STAY, TRY_AGAIN, CLOSE_WITHOUT]
    order = [door for door in doors if door[0] != "Escape"] + [door for door in doors if door[0] == "Escape"]
    for (name, door), then in zip(order, plan):
        text = asked(d, app, door, window)
        ok = told(text, window.what, cause.which)
        if then == TRY_AGAIN:
            answer(d, app, TRY_AGAIN)
            ok = ok and told(question_text(app), window.what, cause.which)
            answer(d, app, STAY)
        else:
            answer(d, app, then)
        if then == CLOSE_WITHOUT:
            d.wait_window_gone(window.title)
            ok = ok and dump(app) == before
        else:
            ok = ok and bool(d.window_ids(window.title))
        results.add(window.name, cause.which, name, "told what and why", then, "ok" if ok else "FAILED")
        assert ok, f"{window.name} / {name} / {then}"
    # the last door (Escape), then Try Again once the cause is gone
    name, door = order[3]
    window.open_and_type(d, app, cause)
    text = asked(d, app, door, window)
    if text == "undone":
        ok = dump(app) == before
        results.add(window.name, cause.which, name, "the grid's own undo: the typed row dropped by the key, "
                    "the window stays (its other doors close it)", "-", "ok" if ok else "FAILED")
        assert ok
        close_box(d, window.title)
        d.wait_window_gone(window.title)
        window.open_and_type(d, app, cause)
        name, door = order[0]
        text = asked(d, app, door, window)
    assert told(text, window.what, cause.which), text
    cause.off()
    answer(d, app, TRY_AGAIN)
    d.wait_window_gone(window.title)
    stored_now = wait_for(lambda: stored(app, window.sql) == window.typed, f"{window.name}: stored once the cause went")
    results.add(window.name, cause.which, name, "told what and why", "Try Again, cause gone",
                "stored" if stored_now else "FAILED")


def wizard_to_finish(d, app, cause):
    """Profiles > Create a New Profile..., a goal typed, Finish with the cause on: told what and why."""
    app.menu("Profiles", "Create a New Profile...")
    wizard = app.window(WIZARD_TITLE)
    d.click(app.find("push button", "Next >", within=wizard))
    type_over(d, app, app.find("text", "Goal Weight", within=wizard), "150")
    cause.on()
    d.click(app.find("push button", "Finish", within=wizard))
    message = dismiss(d, app, "Error Saving Profile")
    return wizard, "Your profile could not be saved" in message and says_why(message, cause.which)


def wizard_cases(d, app, cause, results):
    """The wizard keeps nothing back: what Finish could not store is told, and every way of closing
    it is Cancel, which leaves the file as it was. Finish stores once the cause is gone."""
    before = dump(app)
    doors = [("close box", lambda wizard: close_box(d, WIZARD_TITLE)), ("Alt+F4", lambda wizard: d.key("alt+F4")),
             ("Cancel", lambda wizard: d.click(app.find("push button", "Cancel", within=wizard))),
             ("Escape", lambda wizard: d.key("Escape"))]
    for name, door in doors:
        wizard, was_told = wizard_to_finish(d, app, cause)
        door(wizard)
        d.wait_window_gone(WIZARD_TITLE)
        ok = was_told and dump(app) == before
        results.add("wizard", cause.which, name, "told what and why at Finish", "closes without it (Cancel)",
                    "ok" if ok else "FAILED")
        assert ok, f"wizard / {name}"
    wizard, was_told = wizard_to_finish(d, app, cause)
    cause.off()
    d.click(app.find("push button", "Finish", within=wizard))
    d.wait_window_gone(WIZARD_TITLE)
    stored_now = wait_for(lambda: stored(app, "SELECT count(*) FROM people WHERE Goal = 150 AND PersonID > 2") == 1,
                          "the new profile stored once the cause went")
    results.add("wizard", cause.which, "Finish", "told what and why" if was_told else "NOT TOLD",
                "Finish again, cause gone", "stored" if stored_now else "FAILED")
    assert was_told


def weight_refused(d, app, cause, box, typed):
    """The day's weight typed over and Tab while the cause lasts: "Error Saving Data", with the reason."""
    d.click(box)
    if typed:
        app.type_exactly(box, typed)
    else:
        d.key("ctrl+a", "BackSpace")
        app.wait_text(box, "")
    d.key("Tab")
    message = dismiss(d, app, "Error Saving Data")
    assert "Nothing was saved." in message and says_why(message, cause.which), message


def main_window_cases(d, app, cause, results, last):
    """Defect 1: 160 stored for 3/5/2004, 152.3 typed and Tab while the cause lasts: "Error Saving
    Data ... Nothing was saved." Each way of closing the main window then asks, naming the weight
    (or, for an emptied box, its removal) and the reason; Stay keeps the program and the text, Try
    Again asks again while the cause lasts. The last way either closes without it (the file as it
    was) or, the cause gone, stores it by Try Again. Either ends the program."""
    box = march_box(app, 5)
    before = dump(app)
    cause.on()
    weight_refused(d, app, cause, box, "152.3")
    weight, removal = "The weight 152.3 for 3/5/2004", "The removal of the weight for 3/5/2004"
    doors = [("close box", "152.3", lambda: close_box(d), STAY),
             ("Alt+F4", "152.3", lambda: d.key("alt+F4"), TRY_AGAIN),
             ("File > Exit", "152.3", lambda: app.menu("File", "Exit"), STAY),
             ("emptied, Alt+F4", "", lambda: d.key("alt+F4"), STAY),
             ("Escape, Alt+F4", "152.3", lambda: d.key("Escape", "alt+F4"), last)]
    for name, typed, door, then in doors:
        if text_of(box) != typed:
            weight_refused(d, app, cause, box, typed)
        what = weight if typed else removal
        door()
        ok = told(question_text(app), what, cause.which)
        if then == TRY_AGAIN:
            answer(d, app, TRY_AGAIN)
            ok = ok and told(question_text(app), what, cause.which)
            answer(d, app, STAY)
        elif then == CLOSE_WITHOUT:
            answer(d, app, CLOSE_WITHOUT)
            ok = ok and app.wait_exit(30) == 0 and dump(app) == before and stored_weight(app, 5) == (160.0, 40.0)
        elif then == "stored":
            cause.off()
            answer(d, app, TRY_AGAIN)
            ok = ok and app.wait_exit(30) == 0
            stored_now, loss = stored_weight(app, 5)
            ok = ok and stored_now == 152.3 and abs(loss - 47.7) < 1e-9
        else:
            answer(d, app, STAY)
            ok = ok and app.running() and app.wait_text(box, typed) == typed
        results.add("main window", cause.which, name, "told what and why", then, "ok" if ok else "FAILED")
        assert ok, f"main window / {name} / {then}: {stored_weight(app, 5)}"


def way_out_table(which, last):
    results = Results()
    with Desktop() as d:
        app, cause = start_with_seam(d, which, TABLE_ROWS)
        for window in WINDOWS:
            window_cases(d, app, cause, window, results)
        wizard_cases(d, app, cause, results)
        main_window_cases(d, app, cause, results, last)


def journey_way_out_read_only():
    """The way-out table for a data file that cannot be written; the program ends without the weight."""
    way_out_table("readonly", CLOSE_WITHOUT)


def journey_way_out_disk_full():
    """The way-out table for a full disk; the program ends once the weight is stored by Try Again."""
    way_out_table("full", "stored")


# ---- one refusal rule per kind of value: defect 5 ----

def journey_target_share_refused_alike():
    """Defect 5: 300 in "% Cal from Fat" is refused with the same words by the targets window and by
    its New dialog, on leaving the box and again at OK, before any write meets the file's rule; 30
    is then stored. No box shows the data file's own words."""
    with Desktop() as d:
        app = start_on_calendar(d, TABLE_ROWS)
        app.menu("Settings", "Nutritional Targets...")
        window = app.window(TARGETS_TITLE)
        percent = app.find("text", "% Cal from Fat:", within=window)
        type_over(d, app, percent, "300")
        d.key("Tab")
        in_window = refused(d, app, "Invalid Entry", percent, "300")
        assert in_window == '"% Cal from Fat" must be a number from 0 to 255.', in_window
        type_over(d, app, percent, "")

        d.click(app.find("push button", "New", within=window))
        dialog = app.window(TARGET_DIALOG_TITLE)
        type_over(d, app, app.find("text", "Description:", within=dialog), "Lean")
        share = app.find("text", "% Cal from Fat:", within=dialog)
        type_over(d, app, share, "300")
        d.key("Tab")
        on_leaving = refused(d, app, "Invalid Entry", share, "300")
        d.click(app.find("push button", "OK", within=dialog))
        at_ok = refused(d, app, "Invalid Entry", share, "300")
        assert on_leaving == at_ok == in_window, (on_leaving, at_ok, in_window)
        assert not d.window_ids("Error Saving Data")
        type_over(d, app, share, "30")
        d.click(app.find("push button", "OK", within=dialog))
        d.wait_window_gone(TARGET_DIALOG_TITLE)
        wait_for(lambda: app.query("SELECT CalFromFatPct FROM nutrition_targets WHERE TargetDesc = 'Lean'") == [(30,)],
                 "the new set stored with 30")
        d.click(app.find("push button", "Close", within=window))
        d.wait_window_gone(TARGETS_TITLE)
        assert "constraint" not in app.error_log(), app.error_log()


# ---- a data file that is read only when the program starts ----

def start_without_override(d):
    """trimlog run without the power to write what its permissions forbid, as any user but root runs
    it (tests run as root)."""
    d.plain_user_rights()
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=30)
    return app


def journey_way_out_read_only_file():
    """A data file that is read only when the program starts (defect 1 as reported): the weight is told
    not saved, the close asks, naming why; SQLite keeps such a file read only, so Try Again still
    cannot store it once the file may be written, and the question says the program must start
    again. Close Without Saving ends the program with the file as it was; started again on the
    writable file, the weight is stored."""
    with Desktop() as d:
        d.prepare_data_file("tlg2x.dat", PROFILE + SECOND_PROFILE + TABLE_ROWS)
        d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", ShowSplash="0",
                                     MedicalDisclaimer="-1"))
        path = os.path.join(d.data_dir, "tlg.dat")
        os.chmod(path, 0o444)
        app = start_without_override(d)
        box = march_box(app, 5)
        before = dump(app)
        d.click(box)
        app.type_exactly(box, "152.3")
        d.key("Tab")
        assert says_why(dismiss(d, app, "Error Saving Data"), "readonly")
        close_box(d)
        text = question_text(app)
        assert told(text, "The weight 152.3 for 3/5/2004", "readonly") and "starts again" in text, text
        os.chmod(path, 0o644)
        answer(d, app, TRY_AGAIN)
        assert "starts again" in question_text(app), "the cause lasts until the program starts again"
        answer(d, app, CLOSE_WITHOUT)
        assert app.wait_exit(30) == 0
        assert dump(app) == before

        app = start_without_override(d)
        box = march_box(app, 5)
        d.click(box)
        app.type_exactly(box, "152.3")
        d.key("Tab")
        weight = wait_for(lambda: stored_weight(app, 5)[0] == 152.3, "the weight stored on the writable file")
        close_box(d)
        assert weight and app.wait_exit(30) == 0
