"""The charts window on a profile of one week: the redraws the program makes itself draw it."""

from desktop import Desktop, DesktopError, pdf_lines, wait_for
from journeys_catalogue_refusals import program_setting
from journeys_first_start import MAIN_TITLE
from journeys_printing import save_pdf

INVALID_RANGE = "Invalid date range"
OPTIONS_TITLE = "Program Options"
PROPERTIES_TITLE = "Chart Properties"
ZOOM_TITLE = "Weight Loss by Week"
# Two weigh-ins in the week of Sunday 2/29/2004: chart 1 has that one week, losing 2.5 lb.
ONE_WEEK_SQL = [
    "INSERT OR REPLACE INTO people (PersonID, PersonName, Goal, HeightFeet, HeightInches, BirthDate, GenderID) "
    "VALUES (1, 'Dana Example', 150, 5, 7, '1980-04-12', 2)",
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, '2004-03-01', 200), (1, '2004-03-03', 197.5)",
]


def refused_boxes(d, app, seconds=2.0):
    """Waits a moment for an "Invalid date range" box; answers each that came and counts them."""
    count = 0
    while True:
        try:
            wait_for(lambda: d.window_ids(INVALID_RANGE), "a refusal", timeout=seconds)
        except DesktopError:
            return count
        count += 1
        app.answer(INVALID_RANGE, "OK")
        d.wait_window_gone(INVALID_RANGE)


def chart_point(app, chart):
    """A point on a chart of the charts window: below its Redraw button, inside the chart."""
    import pyatspi
    box = app.find("push button", f"Redraw chart {chart}").queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height + 80


def magnify(d, app, button, title):
    """The charts pane scrolled with the wheel until the Magnify button stands inside the main window,
    then pressed: the magnified window, shown."""
    press_in_pane(d, app, button)
    return app.window(title)


def press_in_pane(d, app, button):
    """The charts pane scrolled with the wheel until the button stands inside the main window, then
    pressed."""
    import pyatspi
    main = app.window(MAIN_TITLE)
    bottom = (lambda box: box.y + box.height)(main.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
    bars = app.find_all("scroll bar", None, within=main)
    pane = max(bars, key=lambda bar: bar.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).height)

    def inside():
        box = app.find("push button", button).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.y + box.height < bottom
    for _ in range(40):
        if inside():
            break
        d.click(pane, button=5)
    d.click(app.find("push button", button))


def print_chart_1(d, app, name):
    d.click(app.find("push button", "Print chart 1"))
    app.answer("Print Chart", "OK")
    return pdf_lines(save_pdf(d, app, name))


def options_ok(d, app):
    """Settings > Program Options... and OK, with the charts window shown; the refusals it brought."""
    app.menu("Settings", "Program Options...")
    window = app.window(OPTIONS_TITLE)
    d.click(app.find("push button", "OK", within=window))
    refused = refused_boxes(d, app)
    d.wait_window_gone(OPTIONS_TITLE)
    return refused + refused_boxes(d, app, seconds=0.5)


def show_data_labels_on_chart_1(d, app):
    """Chart 1's Properties from its pop-up menu: Show Data Labels ticked, OK; the refusals it brought."""
    d.click(chart_point(app, 1), button=3)
    # the pop-up is the hidden menu bar item's menu, out of the accessible tree: its key picks it
    d.key("o")
    window = app.window(PROPERTIES_TITLE)
    box = app.find("check box", lambda name: name.strip() == "Show Data Labels", within=window)
    d.click(box)
    d.click(app.find("push button", "OK", within=window))
    # a refusal would come while the window closes
    refused = refused_boxes(d, app)
    d.wait_window_gone(PROPERTIES_TITLE)
    return refused


def journey_charts_one_week_redrawn():
    """Program Options > OK, chart 1's Properties > Show Data Labels > OK and Magnify, with the charts
    window open on a one-week profile: no box refuses the week, and the labels are drawn."""
    with Desktop() as d:
        d.prepare_data_file("tlg2x.dat", ONE_WEEK_SQL)
        d.write_ini({"Software": {program_setting("ShowTutorial"): "0"}})
        app = d.start_trimlog()
        app.window(MAIN_TITLE, timeout=30)
        d.click(app.find("push button", "Charts"))
        app.find("label", "1. Weight Lost by Week")
        assert refused_boxes(d, app) == 0, "the charts window refused its own week"

        after_options = options_ok(d, app)
        after_properties = show_data_labels_on_chart_1(d, app)
        assert (after_options, after_properties) == (0, 0), \
            f"refused: {after_options} after Program Options, {after_properties} after Properties"

        # the printed chart is the one on the screen: its week carries its value label
        lines = print_chart_1(d, app, "week.pdf")
        assert lines[0].split() == ["Weight", "Lost", "by", "Week", "2/29/2004", "-", "2/29/2004"], lines[:3]
        assert any("2.5" in line.split() for line in lines), lines

        # the magnified chart takes the week over and draws it
        d.click(app.find("push button", "Magnify chart 1"))
        zoom = app.window(ZOOM_TITLE)
        assert refused_boxes(d, app) == 0, "the magnified chart refused the week"
        d.click(app.find("push button", "Close", within=zoom))
        d.wait_window_gone(ZOOM_TITLE)

        # leaving the charts window for the calendar and coming back refuses nothing either
        d.click(app.find("push button", "Calendar"))
        d.click(app.find("push button", "Charts"))
        app.find("label", "1. Weight Lost by Week")
        assert refused_boxes(d, app) == 0, "refused on coming back to the charts"
        assert app.error_log() == "", app.error_log()
