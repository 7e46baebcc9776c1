"""Hostile input typed through the real windows, and a save while another program holds the data file."""

import datetime
import re
import sqlite3

from app import text_of
from desktop import Desktop, wait_for
from journeys_calendar import weight_box
from journeys_first_start import finish_wizard

NOTE_TITLE = "Add a New Note"
HOSTILE_NAME = "O'Brien \"Dee\"'; DROP TABLE people; --"
HOSTILE_NOTE = "'; DROP TABLE notes; -- salad \U0001F957 \u05E1\u05DC\u05D8"


def other_day(today):
    """A day of the shown month other than the wizard's starting day (the first of the month)."""
    return today if today.day > 1 else today + datetime.timedelta(days=1)


def month_start(today):
    return today.replace(day=1) if today.day > 1 else today


def type_weight(d, app, day, text):
    box = weight_box(app, day)
    d.click(box)
    d.key("ctrl+a")
    if text.startswith("-"):  # xdotool would read it as an option
        d.key("minus")
        text_rest = text[1:]
    else:
        text_rest = text
    d.type_text(text_rest)
    app.wait_text(box, text)
    d.key("Tab")
    return box


def add_note(d, app, text):
    """Notes page of the journal: New, the note typed into the add dialog, OK."""
    d.click(app.find("push button", "Journal"))
    d.click(app.find("page tab", lambda name: name.strip() == "Notes"))
    d.click(app.find("push button", "New"))
    dialog = app.window(NOTE_TITLE)
    box = app.find("text", lambda name: name.rstrip(":") == "Notes", within=dialog)
    d.click(box)
    app.type_exactly(box, text)
    d.click(app.find("push button", "OK", within=dialog))
    d.wait_window_gone(NOTE_TITLE)


def journal_date_box(app):
    """The journal's day box: the text box that shows a date."""
    return wait_for(lambda: next((box for box in app.find_all("text") if re.fullmatch(r"\d+/\d+/\d{4}", text_of(box))),
                                 None), "the journal's date box")


def dismiss(d, app, title):
    """Waits for a box of ours and presses its OK button; gives its text."""
    box = app.window(title)
    text = " ".join(label.name for label in app.find_all("label", within=box))
    d.click(app.find("push button", "OK", within=box))
    d.wait_window_gone(title)
    return text


def journey_bad_input_in_windows():
    """A name with quotes and an SQL fragment, a weight of 1e308, a note with an SQL fragment, emoji
    and right-to-left text: stored as typed or refused with a message; nothing else changes."""
    today = datetime.date.today()
    start = month_start(today)
    with Desktop() as d:
        app = d.start_trimlog()
        finish_wizard(d, app, name=HOSTILE_NAME, start=start)
        assert app.query("SELECT PersonName FROM people WHERE PersonID = 1") == [(HOSTILE_NAME,)]
        tables = app.query("SELECT count(*) FROM sqlite_schema WHERE type = 'table'")

        # a positive number is a weight, however large; the day is stored and nothing else changes
        day = other_day(today)
        type_weight(d, app, day, "1e308")
        wait_for(lambda: app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = 1 AND ThisDate = ?",
                                   day.isoformat()) == [(1e308,)], "the weight to be stored")
        assert app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = 1 AND ThisDate = ?",
                         start.isoformat()) == [(182.5,)]
        # a weight below zero is refused with a message, and stays in its box to be corrected
        second = start + datetime.timedelta(days=1 if start + datetime.timedelta(days=1) != day else 2)
        box = type_weight(d, app, second, "-5")
        assert "positive value" in dismiss(d, app, "Invalid Weight")
        assert app.wait_text(box, "-5")
        d.key("ctrl+a", "BackSpace", "Tab")
        app.wait_text(box, "")

        add_note(d, app, HOSTILE_NOTE)
        assert app.query("SELECT Notes FROM notes WHERE PersonID = 1") == [(HOSTILE_NOTE,)]
        assert app.query("SELECT count(*) FROM sqlite_schema WHERE type = 'table'") == tables
        assert app.query("SELECT PersonName FROM people WHERE PersonID = 1") == [(HOSTILE_NAME,)]
        assert app.error_log() == "", app.error_log()


def hold_write_lock(app):
    """Another program's connection holding the data file's write lock until it is closed."""
    other = sqlite3.connect(app.data_file(), isolation_level=None, timeout=10)
    other.execute("BEGIN IMMEDIATE")
    other.execute("UPDATE version_info SET rowid = rowid")
    return other


def journey_locked_data_file_save():
    """While another program holds the data file's write lock, a weight and a note are typed: the user
    is told they were not saved and still sees them; once the lock goes, they are saved."""
    today = datetime.date.today()
    start = month_start(today)
    with Desktop() as d:
        app = d.start_trimlog()
        finish_wizard(d, app, start=start)
        day = other_day(today)

        lock = hold_write_lock(app)
        box = type_weight(d, app, day, "179.2")
        message = dismiss(d, app, "Error Saving Data")
        assert "saving your data" in message, message
        assert app.wait_text(box, "179.2"), "the typed weight stays on screen"
        lock.rollback()
        lock.close()
        assert app.query("SELECT count(*) FROM weight_loss WHERE PersonID = 1 AND ThisDate = ?", day.isoformat()) == [(0,)]
        # typed again once the file is free, it is stored
        type_weight(d, app, day, "179.2")
        wait_for(lambda: app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = 1 AND ThisDate = ?",
                                   day.isoformat()) == [(179.2,)], "the weight to be stored")

        add_note(d, app, "first")
        note = wait_for(lambda: next((box for box in app.find_all("text") if text_of(box) == "first"), None),
                        "the note in its box")
        lock = hold_write_lock(app)
        d.click(note)
        d.key("ctrl+End")
        d.type_text(" and more")
        app.wait_text(note, "first and more")
        date_box = journal_date_box(app)
        d.click(date_box)  # leaving the note's box writes the note
        message = dismiss(d, app, "Error Saving Data")
        assert "in use by another program" in message, message
        assert app.wait_text(note, "first and more"), "the typed note stays on screen"
        assert app.query("SELECT Notes FROM notes WHERE PersonID = 1") == [("first",)]
        lock.rollback()
        lock.close()
        # once the file is free, leaving the box again stores the note
        d.click(note)
        d.click(date_box)
        wait_for(lambda: app.query("SELECT Notes FROM notes WHERE PersonID = 1") == [("first and more",)],
                 "the note to be stored")
