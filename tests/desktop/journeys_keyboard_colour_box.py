"""The colour boxes by the keyboard (chart properties, the options window, the profile administrator):
each is a Tab stop, Space opens its pop-up as a click does and Escape closes it again with the colour
kept; the arrow keys do nothing (the box has none). While the pop-up is open a reader finds its cells;
closed, none."""

from app import descendants, has_focus, text_of
from desktop import Desktop, DesktopError, wait_for
from journeys_accessible import (ADMIN_TITLE, CHANGE_TIMEOUT, OPTIONS_TITLE, close_window, control,
                                 open_chart_properties, open_options_on, open_profile_administrator, palette_cells,
                                 shown_windows, start_as_administrator, start_on_one_week)

PROPERTIES_TITLE = "Chart Properties"
# (window, how it is opened, its colour boxes by caption and which of the boxes so captioned)
WINDOWS = [(PROPERTIES_TITLE, open_chart_properties, [("Line Color:", 0), ("Points/Labels:", 0)]),
           (OPTIONS_TITLE, open_options_on("Display"), [("Color Schemes:", 0)]),
           (OPTIONS_TITLE, open_options_on("Charts 1"), [("Line Color:", 0), ("Points/Labels:", 2)])]
# (how the program is started, the windows then opened)
SESSIONS = [(start_on_one_week, WINDOWS),
            (start_as_administrator, [(ADMIN_TITLE, open_profile_administrator, [("Color Scheme:", 0)])])]


def tab_to(d, window, node, limit=25):
    """Tab until the control has the focus; a grid that has it gives it up by Ctrl+Tab (it keeps Tab
    for its cells)."""
    grids = _grids.get(window)
    if grids is None:
        grids = _grids[window] = [n for n in descendants(window, wanted=lambda role: role == "table")
                                  if n.getRoleName() == "table"]
    for _ in range(limit):
        if has_focus(node):
            return
        d.key("ctrl+Tab" if any(has_focus(grid) for grid in grids) else "Tab")
    raise DesktopError(f'Tab did not reach "{node.name}" in {limit} presses')


_grids = {}  # window: its grids


def key_case(d, app, window, name, index, key):
    """One key on a focused colour box: what came of it (the pop-up, the colour, the focus)."""
    box = control(app, window, "combo box", name, index)
    tab_to(d, window, box)
    colour = text_of(box)
    before = shown_windows(d, app)
    d.key(key)
    if key == "space":
        popup = wait_for(lambda: shown_windows(d, app) - before, f'"{name}"\'s pop-up', CHANGE_TIMEOUT)
        wait_for(lambda: palette_cells(box), "its cells over the bus", CHANGE_TIMEOUT)
        d.key("Escape")
        wait_for(lambda: not popup & shown_windows(d, app), f'"{name}"\'s pop-up to close', CHANGE_TIMEOUT)
        outcome = "opened its pop-up; Escape closed it"
    else:
        d.sync()
        if shown_windows(d, app) - before:
            return f"FAILED: {key} opened a window"
        outcome = "nothing"
    if text_of(box) != colour:
        return f"FAILED: the colour changed from {colour} to {text_of(box)}"
    if palette_cells(box):
        return "FAILED: the closed pop-up's cells are still on the bus"
    if not has_focus(box):
        return "FAILED: the box lost the focus"
    return outcome + ", colour and focus kept"


def journey_keyboard_colour_box():
    """The colour boxes of chart properties, the options window and the profile administrator: Tab
    reaches each, Space opens, Escape closes, arrows do nothing."""
    rows = []
    with Desktop() as d:
        for start, windows in SESSIONS:
            app = start(d)
            for title, open_window, boxes in windows:
                window = open_window(d, app)
                for name, index in boxes:
                    label = f"{name} #{index + 1}" if index else name
                    # Space again: the pop-up comes back on the bus after it went
                    for key in ("space", "Down", "Up", "space"):
                        try:
                            rows.append((title, label, key, key_case(d, app, window, name, index, key)))
                        except DesktopError as error:
                            rows.append((title, label, key, f"FAILED: {str(error)[:160]}"))
                close_window(d, title)
            app.menu("File", "Exit")
            assert app.wait_exit(30) == 0
    print("keyboard: colour boxes")
    for row in rows:
        print("  " + " | ".join(f"{cell:20}" for cell in row))
    failed = [row for row in rows if row[3].startswith("FAILED")]
    assert not failed, failed
