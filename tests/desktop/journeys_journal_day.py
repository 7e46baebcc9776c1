"""The journal's day figures typed and clicked: the water and the body measurements."""

import pyatspi

from app import text_of
from desktop import Desktop, wait_for
from journeys_planner_rows import date_box
from journeys_typed import start_on_profile

# Measurements with a body fat worked out before, on a day before the profile's first weight.
MEASURED = "INSERT INTO measurements (PersonID, RecordID, ThisDate, Waist, BodyFat) VALUES (1, 1, '2004-02-28', 34, 20)"


def stored(app, sql):
    rows = app.query(sql)
    return rows[0][0] if rows else None


def stored_water(app):
    return stored(app, "SELECT WaterConsumed FROM other_daily_data WHERE PersonID = 1 AND ThisDate = '2004-03-02'")


def water_arrow(app, up):
    """A point on the upper or lower arrow of the spin bar standing just right of the water box."""
    box = app.find("text", "Water:").queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x = box.x + box.width + 9
    return (x, box.y + 2) if up else (x, box.y + box.height + 2)


def click_water(d, app, up, expected):
    d.click(water_arrow(app, up))
    wait_for(lambda: stored_water(app) == expected, f"{expected} glasses stored")
    assert text_of(app.find("text", "Water:")) == str(expected)


def journey_journal_water_and_body_fat():
    """The water's upper arrow adds a glass, each step stored at once; a waist the body fat cannot be
    worked out from (no weight before its day) leaves the stored body fat as it was."""
    with Desktop() as d:
        app = start_on_profile(d, [MEASURED])
        d.click(app.find("push button", "Journal"))
        click_water(d, app, True, 1)
        click_water(d, app, True, 2)
        click_water(d, app, False, 1)

        box = date_box(app)
        d.click(box)
        d.key("ctrl+a")
        d.type_text("2/28/2004")
        d.key("Tab")
        d.click(app.find("page tab", lambda name: name.strip() == "Body Measurements"))
        automatic = app.find("check box", lambda name: name.strip() == "Automatically calculate my Body Fat %")
        if not automatic.getState().contains(pyatspi.STATE_CHECKED):
            d.click(automatic)
        waist = app.find("text", "Waist:")
        app.wait_text(waist, "34")
        d.click(waist)
        d.key("ctrl+a")
        d.type_text("33")
        d.key("Tab")
        assert float(text_of(app.find("text", "Body Fat %:"))) == 20, text_of(app.find("text", "Body Fat %:"))
        app.menu("File", "Exit")
        assert app.wait_exit(30) == 0
        assert app.query("SELECT Waist, BodyFat FROM measurements WHERE PersonID = 1") == [(33, 20)]
