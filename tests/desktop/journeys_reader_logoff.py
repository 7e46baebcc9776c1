"""What a screen reader can read after Log Off in the multi-profile edition: nothing of the profile that
was logged on. The whole accessibility tree of the program is read, every object of every window, shown
or hidden, table cells included, with its name, description and text."""

import datetime
import time

from desktop import Desktop, DesktopError, accessible_children, wait_for
from journeys_charts import ZOOM_TITLE, magnify
from journeys_first_start import MAIN_TITLE
from journeys_follow import MAGNIFY, QUICK_BUTTON
from journeys_profile_in_use import LOGON_TITLE, log_off, log_on, program_settings
from journeys_tools_logoff import TOOLS_TITLE
from journeys_typed import QUICK_TITLE

TODAY = datetime.date.today().isoformat()
WEEK_AGO = (datetime.date.today() - datetime.timedelta(days=7)).isoformat()
# Ann's own words and figures, none of which the shipped file or the program holds otherwise
ANN = {"name": "Ann Quillfeather", "surname": "Quillfeather", "goal": "163.5", "weight": "181.25",
       "earlier weight": "184.75", "note": "heron loop at dawn", "chest": "39.25", "earlier chest": "41.75"}
ANN_SQL = [
    "INSERT INTO people (PersonID, PersonName, Goal, HeightFeet, HeightInches, BirthDate, GenderID, UserID) "
    "VALUES (2, 'Ann Quillfeather', 163.5, 5, 6, '1980-04-12', 2, 'ann')",
    f"INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (2, '{WEEK_AGO}', 184.75), (2, '{TODAY}', 181.25)",
    f"INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (2, 1, '{TODAY}', 'Walked the heron loop at dawn')",
    f"INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest) VALUES (2, 1, '{WEEK_AGO}', 41.75), "
    f"(2, 2, '{TODAY}', 39.25)",
]
TOOLS_NOTICE = "Please Remember..."
TREE_LIMIT = 200_000  # objects: a bound on the walk, far above what the program shows


def _texts(node):
    """Everything a reader can read of one object."""
    texts = [node.name or "", node.description or ""]
    try:
        text = node.queryText()
        texts.append(text.getText(0, text.characterCount))
    except Exception:  # no text, or gone meanwhile
        pass
    return texts


def whole_tree(app):
    """(path, text) for every object of the program over AT-SPI: every window, shown or not, every
    object under it, table cells too."""
    found, queue, seen = [], [(app.accessible(), "")], 0
    while queue:
        node, path = queue.pop()
        seen += 1
        if seen > TREE_LIMIT:
            raise DesktopError(f"more than {TREE_LIMIT} accessible objects")
        try:
            role = node.getRoleName()
        except Exception:  # gone meanwhile
            continue
        here = f"{path}/{role}"
        found += [(here, text) for text in _texts(node) if text]
        queue += [(child, here) for child in accessible_children(node)]
    return found


def traces_of(tree, words):
    return [(path, text) for path, text in tree if any(word in text for word in words)]


def open_journal_notes(d, app):
    d.click(app.find("push button", "Journal"))
    d.click(app.find("page tab", lambda name: name.strip() == "Notes"))
    return [ANN["note"]], []


def open_calendar(d, app):
    d.click(app.find("push button", "Calendar"))
    return [ANN["weight"]], []


def open_quick_journal(d, app):
    d.click(app.find("push button", "Calendar"))
    button = app.find("push button", QUICK_BUTTON)
    wait_for(lambda: d.click(button) or d.window_ids(QUICK_TITLE), "the quick journal open")
    app.window(QUICK_TITLE)
    return [ANN["goal"]], [QUICK_TITLE]


def open_magnified_charts(d, app):
    """Every magnified chart her weighings and measurements give."""
    d.click(app.find("push button", "Charts"))
    for title, button in {ZOOM_TITLE: "Magnify chart 1", **MAGNIFY}.items():
        magnify(d, app, button, title)
        d.activate(MAIN_TITLE)
    return [ANN["goal"]], [ZOOM_TITLE, *MAGNIFY]


def open_tools(d, app):
    d.click(app.find("push button", "Tools"))
    app.window(TOOLS_TITLE)
    # the tools' notice, the first time they open for a profile
    app.window(TOOLS_NOTICE)
    d.key("Return")
    d.wait_window_gone(TOOLS_NOTICE)
    d.activate(MAIN_TITLE)
    return [ANN["goal"]], [TOOLS_TITLE]


def log_off_by_file_menu(d, app):
    d.activate(MAIN_TITLE)
    app.menu("File", "Log Off")
    return app.window(LOGON_TITLE)


# (what is open at Log Off, how it is opened, the door to Log Off)
CASES = [("journal on the day's note", open_journal_notes, log_off),
         ("calendar", open_calendar, log_off),
         ("quick journal over the calendar", open_quick_journal, log_off),
         ("charts and every magnified chart", open_magnified_charts, log_off),
         ("tools window", open_tools, log_off),
         ("journal, File > Log Off", open_journal_notes, log_off_by_file_menu)]


def back_to_log_on(d, app):
    """After a failed case: the boxes it left answered, and Log Off, for the next case."""
    for _ in range(4):
        if d.window_ids(LOGON_TITLE):
            return
        if d.active_title() not in (MAIN_TITLE, None):
            d.key("Escape")
            continue
        try:
            log_off(d, app)
        except DesktopError:
            pass


def run_case(d, app, opens, door):
    """Ann logs on, opens the case's windows and logs off by the case's door: what the whole tree then
    holds of hers, and of the windows opened."""
    log_on(d, app, "ann")
    app.window(MAIN_TITLE, timeout=30)
    words, titles = opens(d, app)
    # what the windows show of her, read by the same walk (it sees what it looks for); one walk a look
    def all_there():
        tree = whole_tree(app)
        return all(traces_of(tree, [word]) for word in words + titles)
    wait_for(all_there, f"{words + titles} on the bus while Ann is logged on")
    door(d, app)
    after = whole_tree(app)
    left = traces_of(after, list(ANN.values()) + titles)
    return "nothing of Ann's" if not left else f"FAILED: {left[:6]}"


def journey_log_off_leaves_nothing_on_the_bus():
    """Ann logs on, opens a window that shows her data and logs off, once per case in one start: while
    the log-on window waits, nothing of hers (her name, goal, weight, note) and none of the windows she
    had open is left for a screen reader, in any window, shown or hidden."""
    rows = []
    with Desktop() as d:
        d.prepare_data_file("tlg2x.dat", ANN_SQL)
        d.write_ini(program_settings(Crew="-1", CrewLoginMode="-1", ShowTutorial="0"))
        app = d.start_trimlog()
        for what, opens, door in CASES:
            started = time.monotonic()
            try:
                outcome = run_case(d, app, opens, door)
            except DesktopError as error:
                outcome = f"FAILED: {str(error)[:200]}"
                back_to_log_on(d, app)
            rows.append((what, outcome, f"{time.monotonic() - started:.0f} s"))
    print("Log Off: the whole accessibility tree")
    for row in rows:
        print("  " + " | ".join(f"{cell:32}" for cell in row))
    failed = [row for row in rows if row[1].startswith("FAILED")]
    assert not failed, failed
