"""The keys of a list's rows, on the real program: the links window's rows open by Enter, Space and a
reader's press as by the mouse (the web browser stands in as a script that notes each address), and
Escape in a dialog's list does what it does from the dialog's boxes (the add-exercise dialog and the
food picker close)."""

import os
import stat

from desktop import Desktop, DesktopError, wait_for
from journeys_first_start import MAIN_TITLE
from journeys_keyboard import PICKER_TITLE, open_picker
from journeys_leave_windows import show_journal
from journeys_reader_events import EXERCISE_PICKER_TITLE
from journeys_tab_order import ROWS
from journeys_typed import start_on_profile

# Stands in for the desktop's opener of web addresses: notes each address it is given.
OPENER = """#!/bin/sh
printf '%s\\n' "$1" >> "{record}"
"""


def install_opener(d):
    """A web-address opener first on the program's path; the file of the addresses it was given."""
    folder = os.path.join(d.temp, "opener")
    os.makedirs(folder)
    record = os.path.join(folder, "opened.txt")
    script = os.path.join(folder, "xdg-open")
    with open(script, "w") as f:
        f.write(OPENER.format(record=record))
    os.chmod(script, stat.S_IRWXU)
    d.env["PATH"] = folder + os.pathsep + d.env.get("PATH", "")
    return record


def opened(record):
    if not os.path.exists(record):
        return []
    with open(record) as f:
        return f.read().split()


def wait_opened(record, expected, what):
    wait_for(lambda: opened(record) == expected, what)


def journey_links_rows_by_keys():
    """On the links window: the reader gives the list the focus; Enter opens the current row, Down and
    Space the next, the reader's press of the third row's cell the third; each once."""
    import pyatspi
    rows = []
    with Desktop() as d:
        record = install_opener(d)
        app = start_on_profile(d, ROWS)
        addresses = [row[0] for row in app.query("SELECT Address FROM links ORDER BY Rank, LinkID")]
        d.click(app.find("push button", "Links"))
        grid = app.find("table", "Click on a Web Site Below")
        grid.queryComponent().grabFocus()
        wait_for(lambda: grid.getState().contains(pyatspi.STATE_FOCUSED), "the list with the focus")
        steps = [("Enter", lambda: d.key("Return"), addresses[:1]),
                 ("Down, Space", lambda: d.key("Down", "space"), addresses[:2]),
                 ("a reader's press of row 3", lambda: press_cell(grid, 2), addresses[:3])]
        for label, step, expected in steps:
            try:
                step()
                wait_opened(record, expected, label)
                rows.append((label, f"opens {expected[-1]}"))
            except NotImplementedError:
                rows.append((label, "FAILED: the row offers a reader no action"))
            except DesktopError:
                rows.append((label, f"FAILED: opened {opened(record)}"))
    report("links: the rows opened without the mouse", rows)


def report(heading, rows):
    """The table printed; fails on any row that failed."""
    print(heading)
    for label, outcome in rows:
        print(f"  {label:45} {outcome}")
    failed = [row for row in rows if row[1].startswith("FAILED")]
    assert not failed, failed


def press_cell(grid, row):
    table = grid.queryTable()
    cell = table.getAccessibleAt(row, table.nColumns - 1)
    action = cell.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    assert "Press" in names, names
    action.doAction(names.index("Press"))


def journey_escape_in_dialog_lists():
    """Escape with the focus in the add-exercise dialog's exercise list and in the food picker's food
    list closes the dialog, as from its boxes; nothing is added."""
    import pyatspi
    rows = []
    with_list = [("Exercises/Workouts", EXERCISE_PICKER_TITLE, "Exercise List"),
                 ("Meals/Snacks", PICKER_TITLE, "Food List")]
    with Desktop() as d:
        app = start_on_profile(d, ROWS)
        show_journal(d, app)
        counts = app.query("SELECT (SELECT COUNT(*) FROM meals), (SELECT COUNT(*) FROM activities)")
        for page_name, title, grid_name in with_list:
            if title == PICKER_TITLE:
                open_picker(d, app)
            else:
                d.click(app.find("page tab", lambda n: n.strip() == page_name))
                d.click(app.find("push button", "New"))
            window = app.window(title)
            d.activate(title)
            grid = app.find("table", grid_name, within=window)
            grid.queryComponent().grabFocus()
            wait_for(lambda: grid.getState().contains(pyatspi.STATE_FOCUSED), f"{grid_name} with the focus")
            d.key("Down")
            d.key("Escape")
            try:
                d.wait_window_gone(title)
                rows.append((title, "closed by Escape in its list"))
            except DesktopError:
                rows.append((title, "FAILED: Escape in its list leaves it open"))
                d.key("alt+F4")
                d.wait_window_gone(title)
            d.wait_active(MAIN_TITLE)
        assert app.query("SELECT (SELECT COUNT(*) FROM meals), (SELECT COUNT(*) FROM activities)") == counts
    report("keyboard: Escape in a dialog's list", rows)
