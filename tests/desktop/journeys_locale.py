"""Under a German desktop the date boxes take a day typed without leading zeros ("5.3.2024") as they
take it with them, and the calendar refuses a weight written with a comma that its two stored
decimals would keep as 0."""

import datetime

from app import has_focus, text_of
from desktop import Desktop, wait_for
from journeys_bad_input import NOTE_TITLE
from journeys_catalogue_refusals import start_set_up
from journeys_first_start import MAIN_TITLE, fill_box
from journeys_journal import EXERCISE_TITLE, PICKER_TITLE

MARCH_5 = "2024-03-05"
OWN_FOOD = "Zz beef cubes"
OWN_EXERCISE = "Aa aqua jog"
GERMAN_SQL = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) "
    "VALUES (90001, 'Zz beef cubes', 7, '100 g', 250, 2)",
    "INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
    "VALUES (90001, 'Aa aqua jog', 30, 300, 2)",
    # the day the journal's box is typed to shows this meal
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) "
    "VALUES (1, 1, '2024-03-05', 1, 90001, 1, 250, 0)",
    "UPDATE rewards SET RewardType = 0",
]


def german(day):
    """The day as the program writes it under de_DE, with leading zeros."""
    return day.strftime("%d.%m.%Y")


def taken_or_refused(d, title, refusal):
    """'taken' once the window of that title has gone, or 'refused' while the refusal's box shows."""
    return wait_for(lambda: ("refused" if d.window_ids(refusal) else None) or
                    (None if d.window_ids(title) else "taken"), f'"{title}" to take the text or refuse it')


def dismiss_refusal(d, app, refusal, title, close_button):
    """The refusal answered and its window closed with nothing stored, so the next case starts alike."""
    app.answer(refusal, "OK")
    d.wait_window_gone(refusal)
    d.click(app.find("push button", close_button, within=app.window(title)))
    d.wait_window_gone(title)


def journal_tab(d, app, name):
    d.activate(MAIN_TITLE)
    d.click(app.find("push button", "Journal"))
    d.click(app.find("page tab", lambda tab: tab.strip() == name))


def last_record(app, table):
    return app.query(f"SELECT coalesce(max(RecordID), 0) FROM {table} WHERE PersonID = 1")[0][0]


def day_added(app, table, before):
    """The day of the row the case added to the table (whose records before it ended at before)."""
    rows = app.query(f"SELECT ThisDate FROM {table} WHERE PersonID = 1 AND RecordID > ?", before)
    return rows[0][0] if len(rows) == 1 else rows


def added_through(d, app, tab, table, title, confirm, cancel, text, fill):
    """New on the journal's tab opens the window of that title; fill gives it what else it needs, the
    date is typed and confirm pressed: the day of the row it added to the table, or "refused"."""
    journal_tab(d, app, tab)
    before = last_record(app, table)
    d.click(app.find("push button", "New"))
    window = app.window(title)
    fill(window)
    fill_box(d, app, "Date:", text, window)
    d.click(app.find("push button", confirm, within=window))
    if taken_or_refused(d, title, "Invalid Date") == "refused":
        dismiss_refusal(d, app, "Invalid Date", title, cancel)
        return "refused"
    return day_added(app, table, before)


def picker_date(d, app, text):
    def own_food(picker):
        d.click(app.find("page tab", lambda name: name.strip() == "Find Food by Name Search", within=picker))
        fill_box(d, app, "Find:", "beef cubes", picker)
        d.click(app.find("push button", "Search Now", within=picker))
        d.click(app.find_cell(app.find("table", None, within=picker), OWN_FOOD))
    return added_through(d, app, "Meals/Snacks", "meals", PICKER_TITLE, "Add + Close", "Close", text, own_food)


def exercise_date(d, app, text):
    def own_exercise(dialog):
        d.click(app.find_cell(app.find("table", None, within=dialog), OWN_EXERCISE))
    return added_through(d, app, "Exercises/Workouts", "activities", EXERCISE_TITLE, "OK", "Cancel", text,
                         own_exercise)


def note_date(d, app, text):
    def note(dialog):
        box = app.find("text", lambda name: name.rstrip(":") == "Notes", within=dialog)
        d.click(box)
        app.type_exactly(box, "Rest day")
    return added_through(d, app, "Notes", "notes", NOTE_TITLE, "OK", "Cancel", text, note)


def journal_date_box(d, app, text):
    """The journal brought to today first (its meals table empty), then to the day typed: the day's
    meal shows."""
    journal_tab(d, app, "Meals/Snacks")
    window = app.window(MAIN_TITLE)
    box = app.find("text", "Date", within=window)
    table = app.find("table", "Meals", within=window)
    fill_box(d, app, "Date", german(datetime.date.today()), window)
    wait_for(lambda: all(OWN_FOOD not in row for row in app.table_rows(table)), "today's meals without the food")
    fill_box(d, app, "Date", text, window)
    shown = wait_for(lambda: ("refused" if d.window_ids("Invalid Date") else None) or
                     ("taken" if any(OWN_FOOD in row for row in app.table_rows(table)) else None),
                     "the day's meal or a refusal")
    if shown == "refused":
        app.answer("Invalid Date", "OK")
        d.wait_window_gone("Invalid Date")
        wait_for(lambda: has_focus(box), "the focus back in the date box")
        fill_box(d, app, "Date", german(datetime.date.today()), window)
        return "refused"
    return MARCH_5


def weight_refused(d, app, text):
    """A weight typed into yesterday's box and left by Tab: refused with the positive-value message,
    the text and the focus kept, nothing stored."""
    yesterday = datetime.date.today() - datetime.timedelta(days=1)
    d.activate(MAIN_TITLE)
    d.click(app.find("push button", "Calendar"))
    box = app.find("text", f"Weight on {german(yesterday)}")
    d.click(box)
    d.key("ctrl+a")
    d.type_text(text)
    app.wait_text(box, text)
    d.key("Tab")
    outcome = wait_for(lambda: ("refused" if d.window_ids("Invalid Weight") else None) or
                       ("stored" if app.query("SELECT 1 FROM weight_loss WHERE ThisDate = ?", yesterday.isoformat())
                        else None), "the weight refused or stored")
    if outcome == "refused":
        message = " ".join(label.name for label in app.find_all("label", within=app.window("Invalid Weight")))
        assert "Please enter a positive value for your weight." in message, message
        app.answer("Invalid Weight", "OK")
        d.wait_window_gone("Invalid Weight")
        wait_for(lambda: has_focus(box), "the focus back in the weight box")
        assert text_of(box) == text, text_of(box)
        d.key("ctrl+a", "BackSpace")
        app.wait_text(box, "")
    return outcome


def journey_locale_german_boxes():
    """Each date box of the issue and its siblings, given 5 March 2024 without leading zeros (four- and
    two-digit years), stores or shows that day; a weight of "0,004" is refused."""
    cases = [
        ("food picker", picker_date, "5.3.2024", MARCH_5),
        ("food picker", picker_date, "5.3.24", MARCH_5),
        ("add-exercise dialog", exercise_date, "5.3.2024", MARCH_5),
        ("add-exercise dialog", exercise_date, "5.3.24", MARCH_5),
        ("add dialog, note", note_date, "5.3.2024", MARCH_5),
        ("journal date box", journal_date_box, "5.3.2024", MARCH_5),
        ("calendar weight", weight_refused, "0,004", "refused"),
    ]
    results = []
    with Desktop() as d:
        d.env["LANG"] = "de_DE.UTF-8"
        d.env["LANGUAGE"] = "de_DE"
        app = start_set_up(d, GERMAN_SQL)
        for name, case, text, expected in cases:
            got = case(d, app, text)
            results.append((name, text, expected, got))
        for name, text, expected, got in results:
            print(f"  {name:22} {text!r:12} expected {expected:11} got {got}", flush=True)
        assert all(expected == got for _, _, expected, got in results), results
        assert app.error_log() == "", app.error_log()
