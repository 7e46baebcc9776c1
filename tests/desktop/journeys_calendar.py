"""The calendar: weights typed into the day boxes."""

import datetime

from desktop import Desktop
from journeys_first_start import MAIN_TITLE, finish_wizard


def weight_box(app, day):
    return app.find("text", f"Weight on {day.month}/{day.day}/{day.year}")


def journey_weight_then_exit():
    """A weight typed into a day's box and File > Exit at once: the close stores it."""
    today = datetime.date.today()
    start = today.replace(day=1) if today.day > 1 else today
    with Desktop() as d:
        app = d.start_trimlog()
        finish_wizard(d, app, start=start)
        # the box is clicked into, so the journey tests the save on close, not the start-up's focus
        day = today if today != start else today + datetime.timedelta(days=1)
        box = weight_box(app, day)
        d.click(box)
        d.key("ctrl+a")
        d.type_text("179.4")
        app.wait_text(box, "179.4")
        app.menu("File", "Exit")
        assert app.wait_exit(30) == 0
        rows = app.query("SELECT ThisDate, ThisWeight FROM weight_loss WHERE PersonID = 1 ORDER BY ThisDate")
        assert rows == [(start.isoformat(), 182.5), (day.isoformat(), 179.4)], rows
        assert app.error_log() == "", app.error_log()
        # the next start shows it
        again = d.start_trimlog()
        again.window(MAIN_TITLE, timeout=30)
        assert again.wait_text(weight_box(again, day), lambda text: text.startswith("179.4"))
