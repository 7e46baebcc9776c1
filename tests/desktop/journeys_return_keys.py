"""Return on a box's buttons, by the keyboard alone through the X server. A focused button is pressed by
Return as by Space: Yes and No of "Adjust Nutrients?", Cancel of the add-exercise dialog (whose default is
OK), OK and Cancel of Program Options, Cancel of the wizard. The control a box opens on that is not a
button answers nothing ("Adjust Nutrients?" opens on the standing choice, so the Return that ended the
typed amount answers nothing), and a window without a default button does nothing on a Return in its
boxes (Program Options' lists, Backup's folder box). A data combo's closed box takes Down and Up to the
entry after or before it, as a combo box does."""

from desktop import Desktop, DesktopError, wait_for
from journeys_first_start import MAIN_TITLE
from journeys_follow import food_names, report_table
from journeys_grid_doors import DAY
from journeys_keyboard import focused, tab_until
from journeys_locked_grid import cell_of
from journeys_profile_in_use import program_settings
from journeys_refused_typing import page
from journeys_save_units import program_value
from journeys_typed import PROFILE

QUESTION = "Adjust Nutrients?"
OPTIONS = "Program Options"
WIZARD = "Trimlog Vexa Configuration Wizard"
BACKUP = "Trimlog Vexa Backup"
EXERCISE = "Add an Exercise or Workout to Your Journal"
UNITS_BOX = "Measurement System:"
US, METRIC = "US/Imperial (Pounds and Inches)", "Metric (Kilograms and Meters)"

XFOOD_EATEN = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
    "(90001, 'Xfood', 3, '1 cup', 100, 2)",
    f"INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) VALUES "
    f"(1, 1, '{DAY}', 1, 90001, 1, 100, 0)",
]


def meal(app):
    return app.query("SELECT Amount, Calories FROM meals WHERE PersonID = 1 AND RecordID = 1")


def verdict(ok):
    return "passed" if ok else "FAILED"


def eventually(condition, timeout=10):
    """What condition gives once it holds, or None when it does not hold within timeout."""
    try:
        return wait_for(condition, "the change", timeout)
    except DesktopError:
        return None


def shown_text(box):
    return box.queryText().getText(0, -1)


def tab_to_button(d, app, name, limit=40):
    """Tab until the focus is on the button of that name; Ctrl+Tab out of a grid, which keeps Tab."""
    for _ in range(limit):
        node = focused(app)
        if node is not None and node.getRoleName() == "push button" and node.name == name:
            return node
        in_grid = node is not None and node.getRoleName() in ("table", "table cell")
        d.key("ctrl+Tab" if in_grid else "Tab")
    raise DesktopError(f"Tab never reaches {name}")


def journey_return_keys():
    with Desktop() as d:
        d.prepare_data_file("tlg2x.dat", PROFILE + XFOOD_EATEN)
        d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", ConfirmMealsUpdates="2"))
        app = d.start_trimlog()
        main = app.window(MAIN_TITLE, timeout=30)
        rows = []

        def case(name, ok, seen):
            rows.append((name, verdict(ok), seen))
            print(f"{name:<46} {verdict(ok)} ({seen})", flush=True)

        def closed(title):
            return bool(eventually(lambda: not d.window_ids(title)))

        def close_left_open(title, button):
            if d.window_ids(title):
                app.answer(title, button)
                d.wait_window_gone(title)

        # "Adjust Nutrients?" after an amount typed over in the journal's grid and Return; the row is
        # stored when the page is left
        d.click(app.find("push button", "Journal"))
        table = app.find("table", "Meals", within=main)
        wait_for(lambda: "Xfood" in food_names(table), "Xfood listed")

        def ask(amount):
            d.click(cell_of(table, food_names(table).index("Xfood"), "Amount"))
            d.key("ctrl+a")
            d.type_text(amount)
            d.key("Return")
            d.wait_window(QUESTION)
            d.wait_active(QUESTION)

        def answered(button, expected):
            tab_to_button(d, app, button)
            d.key("Return")
            gone = closed(QUESTION)
            close_left_open(QUESTION, button)
            page(d, app, "Notes")
            stored = eventually(lambda: meal(app) == expected and meal(app)) or meal(app)
            page(d, app, "Meals/Snacks")
            case(f"nutrients: Return on {button}", gone and stored == expected, f"closed {gone}, stored {stored}")

        ask("2")
        arrival = focused(app)
        d.key("Return")
        still = bool(d.window_ids(QUESTION))
        case("nutrients: Return on the standing choice",
             still and arrival is not None and arrival.getRoleName() == "radio button",
             f"focus on {arrival and (arrival.getRoleName(), arrival.name)}, box open {still}")
        answered("Yes", [(2.0, 200.0)])
        ask("3")
        answered("No", [(3.0, 200.0)])

        # a sibling whose OK is the default: Return on Cancel cancels
        page(d, app, "Exercises/Workouts")
        d.click(app.find("push button", "New"))
        dialog = app.window(EXERCISE)
        d.wait_active(EXERCISE)
        d.click(app.find_cell(app.find("table", None, within=dialog), "Archery"))
        tab_to_button(d, app, "Cancel")
        d.key("Return")
        gone = closed(EXERCISE)
        added = app.query("SELECT COUNT(*) FROM activities WHERE PersonID = 1")[0][0]
        case("add exercise: Return on Cancel", gone and added == 0, f"closed {gone}, exercises added {added}")
        close_left_open(EXERCISE, "Cancel")
        page(d, app, "Meals/Snacks")

        # Program Options: the measurement system's closed box, and Return on the window's buttons.
        # Its New starts the wizard and closes the window.
        def open_options():
            app.menu("Settings", "Program Options...")
            window = app.window(OPTIONS)
            d.wait_active(OPTIONS)
            return window

        def units_box():
            return tab_until(d, app, "text", UNITS_BOX, 60, "the measurement system's box")

        def wizard_shown():
            """Whether a wizard opened; cancelled if so, which closes Program Options as well."""
            d.sync()  # the window manager has shown what the program asked for meanwhile
            if not d.window_ids(WIZARD):
                return False
            d.activate(WIZARD)
            d.key("Escape")
            d.wait_window_gone(WIZARD)
            d.wait_window_gone(OPTIONS)
            return True

        open_options()
        box = units_box()
        before = shown_text(box)
        d.key("Down")
        after = shown_text(box)
        case("options: Down on the closed measurement box", before == US and after == METRIC,
             f"{before!r} -> {after!r}")
        d.key("Return")
        wizard = wizard_shown()
        case("options: Return on the measurement box", not wizard and bool(d.window_ids(OPTIONS)),
             f"wizard {wizard}, options open {bool(d.window_ids(OPTIONS))}")
        if wizard:
            open_options()
            box = units_box()
        before = shown_text(box)
        d.key("Up")
        after = shown_text(box)
        case("options: Up on the closed measurement box", before == METRIC and after == US, f"{before!r} -> {after!r}")
        d.key("Down")

        tab_to_button(d, app, "OK")
        d.key("Return")
        wizard = wizard_shown()
        gone = not wizard and closed(OPTIONS)
        saved = program_value(app, "UomID")
        case("options: Return on OK", gone and saved == ["2"], f"wizard {wizard}, closed {gone}, UomID {saved}")
        if not wizard_shown():
            close_left_open(OPTIONS, "OK")

        open_options()
        tab_to_button(d, app, "Cancel")
        d.key("Return")
        wizard = wizard_shown()
        gone = not wizard and closed(OPTIONS)
        case("options: Return on Cancel", gone, f"wizard {wizard}, closed {gone}")
        if not wizard_shown():
            close_left_open(OPTIONS, "Cancel")

        window = open_options()
        d.click(app.find("push button", "New", within=window))
        d.wait_window(WIZARD)
        d.wait_active(WIZARD)
        tab_to_button(d, app, "Cancel")
        d.key("Return")
        gone = closed(WIZARD)
        case("wizard: Return on Cancel", gone, f"closed {gone}")
        if not gone:
            wizard_shown()

        # Backup's folder box: a Return there opens no folder chooser (Browse is no default). The last
        # row: leaving the window restarts the program.
        app.menu("File", "Backup Data...")
        window = app.window(BACKUP)
        d.wait_active(BACKUP)
        d.click(app.find("text", "Backup To:", within=window))
        before = set(d.shown_titles())
        d.key("Return")
        d.sync()
        opened = sorted(set(d.shown_titles()) - before)
        case("backup: Return in the folder box", not opened and bool(d.window_ids(BACKUP)), f"opened {opened}")
        report_table("Return and the arrows on a box's controls", rows, 1)
