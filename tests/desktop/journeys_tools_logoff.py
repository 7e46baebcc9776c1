"""The tools window in the multi-profile edition: it never outlives the profile it was opened for."""

from app import descendants, text_of
from desktop import Desktop, wait_for
from journeys_first_start import MAIN_TITLE
from journeys_profile_in_use import log_off, log_on, start_logged_on

TOOLS_TITLE = "Tools and Calculators"
GOAL_BOX = "What is your desired goal weight?"


def open_tools(d, app):
    """The navigation frame's Tools button; a sample profile is announced first."""
    d.click(app.find("push button", "Tools"))
    app.window("Sample Profile Loaded")
    d.key("Return")
    d.wait_window_gone("Sample Profile Loaded")
    return app.window(TOOLS_TITLE)


def goal_box(tools):
    """The planner's goal box: it has no caption of its own, so it is the first box after its question."""
    controls = list(descendants(tools, wanted=lambda role: role in ("label", "text")))
    question = next(i for i, c in enumerate(controls) if c.getRoleName() == "label" and c.name == GOAL_BOX)
    return next(c for c in controls[question:] if c.getRoleName() == "text")


def journey_log_off_with_tools_open():
    """Log Off with the tools window open, then a log-on as another profile: the tools window shows
    only the profile logged on, and nothing is written into the other profile's row."""
    with Desktop() as d:
        app = start_logged_on(d, "sample1")
        people = app.query("SELECT * FROM people ORDER BY PersonID")
        tools = open_tools(d, app)
        app.wait_text(goal_box(tools), "145")

        # the tools window stands over the main window's menu bar: the user brings the main window
        # to the front, then uses the menu bar's own command
        d.activate(TOOLS_TITLE)
        log_off(d, app)
        assert not d.window_ids(TOOLS_TITLE), "the tools window outlived the log-off"
        log_on(d, app, "sample2")
        app.window(MAIN_TITLE, timeout=30)

        tools = open_tools(d, app)
        app.wait_text(goal_box(tools), "195")
        wait_for(lambda: app.query("SELECT * FROM people ORDER BY PersonID") == people,
                 "the profiles' rows as they were")
