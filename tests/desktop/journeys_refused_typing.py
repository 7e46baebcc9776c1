"""What was typed survives a refusal that says it is still shown: another program holds a read of the
data file, text is typed and left, and one "Error Saving Data" box says what was typed is still
shown. Whatever the user does next (another page, the same page again, another window, a close), the
text stays shown, with no second box and no second log line; once the read ends, the next leave
stores it. The journal's boxes, its programme page's and its grids' cells, and the quick journal's."""

import pyatspi

from app import text_of
from desktop import Desktop, DesktopError, wait_for
from journeys_bad_input import dismiss
from journeys_failed_writes import retype, stored
from journeys_leave_more_cells import quick_journal as quick_journal_of
from journeys_leave_options import OPTIONS_TITLE
from journeys_leave_windows import show_journal, type_over
from journeys_locked_grid import ROWS as GRID_ROWS, cell_of
from journeys_private_folder import IN_USE, hold_read
from journeys_profile_in_use import program_settings
from journeys_planner_rows import date_box
from journeys_typed import PROFILE, QUICK_TITLE, march_box, start_on_profile

SAVE_ERROR = "Error Saving Data"
STILL_SHOWN = "what you typed is still shown"

# The day the journal opens on holds a note, measurements and water.
ROWS = [
    "INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (1, 1, '2004-03-02', 'old note')",
    "INSERT INTO measurements (PersonID, RecordID, ThisDate, Waist) VALUES (1, 1, '2004-03-02', 34)",
    "INSERT INTO other_daily_data (PersonID, RecordID, ThisDate, WaterConsumed) VALUES (1, 1, '2004-03-02', 3)",
]
NOT_SAVED = "Not Saved"


def page(d, app, name, within=None):
    d.click(app.find("page tab", lambda caption: caption.strip() == name, within=within))


def no_box(d):
    d.sync()
    return SAVE_ERROR not in d.shown_titles()


# Three days of rows, the middle one the journal's day.
DAY_ROWS = [
    "INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (1, 1, '2004-03-02', 'old note'), "
    "(1, 2, '2004-03-03', 'third note'), (1, 3, '2004-03-01', 'first note')",
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories) "
    "VALUES (1, 1, '2004-03-02', 1, 2815, 1, 105), (1, 2, '2004-03-03', 1, 2815, 2, 210), "
    "(1, 3, '2004-03-03', 2, 2815, 3, 315)",
]


def note_on(app, day):
    return stored(app, f"SELECT Notes FROM notes WHERE PersonID = 1 AND ThisDate = '2004-03-{day:02d}'")


def told_again(d, app):
    """The day change held back says why once more, and nothing more comes."""
    message = dismiss(d, app, SAVE_ERROR)
    assert IN_USE in message and STILL_SHOWN in message, message
    assert no_box(d), "more than one box"


def add_to_note(d, app, box, added):
    """Text typed at the end of a note's box."""
    before = text_of(box)
    d.click(box)
    d.key("ctrl+End")
    d.type_text(added)
    app.wait_text(box, before + added)


def meal_rows(table):
    """The rows of a grid found while its page showed, its page shown or not."""
    return table.queryTable().nRows


def journey_refused_note_kept():
    """The journal's note "old note", " more" typed at its end and the Meals/Snacks page chosen while
    another program reads: one box. The Notes page again: no box, the text as typed, one log line.
    The note stays with its day: the next and previous day's buttons and the date box are held back
    with one box each, the journal staying on its day with the text; once the read ends the next
    day's button stores it into its own day and shows the next day's note and rows, and what is
    typed there goes into that day. The quick journal the same with the calendar's day, the calendar
    going back to the quick journal's day."""
    from journeys_first_start import MAIN_TITLE
    with Desktop() as d:
        app = start_on_profile(d, DAY_ROWS)
        show_journal(d, app)
        page(d, app, "Notes")
        box = note_box(app)
        lines = app.error_log().count("\n")
        reader = hold_read(app)
        try:
            add_to_note(d, app, box, " more")
            page(d, app, "Meals/Snacks")
            told_again(d, app)
            meals = app.find("table", "Meals")
            page(d, app, "Notes")
            assert no_box(d), "a second box for the same refusal"
            assert text_of(box) == "old note more", f"the note typed was dropped: {text_of(box)!r}"
            assert app.error_log().count("\n") == lines + 1, app.error_log()
            for way in ("Click here to load the next day", "Click here to load the previous day", "3/3/2004"):
                if way.startswith("Click"):
                    d.click(app.find("push button", way))
                else:
                    type_over(d, app, date_box(app), way)
                    d.key("Tab")
                told_again(d, app)
                assert text_of(date_box(app)) == "3/2/2004", f"{way}: the date box reads {text_of(date_box(app))}"
                assert text_of(box) == "old note more", f"{way}: the note shows {text_of(box)!r}"
                assert meal_rows(meals) == 1, f"{way}: another day's meals shown"
        finally:
            reader.rollback()
            reader.close()
        d.click(app.find("push button", "Click here to load the next day"))
        app.wait_text(date_box(app), "3/3/2004")
        wait_for(lambda: note_on(app, 2) == "old note more", "the note stored into its own day")
        app.wait_text(box, "third note")
        page(d, app, "Meals/Snacks")
        assert meal_rows(meals) == 2, "the next day's meals"
        page(d, app, "Notes")
        add_to_note(d, app, box, " E11")
        page(d, app, "Meals/Snacks")
        wait_for(lambda: note_on(app, 3) == "third note E11", "typed under the next day, stored into it")
        assert note_on(app, 2) == "old note more", note_on(app, 2)

        # the quick journal on 3/2, out of the calendar's way
        d.activate(MAIN_TITLE)
        d.click(app.find("push button", "Calendar"))
        d.click(march_box(app, 2))
        d.click(app.find("push button", "Click here to open your Quick Journal for this day"))
        quick_id = d.wait_window(QUICK_TITLE)
        third = march_box(app, 3).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        d.xdotool("windowmove", "--sync", str(quick_id), "0", "700" if third.y < 500 else "0")
        d.sync()
        quick = app.window(QUICK_TITLE)
        page(d, app, "Notes", within=quick)
        quick_box = note_box(app, quick, "old note more")
        reader = hold_read(app)
        try:
            add_to_note(d, app, quick_box, " q")
            page(d, app, "Meals/Snacks", within=quick)
            told_again(d, app)
            quick_meals = app.find("table", "Meals", within=quick)
            page(d, app, "Notes", within=quick)
            d.click(march_box(app, 3))
            told_again(d, app)
            assert text_of(quick_box) == "old note more q", f"the quick note shows {text_of(quick_box)!r}"
            assert meal_rows(quick_meals) == 1, "another day's meals in the quick journal"
            wait_for(lambda: march_box(app, 2).getState().contains(pyatspi.STATE_FOCUSED),
                     "the calendar back on the quick journal's day")
        finally:
            reader.rollback()
            reader.close()
        d.click(march_box(app, 3))
        wait_for(lambda: note_on(app, 2) == "old note more q", "the quick note stored into its own day")
        app.wait_text(quick_box, "third note E11")
        assert meal_rows(quick_meals) == 2, "the calendar's day's meals in the quick journal"
        add_to_note(d, app, quick_box, " F")
        page(d, app, "Meals/Snacks", within=quick)
        wait_for(lambda: note_on(app, 3) == "third note E11 F", "typed under the calendar's day, stored into it")
        assert note_on(app, 2) == "old note more q", note_on(app, 2)
        assert app.query("PRAGMA integrity_check") == [("ok",)]


LUMARA_TITLE = "Trimlog Vexa LUMARA Edition 2.7"


class Case:
    """A box whose refused write says what was typed is still shown: the window it is in (shown by
    open, which gives the window or None for the main window's journal), its page and another page,
    how it is found, the text typed over it, and where the file keeps it. A grid's cell is typed
    over by its own steps (enter), asks a question when left (its title and the answer given), and
    is read from the grid (shown)."""

    def __init__(self, name, open, own, other, find, typed, sql, expected, close, store,
                 enter=None, shown=None, question=(None, None)):
        self.name, self.open, self.own, self.other, self.find = name, open, own, other, find
        self.typed, self.sql, self.expected, self.close, self.store = typed, sql, expected, close, store
        self.enter = enter or (lambda d, app, box: retype(d, app, box, self.typed))
        self.shown = shown or (lambda app, box: text_of(box))
        self.question = question


def note_box(app, window=None, note="old note"):
    return wait_for(lambda: next((b for b in app.find_all("text", within=window) if text_of(b) == note), None),
                    "the note's box")


def journal(d, app):
    show_journal(d, app)
    return None


def quick_journal(d, app):
    """The quick journal of the rows' day, opened from the calendar when it is not open."""
    return quick_journal_of(d, app, LUMARA_TITLE)


def close_journal(d, app):
    """The program's close, which stores what the journal holds first."""
    d.activate(LUMARA_TITLE)
    d.key("alt+F4")


def close_quick(d, app):
    d.activate(QUICK_TITLE)
    d.key("alt+F4")


def leave_again(d, app, case, box):
    """A later leave of the box, for another page."""
    d.click(box)
    page(d, app, case.other)


class GridCell:
    """The first row's cell of a grid under a column, typed over; the row is stored when its page is
    left, once the question the change asks (if any) is answered."""

    def __init__(self, grid, caption, question=None, answer=None):
        self.grid, self.caption, self.question, self.answer = grid, caption, question, answer

    def find(self, app, window):
        self.table = app.find("table", self.grid, within=window)
        return cell_of(self.table, 0, self.caption)

    def shown(self):
        """What the cell shows, its page shown or not: read through the grid found when it showed."""
        return cell_of(self.table, 0, self.caption).name

    def enter(self, d, app, cell, typed):
        d.click(cell)
        d.key("ctrl+a")
        d.type_text(typed)

    def leave_again(self, d, app, case, cell):
        d.click(cell_of(self.table, 0, self.caption))
        page(d, app, case.other)

    def case(self, name, own, other, typed, sql, expected, open=journal, close=close_journal, store=None):
        return Case(name, open, own, other, self.find, typed, sql, expected, close, store or self.leave_again,
                    enter=lambda d, app, cell: self.enter(d, app, cell, typed),
                    shown=lambda app, cell: self.shown(), question=(self.question, self.answer))


MEALS = GridCell("Meals", "Amount", "Adjust Nutrients?", "Yes")
EXERCISES = GridCell("Exercises", "Minutes", "Adjust Calories Burned", "No")
QUICK_MEALS = GridCell("Meals", "Srv", "Adjust Nutrients?", "Yes")


def lumara_case(name, label, typed, field, expected):
    return Case(name, journal, "LUMARA Journal", "Notes", lambda app, w: app.find("text", label), typed,
                f"SELECT {field} FROM lumara_journal WHERE PersonID = 1", expected, close_journal, leave_again)


def ticked(box):
    return "ticked" if box.getState().contains(pyatspi.STATE_CHECKED) else "not ticked"


def by_command(d, app, case, box):
    """A command, which asks for what is held to be stored first: it goes on once stored."""
    app.menu("Settings", "Program Options...")
    d.click(app.find("push button", "Cancel", within=app.window(OPTIONS_TITLE)))
    d.wait_window_gone(OPTIONS_TITLE)


# ticked, not typed: its refusal keeps the tick shown all the same
SUPPLEMENTS = Case("supplements", journal, "LUMARA Journal", "Notes",
                   lambda app, w: app.find("check box", lambda n: n.strip().startswith("Check this box")), "ticked",
                   "SELECT Supplements FROM lumara_journal WHERE PersonID = 1", 1, close_journal,
                   by_command, enter=lambda d, app, box: d.click(box), shown=lambda app, box: ticked(box))

NOTE_SQL = "SELECT Notes FROM notes WHERE PersonID = 1"
CASES = [
    Case("journal note", journal, "Notes", "Meals/Snacks", lambda app, w: note_box(app), "old note more",
         NOTE_SQL, "old note more", close_journal, leave_again),
    Case("measurement", journal, "Body Measurements", "Notes", lambda app, w: app.find("text", "Waist:"), "33",
         "SELECT Waist FROM measurements WHERE PersonID = 1", 33.0, close_journal, leave_again),
    Case("water", journal, "Meals/Snacks", "Notes", lambda app, w: app.find("text", "Water:"), "5",
         "SELECT WaterConsumed FROM other_daily_data WHERE PersonID = 1", 5.0, close_journal, leave_again),
    lumara_case("light", "Light:", "25", "Light", 25),
    lumara_case("exercise", "Exercise:", "40", "Exercise", 40),
    lumara_case("problems", "Did you have any problems accomplishing these three activities today?  If so, "
                "briefly describe them.", "none at all", "Question1", "none at all"),
    lumara_case("tomorrow", "What do you plan to do tomorrow to remove or minimize these obstacles?",
                "walk early", "Question2", "walk early"),
    lumara_case("positive", "What positive experiences did you have today?", "a long walk", "Question3",
                "a long walk"),
    lumara_case("stressful", "What was stressful or challenging?", "the rain", "Question4", "the rain"),
    SUPPLEMENTS,
    MEALS.case("meals cell", "Meals/Snacks", "Notes", "3",
               "SELECT Amount FROM meals WHERE PersonID = 1 AND RecordID = 1", 3.0),
    EXERCISES.case("exercises cell", "Exercises/Workouts", "Notes", "45",
                   "SELECT Duration FROM activities WHERE PersonID = 1 AND RecordID = 1", 45.0),
    Case("quick note", quick_journal, "Notes", "Meals/Snacks", lambda app, w: note_box(app, w, "old note more"), "old note again",
         NOTE_SQL, "old note again", close_quick,
         lambda d, app, case, box: close_quick(d, app)),
    QUICK_MEALS.case("quick cell", "Meals/Snacks", "Notes", "4",
                     "SELECT Amount FROM meals WHERE PersonID = 1 AND RecordID = 1", 4.0, open=quick_journal,
                     close=close_quick, store=lambda d, app, case, cell: close_quick(d, app)),
]


class Steps:
    """The table's rows as they ran: box x next step -> boxes told, log lines, the text shown."""

    def __init__(self, d, app):
        self.d, self.app = d, app
        self.failures = []

    def check(self, case, step, box, lines, told=1, again=0):
        """again: the boxes the step itself asks for (a command held back says why)."""
        d, app = self.d, self.app
        boxes = 0
        while not no_box(d):
            dismiss(d, app, SAVE_ERROR)
            boxes += 1
        shown = case.shown(app, box)
        logged = app.error_log().count("\n") - lines
        print(f"{case.name:<14} {step:<18} more boxes={boxes} log lines={logged} shown={shown!r}", flush=True)
        if boxes != again:
            self.failures.append(f"{case.name}, {step}: {boxes} more boxes")
        if logged != told:
            self.failures.append(f"{case.name}, {step}: {logged} log lines")
        if shown != case.typed:
            self.failures.append(f"{case.name}, {step}: shows {shown!r}")

    def next_day(self):
        self.d.click(self.app.find("push button", "Click here to load the next day"))

    def calendar_day(self):
        """The calendar's 3/3/2004, the quick journal moved out of its way first."""
        d, app = self.d, self.app
        third = march_box(app, 3).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        quick = d.window_ids(QUICK_TITLE)[0]
        d.xdotool("windowmove", "--sync", str(quick), "0", "700" if third.y < 500 else "0")
        d.sync()
        d.click(march_box(app, 3))

    def shown_day(self):
        """The day the window shows: the journal's date box, or the calendar's day with the focus."""
        app = self.app
        if self.d.window_ids(QUICK_TITLE):
            def focused():
                return next((f"3/{day}/2004" for day in (2, 3)
                             if march_box(app, day).getState().contains(pyatspi.STATE_FOCUSED)), None)
            try:
                return wait_for(focused, "a day of the calendar with the focus", timeout=5)
            except DesktopError:
                return None
        return text_of(date_box(app))

    def run(self, case):
        d, app = self.d, self.app
        window = case.open(d, app)
        page(d, app, case.own, window)
        box = case.find(app, window)
        lines = app.error_log().count("\n")
        reader = hold_read(app)
        try:
            case.enter(d, app, box)
            page(d, app, case.other, window)
            question, answer = case.question
            if question:
                app.answer(question, answer)
            message = dismiss(d, app, SAVE_ERROR)
            if IN_USE not in message or STILL_SHOWN not in message:
                self.failures.append(f"{case.name}: told {message!r}")
            self.check(case, "another page", box, lines)
            page(d, app, case.own, window)
            self.check(case, "same page again", box, lines)
            page(d, app, case.other, window)
            self.check(case, "another page again", box, lines)
            page(d, app, case.own, window)
            # another day: held back as a command is, the window keeping its day and the text
            step, day = (("calendar's day", self.calendar_day) if case.open is quick_journal
                         else ("next day", self.next_day))
            day()
            self.check(case, step, box, lines, told=2, again=1)
            if self.shown_day() != "3/2/2004":
                self.failures.append(f"{case.name}, {step}: shows the day {self.shown_day()}")
            # a command asks for the store: held back, it says why once more, and opens nothing
            app.menu("Settings", "Program Options...")
            self.check(case, "another window", box, lines, told=3, again=1)
            if d.window_ids(OPTIONS_TITLE):
                self.failures.append(f"{case.name}: a command went on over what was not stored")
            case.close(d, app)
            app.answer(NOT_SAVED, "Stay")
            d.wait_window_gone(NOT_SAVED)
            self.check(case, "a close, Stay", box, lines, told=4)
        finally:
            reader.rollback()
            reader.close()
        case.store(d, app, case, box)
        wait_for(lambda: stored(app, case.sql) == case.expected, f"{case.name}: stored once the read ended")
        print(f"{case.name:<14} {'read ended':<18} stored", flush=True)


def journey_refused_typing_table():
    """Each box x each next step after its refusal, in one start, in the edition whose journal has
    its programme's page."""
    with Desktop() as d:
        d.prepare_data_file("tlg2x.dat", PROFILE + ROWS + GRID_ROWS)
        # wide enough for the journal's five page tabs side by side, tall enough for its programme page (twips)
        d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", Lumara="1",
                                     Left="1500", Top="300", Width="15000", Height="14700"))
        app = d.start_trimlog()
        app.window(LUMARA_TITLE, timeout=30)
        steps = Steps(d, app)
        for case in CASES:
            steps.run(case)
        assert app.query("PRAGMA integrity_check") == [("ok",)]
    assert not steps.failures, steps.failures
