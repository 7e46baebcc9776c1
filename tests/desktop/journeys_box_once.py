"""One box per user action, none that brings itself back: profiles short of some data, the charts
window and each magnified chart, every door into their drawing (open, Magnify, Redraw, Properties >
OK, an activation, the window manager's close). The windows draw on activation, and answering a
box activates them again: only the real window manager shows that."""

import time

from desktop import Desktop, wait_for
from journeys_first_start import MAIN_TITLE
from journeys_follow import BMI, BMI_ERROR, CHART_2, CHART_4
from journeys_charts import PROPERTIES_TITLE, press_in_pane
from journeys_profile_in_use import program_settings

CHART_1, CHART_3 = "Weight Loss by Week", "Calories and Nutrients by Day"
GRAPHING_UNAVAILABLE = "Graphing Unavailable"
# The boxes a chart window can show, and the button each is answered with.
BOXES = {BMI_ERROR: "OK", GRAPHING_UNAVAILABLE: "No", "Invalid date range": "OK", "Error Loading Graphs": "OK",
         "Error Loading Setup Info": "OK"}
# This many in a row is a box that feeds itself: the journey stops there.
LOOPING = 4
MAGNIFIED = {CHART_1: "Magnify chart 1", CHART_2: "Magnify chart 2", CHART_3: "Magnify chart 3",
             CHART_4: "Magnify chart 4", BMI: "Magnify"}

# Di has weighings, meals and measurements but no height; Bob meals only; Eve one weighing, meals and
# one measurement; Cy weighings, meals and a height but no measurement. Ann has everything.
PROFILES_SQL = [
    "INSERT INTO people (PersonID, PersonName, Goal, HeightFeet, HeightInches, BirthDate, GenderID) VALUES "
    "(1, 'Ann', 150, 5, 7, '1980-04-12', 2), (2, 'Di', 160, NULL, NULL, '1985-01-01', 2), "
    "(3, 'Bob', 220, 6, 0, '1975-01-01', 1), (4, 'Eve', 140, 5, 5, '1990-01-01', 2), "
    "(5, 'Cy', 170, 5, 9, '1970-01-01', 1)",
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, '2004-02-02', 200), (1, '2004-02-16', 196), "
    "(2, '2004-03-01', 170), (2, '2004-03-08', 167), (4, '2004-03-01', 150), (5, '2004-03-01', 190), "
    "(5, '2004-03-08', 188)",
    "INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist) VALUES (1, 1, '2004-02-02', 42, 30), "
    "(1, 2, '2004-02-16', 38, 29), (2, 1, '2004-03-01', 40, 30), (2, 2, '2004-03-08', 39, 29), "
    "(4, 1, '2004-03-01', 36, 28)",
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
    "(90001, 'Xfood', 3, '1 cup', 100, 2)",
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) "
    "SELECT p, 1, '2004-03-01', 1, 90001, 18, 1800, 0 FROM (SELECT 1 AS p UNION SELECT 2 UNION SELECT 3 "
    "UNION SELECT 4 UNION SELECT 5) UNION ALL "
    "SELECT p, 2, '2004-03-02', 1, 90001, 19, 1900, 0 FROM (SELECT 1 AS p UNION SELECT 2 UNION SELECT 3 "
    "UNION SELECT 4 UNION SELECT 5)",
]


def shown_boxes(d):
    return [title for title in d.shown_titles() if title in BOXES]


def answer_boxes(d, app):
    """Every box the door brought, answered as a user who wants it gone; their titles. A box that
    comes again each time it is answered stops the journey."""
    told = []
    d.sync()
    d.sync()
    while shown := shown_boxes(d):
        title = shown[0]
        told.append(title)
        if len(told) == LOOPING:
            raise AssertionError(f"a box that feeds itself: {told}")
        wid = d.wait_window(title)
        d.click(app.find("push button", BOXES[title], within=app.window(title)))
        wait_for(lambda: wid not in d.window_ids(title), f'the box "{title}" to go')
        # the window manager activates the window under the box, which may draw again
        d.sync()
        d.sync()
    return told


def chart_point_in(app, window):
    """A point inside a magnified chart: below the window's Redraw button."""
    import pyatspi
    box = app.find("push button", "Redraw", within=window).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height + 120


def popups(d):
    """The pop-ups on the screen (windows the window manager does not manage, such as menus)."""
    from Xlib import X, error
    shown = set()
    for top in d.x.root.query_tree().children:
        try:
            attributes = top.get_attributes()
        except error.XError:  # gone meanwhile
            continue
        if attributes.override_redirect and attributes.map_state == X.IsViewable:
            shown.add(top.id)
    return shown


def properties_ok(d, app, title):
    """The chart's pop-up menu > Properties > OK; False when the chart offers no menu."""
    window = app.window(title)
    d.activate(title)
    before = popups(d)
    d.click(chart_point_in(app, window), button=3)
    d.sync()
    if not popups(d) - before:
        return False
    # the pop-up is the hidden menu bar item's menu, out of the accessible tree: its key picks it
    d.key("o")
    d.click(app.find("push button", "OK", within=app.window(PROPERTIES_TITLE)))
    d.wait_window_gone(PROPERTIES_TITLE)
    return True


def resize_and_back(d, app, title):
    """The window made smaller and then as large as it was again, so that it stays on the screen."""
    import pyatspi
    box = app.window(title).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for more in (-40, 0):
        d.xdotool("windowsize", str(d.wait_window(title)), str(box.width + more), str(box.height + more))
        d.sync()


def doors_of_magnified(d, app, title, record):
    """Magnify, Redraw, Properties > OK, an activation and the window manager's close of one
    magnified window; each door's boxes recorded. False when its Magnify is off."""
    import pyatspi
    d.activate(MAIN_TITLE)
    button = app.find("push button", MAGNIFIED[title])
    if not button.getState().contains(pyatspi.STATE_SENSITIVE):
        record("Magnify", None)
        return
    if not d.window_ids(title):
        # the window may tell its box before the window manager shows it
        press_in_pane(d, app, MAGNIFIED[title])
    record("Magnify", answer_boxes(d, app))
    d.wait_window(title)
    if not d.window_ids(title):
        return
    window = app.window(title)
    if title != BMI:
        redraw = app.find("push button", "Redraw", within=window)
        if redraw.getState().contains(pyatspi.STATE_SENSITIVE):
            d.click(redraw)
            record("Redraw", answer_boxes(d, app))
        else:
            record("Redraw", None)
        offered = properties_ok(d, app, title)
        record("Properties OK", answer_boxes(d, app) if offered else None)
    resize_and_back(d, app, title)
    record("resize", answer_boxes(d, app))
    d.activate(MAIN_TITLE)
    d.activate(title)
    record("activation", answer_boxes(d, app))
    d.x.request_close(d.wait_window(title))
    d.wait_window_gone(title)
    record("close", answer_boxes(d, app))


def switch_to(d, app, name):
    d.activate(MAIN_TITLE)
    app.menu("Profiles", name)


def journey_charts_box_once():
    """Di (no height), Bob (no weighing), Eve (one weighing) and Cy (no measurement), each switched to
    with the charts window up, in one start: the charts window tells each what it cannot draw once
    (Bob's "Graphing Unavailable", Di's BMI error), and every door of every magnified chart shows at
    most one box, none of them again once answered."""
    rows = []
    failed = []
    try:
        run_box_once(rows, failed)
    finally:
        print("Boxes by profile and door")
        for name, took, doors in rows:
            print(f"  {name} | {took} | {'; '.join(doors)}")
    assert not failed, failed


def start_on_charts(d):
    """The program started on Ann's charts, the other profiles' data beside hers."""
    d.prepare_data_file("tlg2x.dat", PROFILES_SQL)
    d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", NutrientID="1"))
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=30)
    d.click(app.find("push button", "Charts"))
    return app


def run_box_once(rows, failed):
    with Desktop() as d:
        app = start_on_charts(d)
        assert answer_boxes(d, app) == [], "Ann's charts showed a box"
        wanted_open = {"Di": [BMI_ERROR], "Bob": [GRAPHING_UNAVAILABLE], "Eve": [], "Cy": []}
        for name, wanted in wanted_open.items():
            started = time.monotonic()
            switch_to(d, app, name)
            told = answer_boxes(d, app)
            doors = [f"open: {', '.join(told) or 'no box'}"]
            row = [name, "", doors]
            rows.append(row)
            if told != wanted:
                failed.append((name, "charts window", "open", told))

            told_by = {}  # each window's boxes over its doors

            def record(door, boxes, window="charts window"):
                doors.append(f"{door}: {'off' if boxes is None else ', '.join(boxes) or 'no box'}")
                earlier = told_by.setdefault(window, [])
                if boxes and (len(boxes) > 1 or any(box in earlier for box in boxes)):
                    failed.append((name, window, door, boxes))
                earlier.extend(boxes or [])
            told_by["charts window"] = list(told)
            resize_and_back(d, app, MAIN_TITLE)
            record("resize", answer_boxes(d, app))
            for title in MAGNIFIED:
                doors_of_magnified(d, app, title, lambda door, boxes, t=title: record(f"{t} {door}", boxes, t))
            row[1] = f"{time.monotonic() - started:.0f} s"
            switch_to(d, app, "Ann")
            answer_boxes(d, app)
