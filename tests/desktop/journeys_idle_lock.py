"""An idle program holds no lock on its data file: another program can write it at once."""

import sqlite3

from desktop import Desktop, DesktopError, wait_for
from journeys_crash import PLAN_TITLE
from journeys_typed import start_on_profile

PLANNED_MEAL = ("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) "
                "VALUES (1, 1, '2004-03-02', 1, 2815, 1, 105, 1)")


def write_at_once(app):
    """Another program's write with no wait at all: None when it went through, else SQLite's refusal."""
    other = sqlite3.connect(app.data_file(), isolation_level=None, timeout=0)
    try:
        other.execute("BEGIN IMMEDIATE")
        other.execute("UPDATE version_info SET rowid = rowid")
        other.execute("COMMIT")
        return None
    except sqlite3.OperationalError as error:
        return str(error)
    finally:
        other.close()


def idle_write(d, app):
    """The write of another program, without waiting, once this one has become idle: it has handled
    what came before and read the rest of its lists, which it does a slice at a time once idle."""
    d.sync()
    try:
        wait_for(lambda: write_at_once(app) is None, "the data file free to write", timeout=10)
        return None
    except DesktopError:
        return write_at_once(app)


def journey_idle_after_todays_plan():
    """Today's Plan... in the journal, a planned meal ticked and OK: the meal moves into the journal
    and, with the program idle, the data file can be written by another program at once."""
    with Desktop() as d:
        app = start_on_profile(d, [PLANNED_MEAL])
        assert idle_write(d, app) is None, f"after the start: {idle_write(d, app)}"
        d.click(app.find("push button", "Journal"))
        assert idle_write(d, app) is None, f"with the journal open: {idle_write(d, app)}"
        d.click(app.find("push button", "Today's Plan..."))
        dialog = app.window(PLAN_TITLE)
        d.click(app.find("table", None, within=dialog).queryTable().getAccessibleAt(0, 0))  # the tick
        d.click(app.find("push button", "OK", within=dialog))
        d.wait_window_gone(PLAN_TITLE)
        wait_for(lambda: app.query("SELECT IsPlanned FROM meals WHERE PersonID = 1") == [(0,)],
                 "the planned meal in the journal")
        assert idle_write(d, app) is None, f"after Today's Plan: {idle_write(d, app)}"
