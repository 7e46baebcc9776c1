"""One save is one unit: each kind of save is killed (-9) inside its store, the program is started
again, and the data file must hold all of the save or none of it, with every derived value agreeing
with its sources (the consistency check, data_check).

The kill lands inside the store every time: the program's store seam (TRIMLOG_STORE_PAUSE) is armed
just before the input that saves, stops the store at the step named (the second statement that
writes the file, the commit of a save that writes once, or for a save that also writes the settings
file a step of that file's write: "settings 1" its new settings written beside it, "settings 2" those
put in its place) and tells where; the kill follows. Each kind runs in one start of the program,
the next start being the next kind's."""

import datetime
import os
import signal
import sqlite3

from desktop import Desktop, DesktopError, center_of, wait_for
from journeys_catalogue_refusals import RECIPES_TITLE, TARGETS_TITLE, row_selector_of, start_set_up
# a click that starts the save: the program stops inside it, so nothing waits for it to be handled
from journeys_crash import click_now, data_check
from journeys_first_start import MAIN_TITLE, WIZARD_TITLE, finish_wizard
from journeys_food_delete import FOODS_TITLE
from journeys_leave_options import open_options
from journeys_leave_windows import type_over
from journeys_planner_rows import grid_left
from journeys_restart import program_settings
from journeys_typed import march_box, start_on_profile

PLAN_TITLE = "Planned Meals and Snacks"


class StoreKill:
    """The store seam: armed for the program's next store, it stops that store at a step and tells;
    the program is then killed there."""

    def __init__(self, d):
        self.control = os.path.join(d.temp, "store-pause")
        self.paused = self.control + ".paused"
        d.env["TRIMLOG_STORE_PAUSE"] = self.control

    def arm(self, step):
        for path in (self.control, self.paused):
            if os.path.exists(path):
                os.remove(path)
        with open(self.control + ".tmp", "w") as f:
            f.write(step)
        os.replace(self.control + ".tmp", self.control)

    def stopped(self):
        return os.path.exists(self.paused)

    def kill_when_paused(self, app, step):
        """Kills the program once its store has stopped; gives where it stopped."""
        try:
            wait_for(lambda: os.path.exists(self.paused) or not app.running(), f"the store to reach its {step}", 30)
        except DesktopError:
            os.kill(app.pid, signal.SIGKILL)
            wait_for(lambda: not app.running(), "the killed program to go", 10)
            return f"never reached {step}: the program was killed once the store had ended"
        if not os.path.exists(self.paused):
            raise AssertionError("the program ended before its store stopped")
        with open(self.paused, encoding="utf-8") as f:
            where = f.read()
        os.kill(app.pid, signal.SIGKILL)
        wait_for(lambda: not app.running(), "the killed program to go", 10)
        os.remove(self.paused)
        return where


def answer_now(d, app, title, button):
    click_now(d, app.find("push button", button, within=app.window(title)))


def menu_now(d, app, *path):
    """A menu item picked with the pointer, its last click starting the save."""
    item = app.find("menu item", path[0], within=app.find("menu bar"))
    for name in path[1:]:
        d.click(item)
        item = app.find("menu item", name, within=app.find("popup menu", None, within=item))
    click_now(d, item)


def start_again(d, window=MAIN_TITLE):
    app = d.start_trimlog()
    app.window(window, timeout=40)
    return app


class Save:
    """One row of the table: a save, the step its store is killed at, what the save changes (state)
    before it and once it has stored everything (full, or a function of the state before), how to
    drive the program to it (drive arms the seam just before the input that saves), the window the
    next start opens on and what brings that start to the next row (then)."""

    def __init__(self, name, step, state, full, drive, window=MAIN_TITLE, then=None):
        self.name, self.step, self.state, self.full, self.drive = name, step, state, full, drive
        self.window, self.then = window, then


def run_save(d, app, kill, save):
    """Drives, kills inside the store, starts again and judges; gives the row and the running program."""
    before = save.state(app)
    full = save.full(before) if callable(save.full) else save.full
    assert before != full, f"{save.name}: the save would change nothing"
    save.drive(d, app, lambda: kill.arm(save.step), kill)
    where = kill.kill_when_paused(app, save.step)
    app = start_again(d, save.window)
    after = save.state(app)
    unit = "none" if after == before else "all" if after == full else f"SPLIT {after}"
    findings = data_check(app.data_file())
    step, _, sql = where.partition(": ")
    killed_at = "NEVER REACHED" if where.startswith("never reached") else f"{step} ({' '.join(sql.split()[:3])})"
    row = (save.name, killed_at, unit, "clean" if not findings else "; ".join(findings[:3]))
    print(row, flush=True)
    if save.then:
        save.then(d, app)
    return row, app


def crash_table(start, saves):
    """The program started on a sound file, then each save of the table killed inside its store."""
    with Desktop() as d:
        kill = StoreKill(d)
        app = start(d)
        assert data_check(app.data_file()) == [], data_check(app.data_file())
        rows = []
        for save in saves:
            row, app = run_save(d, app, kill, save)
            rows.append(row)
        judge(rows)


def judge(rows):
    print("\nsave | killed at | all or nothing | consistency check")
    for row in rows:
        print(" | ".join(row))
    bad = [row for row in rows if row[1] == "NEVER REACHED" or row[2] not in ("none", "all") or row[3] != "clean"]
    assert not bad, bad


# ---- the catalogue: a recipe's OK, a food's delete, a target set ----

STEW, SOUP, GONE_FOOD = 90010, 90020, 90003
TODAY = datetime.date.today().isoformat()


def serving_sql(recipe, name, calories):
    """The serving row the recipe totals make of foods holding calories only."""
    return ("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, CalFromFatPct, "
            f"CalFromCarbPct, CalFromProteinPct, RecordTypeID) VALUES ({recipe + 1}, '{name} (1 Serv)', 24, "
            f"'{recipe}', {calories}, 0, 0, 0, 3)")


CATALOGUE = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
    f"(90001, 'Zz xfood', 3, '1 cup', 100, 2), (90002, 'Zz yfood', 3, '1 cup', 100, 2), "
    f"({GONE_FOOD}, 'Zz zfood', 3, '1 cup', 50, 2), ({STEW}, 'Aa stew', 24, '2', NULL, 0), "
    f"({SOUP}, 'Bb soup', 24, '1', NULL, 0)",
    f"INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES ({STEW}, 90001, 2), ({STEW}, 90002, 1), "
    f"({SOUP}, {GONE_FOOD}, 1), ({SOUP}, 90001, 1)",
    serving_sql(STEW, "Aa stew", 150), serving_sql(SOUP, "Bb soup", 150),
    f"INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories) "
    f"VALUES (1, 1, '{TODAY}', 1, {GONE_FOOD}, 1, 50)",
    "INSERT INTO nutrition_targets (TargetID, TargetDesc, TargetType, Calories) VALUES (2, 'Mine', 1, 2000)",
    "UPDATE people SET NutTargetID = 10 WHERE PersonID = 1",
]


def recipe_state(app):
    return app.query(f"SELECT m.Amount, s.Calories FROM meals_list m JOIN meals_list s ON s.RecordTypeID = 3 "
                     f"AND s.Amount = '{STEW}' WHERE m.MealID = {STEW}")


def servings_box(d, app):
    """Settings > Recipes on the stew: its servings box."""
    if not d.window_ids(RECIPES_TITLE):
        app.menu("Settings", "Recipes...")
    window = app.window(RECIPES_TITLE)
    app.wait_text(app.find("text", "Recipe Name:", within=window), "Aa stew")
    return window, app.find("text", "This recipe makes a total of", within=window)


def recipe_servings_left(d, app, arm, kill):
    """The issue's steps: the stew's servings typed, Tab, OK. Tab stores the servings; OK is pressed
    when that store has ended (it did not stop at the step)."""
    window, box = servings_box(d, app)
    type_over(d, app, box, "7")
    arm()
    d.xdotool("key", "Tab")
    wait_for(lambda: kill.stopped() or recipe_state(app)[0][0] == "7", "the servings stored or the store stopped")
    if not kill.stopped():
        click_now(d, app.find("push button", "OK", within=window))


def recipe_ok(d, app, arm, kill):
    """The stew's servings typed and OK clicked at once."""
    window, box = servings_box(d, app)
    type_over(d, app, box, "5")
    arm()
    click_now(d, app.find("push button", "OK", within=window))


def food_state(app):
    return (app.query(f"SELECT count(*) FROM meals_list WHERE MealID = {GONE_FOOD}"),
            app.query(f"SELECT MealID FROM recipe_detail WHERE RecipeID = {SOUP} ORDER BY MealID"),
            app.query(f"SELECT Calories FROM meals_list WHERE RecordTypeID = 3 AND Amount = '{SOUP}'"),
            app.query(f"SELECT count(*) FROM meals WHERE MealID = {GONE_FOOD}"))


def food_delete(d, app, arm, kill):
    """Food Setup, My Foods: the soup's ingredient that the journal uses, Delete, Yes."""
    app.menu("Settings", "Foods and Meals...")
    window = app.window(FOODS_TITLE)
    app.choose(app.find("combo box", "Pre-Loaded Foods", within=window), "My Foods")
    d.click(app.find_cell(app.find("table", None, within=window), "Zz zfood"))
    d.click(app.find("push button", "Delete", within=window))
    app.window("Warning: Delete Food?")
    arm()
    answer_now(d, app, "Warning: Delete Food?", "Yes")


def target_state(app):
    return (app.query("SELECT Calories FROM nutrition_targets WHERE TargetID = 2"),
            app.query("SELECT NutTargetID FROM people WHERE PersonID = 1"))


def target_set(d, app, arm, kill):
    """Settings > Nutritional Targets: the set "Mine" chosen in place of the one followed, its
    calories typed, Close."""
    app.menu("Settings", "Nutritional Targets...")
    window = app.window(TARGETS_TITLE)
    calories = app.find("text", "Calories (cal):", within=window)
    # the list of sets, by id: "Mine" (2) stands just above the set followed (10)
    d.click(next(box for box in app.find_all("text", within=window) if box.name.startswith("Selected Target for ")))
    d.key("alt+Down", "Up", "Return")
    app.wait_text(calories, "2000")
    type_over(d, app, calories, "1800")
    arm()
    click_now(d, app.find("push button", "Close", within=window))


CATALOGUE_SAVES = [
    Save("a recipe's servings: typed, Tab, OK", "write 2", recipe_state, [("7", 43.0)], recipe_servings_left),
    Save("a recipe's OK", "write 2", recipe_state, [("5", 60.0)], recipe_ok),
    Save("a food's delete", "write 2", food_state, ([(0,)], [(90001,)], [(100.0,)], [(0,)]), food_delete),
    Save("a target set", "write 2", target_state, ([(1800.0,)], [(2,)]), target_set),
]


def journey_save_units_catalogue():
    crash_table(lambda d: start_set_up(d, CATALOGUE), CATALOGUE_SAVES)


# ---- the journal: a weight, Today's Plan, a paste of rows ----

# the day the calendar and the journal open on: the one after the last weigh-in
PLAN_DAY = "2004-03-11"
JOURNAL = [
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (1, '2004-03-10', 198, 2)",
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) VALUES "
    f"(1, 1, '{PLAN_DAY}', 1, 2815, 1, 105, 1), (1, 2, '{PLAN_DAY}', 1, 2815, 1, 105, 0), "
    f"(1, 3, '{PLAN_DAY}', 2, 2816, 1, 72, 0)",
]


def weight_state(app):
    return (app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = 1 AND ThisDate = '2004-03-05'"),
            app.query("SELECT ThisLoss FROM weight_loss WHERE PersonID = 1 AND ThisDate = '2004-03-10'"))


def weight(d, app, arm, kill):
    """A weight typed between two weigh-ins and its box left: the next weigh-in's loss is re-based."""
    box = march_box(app, 5)
    d.click(box)
    d.key("ctrl+a")
    d.type_text("199.5")
    app.wait_text(box, "199.5")
    arm()
    d.xdotool("key", "Tab")


def plan_state(app):
    return app.query("SELECT IsPlanned FROM meals WHERE PersonID = 1 AND RecordID = 1")


def todays_plan(d, app, arm, kill):
    """The journal's Today's Plan: the planned meal ticked, OK."""
    d.click(app.find("push button", "Journal"))
    d.click(app.find("push button", "Today's Plan..."))
    dialog = app.window(PLAN_TITLE)
    d.click(app.find("table", None, within=dialog).queryTable().getAccessibleAt(0, 0))
    arm()
    click_now(d, app.find("push button", "OK", within=dialog))


def eaten_state(app):
    return app.query(f"SELECT count(*) FROM meals WHERE PersonID = 1 AND ThisDate = '{PLAN_DAY}' AND NOT IsPlanned")


def paste_rows(d, app, arm, kill):
    """The journal's two eaten meals selected by their record selectors, copied and pasted."""
    d.click(app.find("push button", "Journal"))
    grid = app.find("table", "Meals")
    first, second = app.find_cell(grid, "Banana, raw"), app.find_cell(grid, "Blackberries, raw")
    left = grid_left(grid) + 4
    d.drag((left, center_of(first)[1]), (left, center_of(second)[1]))
    app.menu("Edit", "Copy Row(s)", "Normal Copy")
    d.click(first)
    arm()
    menu_now(d, app, "Edit", "Paste Row(s)")


JOURNAL_SAVES = [
    Save("a weight with the next day's loss", "write 2", weight_state, ([(199.5,)], [(1.5,)]), weight),
    Save("Today's Plan", "write 2", plan_state, [(0,)], todays_plan),
    Save("a paste of rows", "write 2", eaten_state, [(4,)], paste_rows),
]


def journey_save_units_journal():
    crash_table(lambda d: start_on_profile(d, JOURNAL), JOURNAL_SAVES)


# ---- the profiles: the wizard's Finish, the options' OK, a profile's delete ----

def program_value(app, name):
    """The program's setting of that name in trimlog.ini, as a list of what is stored (empty: none)."""
    ini = app.ini()
    if not ini.has_section("Software"):
        return []
    return [value for key, value in ini.items("Software") if key.endswith("\\" + name)]


# the nutrient the first start's settings name, and the one the wizard's diet plan makes the most important
NUTRIENT_BEFORE, NUTRIENT_CHOSEN = "3", "1"


def wizard_state(app):
    return (app.query("SELECT count(*) FROM people WHERE PersonID = 1 AND Goal IS NOT NULL"),
            app.query("SELECT count(*) FROM weight_loss WHERE PersonID = 1"),
            app.query("SELECT count(*) FROM nutrition_targets WHERE TargetDesc LIKE 'My Targets%'"),
            program_value(app, "NutrientID"))


WIZARD_SAVED = ([(1,)], [(1,)], [(1,)], [NUTRIENT_CHOSEN])


def wizard_finish(d, app, arm, kill):
    """The first start's wizard filled in, Finish."""
    def press(button):
        arm()
        click_now(d, button)
    finish_wizard(d, app, press_finish=press)


def options_state(app):
    return app.query("SELECT RewardMessage FROM rewards WHERE PersonID = 1"), program_value(app, "ShowLoss")


def options_saved(before):
    """The reward's message typed and the daily loss shown turned over."""
    assert before[1] in (["0"], ["-1"]), before
    return [("Keep going",)], ["0" if before[1] == ["-1"] else "-1"]


def options_ok(d, app, arm, kill):
    """Program Options: the reward's message typed, the daily loss shown turned over, OK."""
    window = open_options(d, app, "Rewards")
    type_over(d, app, app.find("text", "Display Message:", within=window), "Keep going")
    d.click(app.find("page tab", lambda name: name.strip() == "Display", within=window))
    d.click(app.find("check box", lambda name: name.strip() == "Show Daily Weight Loss", within=window))
    arm()
    click_now(d, app.find("push button", "OK", within=window))


def add_two_profiles(d, app):
    """Two more profiles, written while the program is idle (the options window reads them when it opens)."""
    with sqlite3.connect(app.data_file()) as db:
        db.execute("INSERT INTO people (PersonID, PersonName, Goal, GenderID) VALUES (2, 'Bo', 160, 1), (3, 'Cy', 170, 1)")
        db.execute(f"INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (2, '{TODAY}', 180, 0), "
                   f"(3, '{TODAY}', 190, 0)")


def profiles_state(app):
    return app.query("SELECT count(*) FROM people WHERE PersonID IN (2, 3)")


def profiles_delete(d, app, arm, kill):
    """Program Options, Profiles: two profiles selected by their record selectors, Delete, Yes."""
    window = open_options(d, app, "Profiles")
    grid = app.find("table", None, within=window)
    d.drag(row_selector_of(app.find_cell(grid, "Bo")), row_selector_of(app.find_cell(grid, "Cy")))
    d.click(app.find("push button", "Delete", within=window))
    app.window("Warning: Delete Profile?")
    arm()
    answer_now(d, app, "Warning: Delete Profile?", "Yes")


PROFILE_SAVES = [
    # the next start offers the wizard again while nothing of it was stored
    Save("the wizard's Finish, in the data file's write", "write 2", wizard_state, WIZARD_SAVED, wizard_finish,
         window=WIZARD_TITLE),
    Save("the wizard's Finish, in the settings file's write", "settings 1", wizard_state, WIZARD_SAVED,
         wizard_finish, window=WIZARD_TITLE),
    Save("the wizard's Finish, its settings put in place", "settings 2", wizard_state, WIZARD_SAVED, wizard_finish),
    Save("the options' OK, in the data file's commit", "commit 1", options_state, options_saved, options_ok),
    Save("the options' OK, in the settings file's write", "settings 1", options_state, options_saved, options_ok),
    Save("the options' OK, its settings put in place", "settings 2", options_state, options_saved, options_ok,
         then=add_two_profiles),
    Save("a profile's delete (two profiles)", "write 2", profiles_state, [(0,)], profiles_delete),
]


def first_start(d):
    """A new user's first start on the shipped file: the wizard."""
    d.prepare_data_file("tlg2x.dat")
    d.write_ini(program_settings(ShowTutorial="0", NutrientID=NUTRIENT_BEFORE))
    app = d.start_trimlog()
    app.window(WIZARD_TITLE, timeout=30)
    return app


def journey_save_units_profiles():
    crash_table(first_start, PROFILE_SAVES)
