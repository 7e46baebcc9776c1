"""A new user's first start: through the wizard to its end, or past it with Skip Wizard."""

import datetime

from app import text_of
from desktop import Desktop, wait_for

MAIN_TITLE = "Trimlog Vexa 2.7"
WIZARD_TITLE = "Trimlog Vexa Configuration Wizard"
SELECTOR_TITLE = "Trimlog Vexa Tutorials"


def fill_box(d, app, name, text, within=None):
    box = app.find("text", name, within=within)
    d.click(box)
    d.key("ctrl+a")
    d.type_text(text)
    d.key("Tab")
    return box


def finish_wizard(d, app, name="Dana Example", start=None, press_finish=None, selector=True):
    """Goes through every page of the wizard with a profile's values and presses Finish; with
    press_finish, that presses it (given the button) and nothing more is waited for. The tutorial
    selector that comes next is closed, unless the settings keep it from coming (selector False)."""
    start = start or datetime.date.today()
    wizard = app.window(WIZARD_TITLE, timeout=30)
    d.click(app.find("push button", "Next >", within=wizard))
    fill_box(d, app, "Name", name, wizard)
    fill_box(d, app, "Height", "5", wizard)
    fill_box(d, app, lambda name: name.lower() == "inches", "7", wizard)
    fill_box(d, app, "Birth Date", "4/12/1980", wizard)
    d.click(app.find("radio button", "Female", within=wizard))
    d.click(app.find("push button", "Next >", within=wizard))
    fill_box(d, app, "Goal Weight", "150", wizard)
    fill_box(d, app, "Starting Weight", "182.5", wizard)
    fill_box(d, app, "Starting Date", f"{start.month}/{start.day}/{start.year}", wizard)
    next_button = app.find("push button", "Next >", within=wizard)
    while True:
        d.click(next_button)
        finish = app.find_all("push button", "Finish", within=wizard)
        if finish and press_finish:
            return press_finish(finish[0])
        if finish:
            d.click(finish[0])
            break
    d.wait_window_gone(WIZARD_TITLE)
    main = app.window(MAIN_TITLE, timeout=30)
    if selector:
        close_selector(d)
    return main


def close_selector(d):
    """The tutorial selector opens over the main window, with the focus, at every start until the
    user turns it off."""
    selector = d.attach("lessonpick", timeout=30)
    window = selector.window(SELECTOR_TITLE)
    d.wait_active(SELECTOR_TITLE, timeout=30)
    d.sync()
    assert d.active_title() == SELECTOR_TITLE, f"the main window came over the selector: {d.active_title()!r} is active"
    d.click(selector.find("push button", "Close", within=window))
    d.wait_window_gone(SELECTOR_TITLE)
    # on a loaded machine the process can take a while to leave the accessibility bus and end
    selector.wait_exit(timeout=60)


def journey_first_start_finish():
    with Desktop() as d:
        app = d.start_trimlog()
        start = datetime.date.today() - datetime.timedelta(days=1)
        finish_wizard(d, app, start=start)
        people = app.query("SELECT PersonID, PersonName, Goal, HeightFeet, HeightInches, BirthDate FROM people "
                           "WHERE PersonName = 'Dana Example'")
        assert people == [(1, "Dana Example", 150.0, 5, 7.0, "1980-04-12")], people
        weights = app.query("SELECT ThisDate, ThisWeight FROM weight_loss WHERE PersonID = 1")
        assert weights == [(start.isoformat(), 182.5)], weights
        assert app.query("SELECT count(*) FROM selected_nutrients WHERE PersonID = 1")[0][0] > 0
        # the calendar shows the first weight in its day's box
        box = app.find("text", f"Weight on {start.month}/{start.day}/{start.year}")
        assert app.wait_text(box, lambda text: text.startswith("182.5"))
        assert app.error_log() == "", app.error_log()


def journey_first_start_skip():
    with Desktop() as d:
        app = d.start_trimlog()
        wizard = app.window(WIZARD_TITLE, timeout=30)
        d.click(app.find("push button", "Skip Wizard", within=wizard))
        d.wait_window("Skipping the Configuration Wizard...")
        d.key("Return")
        app.window(MAIN_TITLE, timeout=30)
        # a sample profile is shown; the user's own profile is not made
        assert app.query("SELECT count(*) FROM people WHERE PersonID = 1 AND Goal IS NOT NULL")[0][0] == 0
        # the calendar shows the sample journal's weights
        boxes = wait_for(lambda: app.find_all("text", lambda name: name.startswith("Weight on ")), "the weight boxes")
        assert any(text_of(box) for box in boxes), "no weight of the sample profile shows"
        assert app.error_log() == "", app.error_log()
        # the wizard comes back at the next start
        app.menu("File", "Exit")
        assert app.wait_exit(20) == 0
        again = d.start_trimlog()
        again.window(WIZARD_TITLE, timeout=30)
