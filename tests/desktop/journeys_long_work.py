"""Long work holds every input until it ends: the mouse's click and a screen reader's request alike.
A reader's press of a menu item (the menu bar's, a pop-up menu's), a button, a grid row's select, a
tab, or a text set, made while "Exporting Data...Please Wait" shows over a big journal, runs nothing
inside the export (which reads the journal's rows): the program goes on, the file holds every row,
and once the export ends each request is judged as the click made with them is: the box the end
brings stands in the way of both, and neither runs then or later. The backup of the same big file
alike: the reader's presses of its own window's buttons and a menu item, and a click of its Cancel,
made while it compacts and writes, are judged under its "Backup Complete" box, and the archive holds
every row. One start; the tables are printed."""

import os
import sqlite3
import time
import zipfile

from desktop import Desktop, DesktopError, center_of, wait_for
from journeys_first_start import MAIN_TITLE, fill_box
from journeys_reader_gate import current_profile, menu_item, press_request, reader_bus, text_request
from journeys_typed import start_on_profile

ROWS = 240000
EXPORT_TITLE = "Export Meals Data"
EXPORTED = "Export Data"  # "Meals data exported successfully. Would you like to view this file ...?"
FOOD = "Banana, raw"
BACKUP_TITLE = "Trimlog Vexa Backup"
BACKUP_DONE = "Backup Complete"
REFUSED = "refused"

BIG_JOURNAL = [
    "INSERT INTO people (PersonID, PersonName, Goal, GoalMethodID, GoalMethodLbsWeek, BirthDate, HeightFeet, "
    "HeightInches, GenderID, NutTargetID) VALUES (2, 'Bob', 180, 1, 1, '1975-01-01', 6, 0, 1, 23)",
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (2, '2004-03-01', 210, 0)",
    # Ann's journal: ROWS meals over some years, a breakfast of one banana each
    f"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ROWS}) "
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) "
    "SELECT 1, i, date('2004-03-02', '-' || (i % 2000) || ' days'), 1, 2815, 1, 105, 0 FROM n",
]


def send_requests(d, requests):
    """The reader's requests sent on the accessibility bus without waiting for their answers (the
    program may answer only once its work has ended); gives a function that waits for all answers."""
    from gi.repository import Gio, GLib
    bus = reader_bus(d)
    answers = [None] * len(requests)

    def answered(connection, result, index):
        try:
            answers[index] = connection.call_finish(result).unpack()
        except GLib.Error as error:
            answers[index] = f"error: {error.message}"

    for index, (node, interface, member, arguments) in enumerate(requests):
        bus.call(node.app.bus_name, node.path, interface, member, arguments, None, Gio.DBusCallFlags.NONE,
                 -1, None, answered, index)
    context = GLib.MainContext.default()

    def wait_answers():
        def all_answered():
            while context.iteration(False):
                pass
            return None not in answers
        wait_for(all_answered, "the program's answers to the reader's requests", timeout=120)
        return answers
    return wait_answers


def exported_rows(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return sum(1 for line in f if FOOD in line)


def choose_file(d, app, path):
    """The export's file chooser (titled as the question before it) answered with path."""
    chooser = wait_for(lambda: next((w for w in app.windows() if w.name == EXPORT_TITLE
                                      and app.find_all("push button", "Save", within=w)), None),
                       "the export's file chooser")
    window = d.wait_window(EXPORT_TITLE)
    d.activate(EXPORT_TITLE)
    app.find("text", None, within=chooser)
    # the chooser opens with its file name box in focus
    d.key("ctrl+a")
    d.type_text(path)
    d.key("Return")
    return window


def wait_work_end(d, app, calm, end):
    """Until the window titled end shows; fails at once when the program ends or a window other than
    calm's opens meanwhile (an input run under the work)."""
    def ended():
        if not app.running():
            return f"the program ended during the work (exit status {app.process.poll()})"
        others = set(d.shown_titles()) - set(calm) - {end}
        if others:
            return f"a window opened under the work: {sorted(others)}"
        return end in d.shown_titles() and "ended"
    outcome = wait_for(ended, f'"{end}"', timeout=300)
    if outcome != "ended":
        raise DesktopError(outcome)


def judged(requests, answers):
    return [(name, REFUSED if answer == (False,) else f"ran: {answer}") for (name, _), answer in zip(requests, answers)]


def rows_in_backup(d, folder):
    with zipfile.ZipFile(os.path.join(folder, "tlgbak.zip")) as archive:
        archive.extract("tlg.dat", os.path.join(d.temp, "unpacked"))
    with sqlite3.connect(os.path.join(d.temp, "unpacked", "tlg.dat")) as db:
        return db.execute("SELECT COUNT(*) FROM meals WHERE PersonID = 1").fetchone()[0]


def backup_under_input(d, app):
    """File > Backup Data... to a folder of the run's, confirmed; while it compacts and writes the
    big file, the reader presses the backup window's own buttons and a menu item, and the mouse
    clicks Cancel. Gives the table's rows."""
    folder = os.path.join(d.temp, "backup")
    os.makedirs(folder)
    app.menu("File", "Backup Data...")
    window = app.window(BACKUP_TITLE)
    fill_box(d, app, "Backup To:", folder, window)
    backup_now = app.find("push button", "Backup Now", within=window)
    cancel = app.find("push button", "Cancel", within=window)
    requests = [
        ("backup: reader: its window's Backup Now", press_request(backup_now)),
        ("backup: reader: its window's Cancel", press_request(cancel)),
        ("backup: reader: menu bar's Profiles > Bob", press_request(menu_item(app, "Profiles", "Bob"))),
    ]
    cancel_at = center_of(cancel)  # read now: the program answers no question while it compacts
    d.click(backup_now)
    d.activate("Begin Backup")
    # the Return that lets the backup begin, then the inputs, none waited on: the program reads them
    # while it works
    d.x.key("Return")
    d.x.display.sync()
    wait_answers = send_requests(d, [request for _, request in requests])
    d.x.click(*cancel_at, 1)
    still = BACKUP_DONE not in d.shown_titles()
    wait_work_end(d, app, [MAIN_TITLE, BACKUP_TITLE], BACKUP_DONE)
    rows = judged(requests, wait_answers())
    rows.append(("backup: mouse: its window's Cancel", REFUSED if BACKUP_TITLE in d.shown_titles() else "ran"))
    app.answer(BACKUP_DONE, "OK")
    d.wait_window_gone(BACKUP_DONE)
    assert still, "the backup ended before the requests were sent: nothing was tried under it"
    assert rows_in_backup(d, folder) == ROWS, f"{rows_in_backup(d, folder)} of {ROWS} rows backed up"
    return rows


def journal_state(d, app, date_box):
    """What the inputs would change: the windows shown, the profile, the journal's page and date box,
    the rows stored."""
    import pyatspi
    pages = [t.name.strip() for t in app.find_all("page tab") if t.getState().contains(pyatspi.STATE_SELECTED)]
    return (sorted(d.shown_titles()), current_profile(app), pages, date_box.queryText().getText(0, -1),
            app.query("SELECT COUNT(*) FROM meals"))


def row_request(table, row):
    from gi.repository import GLib
    return table, "org.a11y.atspi.Table", "AddRowSelection", GLib.Variant("(i)", (row,))


def inputs(d, app):
    """Each input of the table: its name and the request it makes (None: the mouse's click)."""
    main = app.window(MAIN_TITLE)
    grid = app.find("table", "Meals")
    exercises = next(t for t in app.find_all("page tab") if t.name.strip().startswith("Exercises"))
    date_box = app.find_all("text", within=main)[0]
    return [
        ("reader: menu bar's View > Calendar...", press_request(menu_item(app, "View", "Calendar..."))),
        ("reader: menu bar's Profiles > Bob", press_request(menu_item(app, "Profiles", "Bob"))),
        ("reader: pop-up menu's View Journal Options",
         press_request(menu_item(app, "PopupMenu3", "View Journal Options"))),
        ("reader: button Calendar", press_request(app.find("push button", "Calendar", within=main))),
        ("reader: a row's select in the grid", row_request(grid, 3)),
        ("reader: tab Exercises", press_request(exercises)),
        (f"reader: text set of the box {date_box.name!r}", text_request(date_box, "1/1/2001")),
    ], date_box


def print_table(rows):
    print("input during the work | once it has ended")
    for name, result in rows:
        print(f"  {name:60} | {result}")


def journey_long_work_holds_input():
    with Desktop() as d:
        app = start_on_profile(d, BIG_JOURNAL)
        d.click(app.find("push button", "Journal"))
        d.click(app.find("radio button", lambda n: n.strip() == "View All Dates"))
        app.find("table", "Meals", timeout=120)
        requests, date_box = inputs(d, app)
        calendar_button = app.find("push button", "Calendar", within=app.window(MAIN_TITLE))
        before = journal_state(d, app, date_box)
        path = os.path.join(d.temp, "meals.txt")

        app.menu("File", "Other Tools", "Export Current Meals Data...")
        app.answer(EXPORT_TITLE, "Yes")
        chooser = choose_file(d, app, path)
        # the progress window, titled as the chooser before it
        wait_for(lambda: set(d.window_ids(EXPORT_TITLE)) - {chooser}, "the export's progress window", 60,
                 interval=0.005, longest_interval=0.01)
        shown_at = time.monotonic()
        if not app.running():
            raise DesktopError("the program ended")
        wait_answers = send_requests(d, [request for _, request in requests])
        d.click(calendar_button)  # the mouse at the same moment
        still = d.window_ids(EXPORT_TITLE)
        wait_work_end(d, app, [MAIN_TITLE, EXPORT_TITLE], EXPORTED)
        print(f"the progress window showed, then the export ran {time.monotonic() - shown_at:.1f} s more")
        answers = wait_answers()
        rows = judged(requests, answers)
        app.answer(EXPORTED, "No")
        d.wait_window_gone(EXPORTED)
        d.sync()
        after = journal_state(d, app, date_box)
        rows.append(("mouse: button Calendar", REFUSED if after == before else "ran"))
        rows = [(f"export: {name}", result) for name, result in rows]
        print_table(rows)
        assert still, "the export ended before the requests were sent: nothing was tried under it"
        assert exported_rows(path) == ROWS, f"{exported_rows(path)} of {ROWS} rows exported"
        assert after == before, f"changed by input held under the export: {before} / {after}"
        assert all(result == REFUSED for _, result in rows), rows

        rows = backup_under_input(d, app)
        print_table(rows)
        assert all(result == REFUSED for _, result in rows), rows
