"""Long work holds every input until it ends: the mouse's click, the keys and a screen reader's
request alike. A reader's press of a menu item (the menu bar's, a pop-up menu's), a button, a grid
row's select, a tab, or a text set, made while "Exporting Data...Please Wait" shows over a big
journal, runs nothing inside the export (which reads the journal's rows): the program goes on, the
file holds every row, and once the export ends each request is judged as the click made with them
is: the box the end brings stands in the way of both, and neither runs then or later. The charts
drawn anew over decades of the same profile alike, under "Drawing Charts...Please Wait": no box
comes at their end, so the click and keys on a chart's date list and the reader's presses of a
button and a menu item each run once after it, on their own targets, and the charts are drawn
whole. The backup of the big file, its restore and the import of an earlier version's big file:
the reader's presses of the window's own buttons and a menu item, a click of its Cancel and its
Help's key, made while the work runs, are judged under the box its end brings, and the archive,
the restored file and the imported one hold every row. One start; the tables are printed."""

import os
import shutil
import sqlite3
import subprocess
import time
import zipfile

from app import text_of
from desktop import BIN_DIR, SHIPPED_DIR, Desktop, DesktopError, center_of, wait_for
from journeys_busy_input import manager_stopped_while, stopped_while
from journeys_first_start import MAIN_TITLE, fill_box
from journeys_reader_gate import current_profile, menu_item, press_request, send_requests, text_request
from journeys_restart import answer_upgrade_notices, wait_for_main_window
from journeys_typed import PROFILE, start_on_profile
from xclient import Creations

ROWS = 240000
DAYS = 30000  # the charts' drawing stands for seconds
MEASURED = 4  # measurements a day
EXPORT_TITLE = "Export Meals Data"
EXPORTED = "Export Data"  # "Meals data exported successfully. Would you like to view this file ...?"
FOOD = "Banana, raw"
BACKUP_TITLE = "Trimlog Vexa Backup"
BACKUP_DONE = "Backup Complete"
RESTORE_TITLE = "Trimlog Vexa Restore"
RESTORE_DONE = "Restore Complete"
IMPORT_TITLE = "Import Data"
IMPORT_DONE = "Import Complete."
PREVIOUS_VERSION = "I own a previous version of Trimlog Vexa and want to import this data."
METER_TITLE = "Importing Data...Please Wait"
OK_NAMES = ("Backup Now", "Restore Now", "OK")
# the earlier version's file the import converts: the big journal but for its first rows
IMPORTED_ROWS = ROWS - 1000
REFUSED = "refused"
CHARTS_TITLE = "View Your Progress Graphically..."  # the charts' progress window's
ZOOM_TITLE = "Weight Loss by Week"
OPTIONS_TITLE = "Program Options"
PICKED_DATE = "3/1/2004"  # chart 2's last weighing
WORK_TIMEOUT = 300  # the longest the work may run on a loaded machine
ANSWERS_TIMEOUT = WORK_TIMEOUT + 120  # the program answers a reader's request held by the work once it has ended

BIG_JOURNAL = [
    "INSERT INTO people (PersonID, PersonName, Goal, GoalMethodID, GoalMethodLbsWeek, BirthDate, HeightFeet, "
    "HeightInches, GenderID, NutTargetID) VALUES (2, 'Bob', 180, 1, 1, '1975-01-01', 6, 0, 1, 23)",
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (2, '2004-03-01', 210, 0)",
    # Ann's journal: ROWS meals over DAYS days, a breakfast of one banana each
    f"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {ROWS}) "
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) "
    f"SELECT 1, i, date('2004-03-02', '-' || (i % {DAYS}) || ' days'), 1, 2815, 1, 105, 0 FROM n",
    # and a weighing and a measurement every day of them, for the charts to draw
    f"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {DAYS}) "
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) "
    "SELECT 1, date('2004-03-01', '-' || i || ' days'), 200 + i % 7, 0 FROM n",
    f"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {DAYS * MEASURED}) "
    "INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist, Hips) "
    f"SELECT 1, i, date('2004-03-01', '-' || (i / {MEASURED}) || ' days'), 40, 30 + i % 5, 42 FROM n",
]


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


def titled(d):
    """The windows shown but a tool tip, which has no title: the pointer left on a button under the
    work shows one."""
    return [title for title in d.shown_titles() if title]


def wait_work_end(d, app, calm, end):
    """Until the window titled end shows; fails at once when the program ends or a window other than
    calm's opens meanwhile (an input run under the work)."""
    def ended():
        if not app.running():
            return f"the program ended during the work (exit status {app.process.poll()})"
        others = set(titled(d)) - set(calm) - {end}
        if others:
            return f"a window opened under the work: {sorted(others)}"
        return end in d.shown_titles() and "ended"
    outcome = wait_for(ended, f'"{end}"', timeout=WORK_TIMEOUT)
    if outcome != "ended":
        raise DesktopError(outcome)


def judged(requests, answers):
    return [(name, REFUSED if answer == (False,) else f"ran: {answer}") for (name, _), answer in zip(requests, answers)]


def rows_in_backup(d, folder):
    with zipfile.ZipFile(os.path.join(folder, "tlgbak.zip")) as archive:
        archive.extract("tlg.dat", os.path.join(d.temp, "unpacked"))
    with sqlite3.connect(os.path.join(d.temp, "unpacked", "tlg.dat")) as db:
        return db.execute("SELECT COUNT(*) FROM meals WHERE PersonID = 1").fetchone()[0]


def work_under_input(d, app, kind, title, question, end):
    """Return in the question box lets the window's work begin; while it runs over the big file, the
    reader presses the window's own buttons and a menu item, the mouse clicks its Cancel and its Help
    key is typed. Each is judged under the box the end brings: the window and the box stand, and no
    other window came; and once the box is answered and the program has restarted on the file, none
    runs later (the profile is still Ann's). Gives the table's rows."""
    main = d.wait_window(MAIN_TITLE)
    window = app.window(title)
    requests = [(f"{kind}: reader: its window's {b.name}", press_request(b))
                for b in app.find_all("push button", None, within=window) if b.name in OK_NAMES + ("Cancel",)]
    requests.append((f"{kind}: reader: menu bar's Profiles > Bob", press_request(menu_item(app, "Profiles", "Bob"))))
    cancel_at = center_of(app.find("push button", "Cancel", within=window))  # read now: the work answers nothing
    d.activate(question)
    creations = Creations(d.display)
    # the Return that lets the work begin, then the inputs, none waited on: the program reads them
    # while it works
    d.x.key("Return")
    d.x.display.sync()
    begun_at = time.monotonic()
    wait_answers = send_requests(d, [request for _, request in requests], ANSWERS_TIMEOUT)
    d.x.click(*cancel_at, 1)
    d.x.key("alt+h")
    created_before_input = creations.before_mark(d.x)
    creations.close()
    wait_work_end(d, app, [MAIN_TITLE, title, METER_TITLE], end)
    # the work was still running when the input reached the X server: the box its end brings had
    # not been made yet (a look over the bus waits while a short work ends)
    still = not set(d.window_ids(end)) & set(created_before_input)
    print(f"the {kind} ran {time.monotonic() - begun_at:.1f} s after the requests were sent")
    rows = judged(requests, wait_answers())
    d.sync()
    standing = set(titled(d)) - {METER_TITLE}
    rows.append((f"{kind}: mouse: its window's Cancel; keys: its Help's alt+h",
                 REFUSED if standing == {MAIN_TITLE, title, end} else f"ran: {sorted(standing)}"))
    app.answer(end, "OK")
    d.wait_window_gone(end)
    wait_for_main_window(d, app.running, replacing=[main])
    answer_upgrade_notices(d)
    d.sync()
    assert still, f"the {kind} ended before the input was sent: nothing was tried under it"
    assert current_profile(app) == ["Ann"], f"run after the {kind}: {current_profile(app)}"
    return rows


def backup_under_input(d, app):
    """File > Backup Data... to a folder of the run's, confirmed, under input; the archive holds every
    row. Gives the table's rows and the folder."""
    folder = os.path.join(d.temp, "backup")
    os.makedirs(folder)
    app.menu("File", "Backup Data...")
    window = app.window(BACKUP_TITLE)
    fill_box(d, app, "Backup To:", folder, window)
    d.click(app.find("push button", "Backup Now", within=window))
    rows = work_under_input(d, app, "backup", BACKUP_TITLE, "Begin Backup", BACKUP_DONE)
    assert rows_in_backup(d, folder) == ROWS, f"{rows_in_backup(d, folder)} of {ROWS} rows backed up"
    return rows, folder


def restore_under_input(d, app, folder):
    """File > Restore Data... from the backup just made, confirmed, under input; the restored file holds
    every row again (one was taken away from the data file before) and is whole. Gives the table's rows."""
    with sqlite3.connect(os.path.join(d.data_dir, "tlg.dat")) as db:
        db.execute("DELETE FROM meals WHERE PersonID = 1 AND RecordID = 1")
    app.menu("File", "Restore Data...")
    window = app.window(RESTORE_TITLE)
    fill_box(d, app, "Restore From:", folder, window)
    d.click(app.find("push button", "Restore Now", within=window))
    rows = work_under_input(d, app, "restore", RESTORE_TITLE, "Continue with Restore?", RESTORE_DONE)
    assert file_state(d) == ("ok", ROWS), f"the restored file: {file_state(d)}"
    return rows


def import_under_input(d, app, source):
    """File > Other Tools > Import..., an earlier version's file of ROWS meals converted, confirmed,
    under input; the data file holds every row then. Gives the table's rows."""
    app.menu("File", "Other Tools", "Import From Trial/Previous Version...")
    window = app.window(IMPORT_TITLE)
    d.click(app.find("radio button", PREVIOUS_VERSION, within=window))
    fill_box(d, app, None, source, window)
    d.click(app.find("push button", "OK", within=window))
    rows = work_under_input(d, app, "import", IMPORT_TITLE, "Continue with Import?", IMPORT_DONE)
    assert file_state(d) == ("ok", IMPORTED_ROWS), f"the imported file: {file_state(d)}"
    return rows


def earlier_version_source(d):
    """A folder holding the big journal (but its first rows) in a data file of version 2.5."""
    current = os.path.join(d.temp, "earlier-2.7.dat")
    shutil.copyfile(os.path.join(SHIPPED_DIR, "tlg2x.dat"), current)
    with sqlite3.connect(current) as db:
        for statement in PROFILE + BIG_JOURNAL + [f"DELETE FROM meals WHERE RecordID <= {ROWS - IMPORTED_ROWS}"]:
            db.execute(statement)
    folder = os.path.join(d.temp, "earlier")
    os.makedirs(folder)
    subprocess.run([os.path.join(BIN_DIR, "dbtool"), "older", current, "2.5", os.path.join(folder, "tlg.dat")],
                   check=True)
    return folder


def file_state(d):
    with sqlite3.connect(os.path.join(d.data_dir, "tlg.dat")) as db:
        return (db.execute("PRAGMA integrity_check").fetchone()[0],
                db.execute("SELECT COUNT(*) FROM meals WHERE PersonID = 1").fetchone()[0])


def journal_state(d, app, date_box):
    """What the inputs would change: the windows shown, the profile, the journal's page and date box,
    the rows stored."""
    import pyatspi
    pages = [t.name.strip() for t in app.find_all("page tab") if t.getState().contains(pyatspi.STATE_SELECTED)]
    return (sorted(titled(d)), current_profile(app), pages, date_box.queryText().getText(0, -1),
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


def drawing_under_input(d, app, begin_at, start_at, requests, meter_focused=False):
    """A click at begin_at has the charts drawn, not waited on (the program answers nothing while it
    draws); while "Drawing Charts...Please Wait" stands, the mouse clicks chart 2's start date list at
    start_at and keys pick its last date, then the reader's requests go. Nothing runs inside the
    drawing. meter_focused: the progress window has the focus, and the window manager moves it to
    the clicked window only after the keys (the server sends them to the progress window, which is
    gone by the time the program reads them). Gives the program's answers, once it has ended."""
    calm = {MAIN_TITLE, CHARTS_TITLE} | ({ZOOM_TITLE} if d.window_ids(ZOOM_TITLE) else set())
    d.x.click(*begin_at, 1)
    d.x.display.sync()
    meter = wait_for(lambda: d.window_ids(CHARTS_TITLE), "the charts' progress window", 120,
                     interval=0.005, longest_interval=0.01)[0]
    order = Creations(d.display, watched=[meter])
    shown_at = time.monotonic()

    def click_and_keys():
        d.x.click(*start_at, 1)
        d.x.key("End")
        d.x.key("Return")
        d.x.display.sync()
    if meter_focused:
        d.x.request_activation(meter)
        wait_for(lambda: d.x.active_window() == meter, "the progress window to be active", 60)
    sent = {}

    def send():
        if meter_focused:
            manager_stopped_while(d, click_and_keys)
        else:
            click_and_keys()
        sent["answers"] = send_requests(d, [request for _, request in requests], ANSWERS_TIMEOUT)

    # The drawing can end within half a second of its window showing: the program waits while the
    # input is sent, as a loaded machine would hold it, so that the input comes under the work however
    # slowly this side sends it.
    stopped_while(app, send)
    wait_answers = sent["answers"]
    still = order.still_stands(d.x, meter)
    sent_after = time.monotonic() - shown_at
    during = shown_while(d, CHARTS_TITLE)
    assert still, (f"the drawing ended before the input reached the X server: nothing was tried under it "
                   f"(sent {sent_after:.1f} s after the progress window was seen, "
                   f"which stood {time.monotonic() - shown_at:.1f} s in all)")
    assert during <= calm, f"a window opened under the drawing: {sorted(during - calm)}"
    return wait_answers()


def shown_while(d, title):
    """The windows seen shown while the window titled title stood, until it is gone: only a look
    that found it standing after it as well counts (the input's own windows may follow at once)."""
    seen = set()

    def gone():
        standing = d.window_ids(title)
        if not standing:
            return True
        shown = set(titled(d))
        if d.window_ids(title) == standing:
            seen.update(shown)
        return False
    wait_for(gone, f'the end of "{title}"', WORK_TIMEOUT)
    return seen


def options_and_date(d, app):
    """Program Options, opened by the reader's press after the drawing: how many stand, and chart 2's
    start date then (read before the options close: they have the charts drawn anew); closed."""
    options = app.window(OPTIONS_TITLE)
    count = len(d.window_ids(OPTIONS_TITLE))
    typed = text_of(app.find("text", "Start Date, Chart 2"))
    d.click(app.find("push button", "Cancel", within=options))
    d.wait_window_gone(OPTIONS_TITLE)
    return count, ("ran once" if typed == PICKED_DATE else f"shows {typed!r}")


def once(answer, count, what):
    return f"ran once: {answer}" if count == 1 else f"{count} {what}, answered {answer}"


def charts_under_input(d, app):
    """The charts, drawn; Program Options' OK has them drawn again, under "Drawing Charts...Please
    Wait" for seconds: meanwhile the mouse's click on chart 2's start date list and keys that pick its
    last date, the reader's press of Magnify chart 1 and of the menu bar's Settings > Program
    Options.... No box comes at the end, so each runs once after it, on its own target. Then the
    charts left for the calendar and opened by their button, drawn under the same click and keys and
    the reader's press of the magnified chart's Close. Gives the table's rows."""
    main = app.window(MAIN_TITLE)
    charts = app.find("push button", "Charts", within=main)
    d.click(charts)
    start_at = center_of(app.find("text", "Start Date, Chart 2", timeout=120))
    drawn = charts_drawn(app)
    options_item = ("menu bar's Settings > Program Options...", press_request(menu_item(app, "Settings", "Program Options...")))
    requests = [("button Magnify chart 1", press_request(app.find("push button", "Magnify chart 1"))), options_item]
    app.menu("Settings", "Program Options...")
    ok_at = center_of(app.find("push button", "OK", within=app.window(OPTIONS_TITLE)))
    answers = drawing_under_input(d, app, ok_at, start_at, requests)
    shown, picked = options_and_date(d, app)
    rows = [("charts, drawn again: reader: button Magnify chart 1", once(answers[0], len(d.window_ids(ZOOM_TITLE)), "windows")),
            (f"charts, drawn again: reader: {options_item[0]}", once(answers[1], shown, "windows")),
            ("charts, drawn again: mouse: chart 2's start date list; keys: End, Return", picked)]
    assert charts_drawn(app) == drawn, f"the charts drawn under the input: {charts_drawn(app)}, before {drawn}"

    if not d.window_ids(ZOOM_TITLE):
        print_table(rows)
        raise DesktopError("the magnified chart 1 does not stand after the drawing")
    # the magnified chart stays while the calendar shows
    close = app.find("push button", "Close", within=app.window(ZOOM_TITLE))
    d.activate(MAIN_TITLE)
    d.click(app.find("push button", "Calendar", within=main))
    answers = drawing_under_input(d, app, center_of(charts), start_at, [("", press_request(close))])
    wait_for(lambda: not d.window_ids(ZOOM_TITLE), "the magnified chart's close")
    d.sync()
    typed = text_of(app.find("text", "Start Date, Chart 2"))
    rows += [("charts, opened: reader: magnified chart 1's Close",
              "ran once: closed" if answers[0] == (True,) else f"closed, answered {answers[0]}"),
             ("charts, opened: mouse: chart 2's start date list; keys: End, Return",
              "ran once" if typed == PICKED_DATE else f"shows {typed!r}")]
    close_magnified(d, app)
    d.sync()
    assert titled(d) == [MAIN_TITLE], f"run later: {titled(d)}"
    assert charts_drawn(app) == drawn, f"the charts opened under the input: {charts_drawn(app)}, before {drawn}"
    return rows + keys_for_the_progress_window(d, app, charts, start_at)


def keys_for_the_progress_window(d, app, charts, start_at):
    """The click on chart 2's start date list and End, Return made while the progress window has the
    focus, under the drawing Program Options' OK begins and the one the Charts button begins: the
    keys follow the click. Gives the table's rows."""
    def picked(kind, begin_at):
        drawing_under_input(d, app, begin_at, start_at, [], meter_focused=True)
        d.sync()
        typed = text_of(app.find("text", "Start Date, Chart 2"))  # each drawing shows its first date
        rows.append((f"charts, {kind}, the progress window active: mouse: chart 2's start date list; keys: End, Return",
                     "ran once" if typed == PICKED_DATE else f"shows {typed!r}"))
        if typed != PICKED_DATE:  # the list may still be open: the next row would not begin
            print_table(rows)
            raise DesktopError(f"the keys after the click under the drawing were lost: {rows[-1]}")

    rows = []
    app.menu("Settings", "Program Options...")
    picked("drawn again", center_of(app.find("push button", "OK", within=app.window(OPTIONS_TITLE))))
    d.click(app.find("push button", "Calendar", within=app.window(MAIN_TITLE)))
    picked("opened", center_of(charts))
    assert titled(d) == [MAIN_TITLE], f"run later: {titled(d)}"
    return rows


def charts_drawn(app):
    """Each chart's range as its date lists show it (chart 2's start is typed in)."""
    return [text_of(app.find("text", f"{end} Date, Chart {chart}"))
            for chart in (1, 2, 3, 4) for end in ("Start", "End") if (chart, end) != (2, "Start")]


def close_magnified(d, app):
    for _ in d.window_ids(ZOOM_TITLE):
        d.activate(ZOOM_TITLE)
        d.key("alt+F4")
    d.wait_window_gone(ZOOM_TITLE)


def print_table(rows):
    print("input during the work | once it has ended")
    for name, result in rows:
        print(f"  {name:60} | {result}")


def journey_long_work_holds_input():
    with Desktop() as d:
        source = earlier_version_source(d)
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
        meter = wait_for(lambda: set(d.window_ids(EXPORT_TITLE)) - {chooser}, "the export's progress window", 60,
                         interval=0.005, longest_interval=0.01).pop()
        order = Creations(d.display, watched=[meter])
        shown_at = time.monotonic()
        if not app.running():
            raise DesktopError("the program ended")
        calendar_at = center_of(calendar_button)
        sent = {}

        def send():
            sent["answers"] = send_requests(d, [request for _, request in requests], ANSWERS_TIMEOUT)
            d.x.click(*calendar_at, 1)  # the mouse at the same moment
            d.x.key("alt+v")  # and the keys of View > Calendar...
            d.x.key("c")

        # The export writes its rows in one go and can end within a second of its window showing: the
        # program waits while the input is sent, as a loaded machine would hold it, so that the input
        # comes under the work however slowly this side sends it.
        stopped_while(app, send)
        wait_answers = sent["answers"]
        still = order.still_stands(d.x, meter)
        wait_work_end(d, app, [MAIN_TITLE, EXPORT_TITLE], EXPORTED)
        print(f"the progress window showed, then the export ran {time.monotonic() - shown_at:.1f} s more")
        answers = wait_answers()
        rows = judged(requests, answers)
        app.answer(EXPORTED, "No")
        d.wait_window_gone(EXPORTED)
        d.sync()
        after = journal_state(d, app, date_box)
        rows.append(("mouse: button Calendar; keys: View > Calendar's alt+v, c", REFUSED if after == before else "ran"))
        rows = [(f"export: {name}", result) for name, result in rows]
        print_table(rows)
        assert still, "the export ended before the input reached the X server: nothing was tried under it"
        assert exported_rows(path) == ROWS, f"{exported_rows(path)} of {ROWS} rows exported"
        assert after == before, f"changed by input held under the export: {before} / {after}"
        assert all(result == REFUSED for _, result in rows), rows

        rows = charts_under_input(d, app)
        print_table(rows)
        assert all(result.startswith("ran once") for _, result in rows), rows

        rows, folder = backup_under_input(d, app)
        rows += restore_under_input(d, app, folder)
        rows += import_under_input(d, app, source)
        print_table(rows)
        assert all(result == REFUSED for _, result in rows), rows
