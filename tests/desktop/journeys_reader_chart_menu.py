"""The chart pop-up menu reaches a reader only where the mouse has it. The menu is a hidden item of the
main window's menu bar, which a screen reader can run without the menu: over a chart that shows
something its items work for the reader as for the mouse; over a magnified chart that a switch to a
profile without its series emptied, the mouse gets no menu, and the reader is offered no item and
gets nothing from pressing one. One start; the table is printed."""

import pyatspi

from desktop import Desktop, wait_for
from journeys_accessible import press
from journeys_box_once import CHART_1, GRAPHING_UNAVAILABLE, chart_point_in, popups, start_on_charts
from journeys_charts import PROPERTIES_TITLE, press_in_pane
from journeys_first_start import MAIN_TITLE
from journeys_reader_gate import answered, current_profile, menu_item, what_shows

ITEMS = ("Redraw", "Print", "Magnify", "Properties")


def offered(item):
    state = item.getState()
    return state.contains(pyatspi.STATE_SENSITIVE) and state.contains(pyatspi.STATE_ENABLED)


def mouse_menu(d, app):
    """A right-click on the magnified chart: whether a pop-up menu came (closed again)."""
    d.activate(CHART_1)
    before = popups(d)
    d.click(chart_point_in(app, app.window(CHART_1)), button=3)
    d.sync()
    came = bool(popups(d) - before)
    if came:
        d.key("Escape")
        wait_for(lambda: not popups(d) - before, "the pop-up menu closed")
    return came


def switch(d, app, name, box):
    d.activate(MAIN_TITLE)
    app.menu("Profiles", name)
    if box:
        answered(d, app, box, "No")
    wait_for(lambda: current_profile(app) == [name], f"{name} to be the current profile")
    d.sync()


def properties_by_reader(d, app):
    """The reader's Properties over a drawn chart: the window once, closed by Cancel."""
    assert press(d, menu_item(app, "PopupMenu2", "Properties"), "reader") is True
    window = app.window(PROPERTIES_TITLE)
    d.click(app.find("push button", "Cancel", within=window))
    d.wait_window_gone(PROPERTIES_TITLE)
    return "Chart Properties once"


def nothing_for_reader(d, app, name):
    """The reader's press of an item over the emptied chart: not offered, and nothing shows."""
    item = menu_item(app, "PopupMenu2", name)
    before = what_shows(d, app)
    press(d, item, "reader")
    d.sync()
    d.sync()
    after = what_shows(d, app)
    assert after == before, f"{name} by the reader showed {after} over {before}"
    return "offered" if offered(item) else "not offered, nothing"


def journey_reader_chart_menu():
    with Desktop() as d:
        app = start_on_charts(d)
        press_in_pane(d, app, "Magnify chart 1")
        app.window(CHART_1)
        table = []

        def row(case, got, wanted):
            table.append((case, got, "" if got == wanted else f"LOST: wanted {wanted}"))

        row("Ann's chart: the mouse's right-click", "menu" if mouse_menu(d, app) else "no menu", "menu")
        row("Ann's chart: Properties by the reader", properties_by_reader(d, app), "Chart Properties once")
        switch(d, app, "Bob", GRAPHING_UNAVAILABLE)
        assert d.window_ids(CHART_1), "the magnified chart closed with the switch"
        row("Bob, chart emptied: the mouse's right-click", "menu" if mouse_menu(d, app) else "no menu", "no menu")
        for name in ITEMS:
            row(f"Bob, chart emptied: {name} by the reader", nothing_for_reader(d, app, name), "not offered, nothing")
        switch(d, app, "Ann", None)
        row("Ann again: the mouse's right-click", "menu" if mouse_menu(d, app) else "no menu", "menu")
        row("Ann again: Properties by the reader", properties_by_reader(d, app), "Chart Properties once")
        print("the chart pop-up menu: the mouse and the reader")
        for case, got, lost in table:
            print(f"  {case:52} | {got} {lost}")
        lost = [r for r in table if r[2]]
        assert not lost, lost
        assert app.error_log() == "", app.error_log()
