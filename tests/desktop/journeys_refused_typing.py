"""What was typed survives a refusal that says it is still shown: another program holds a read of the
data file, text is typed and left, and one "Error Saving Data" box says what was typed is still
shown. Whatever the user does next (another page, the same page again, another window, a close), the
text stays shown, with no second box and no second log line; once the read ends, the next leave
stores it."""

from app import text_of
from desktop import Desktop, wait_for
from journeys_bad_input import dismiss
from journeys_failed_writes import retype, stored
from journeys_private_folder import IN_USE, hold_read
from journeys_typed import start_on_profile

SAVE_ERROR = "Error Saving Data"
STILL_SHOWN = "what you typed is still shown"

# The day the journal opens on holds a note.
ROWS = ["INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (1, 1, '2004-03-02', 'old note')"]


def page(d, app, name):
    d.click(app.find("page tab", lambda caption: caption.strip() == name))


def no_box(d):
    d.sync()
    return SAVE_ERROR not in d.shown_titles()


def journey_refused_note_kept():
    """The journal's note "old note", " more" typed at its end and the Meals/Snacks page chosen while
    another program reads: one box. The Notes page again: no box, the text as typed; once the read
    ends, leaving the box stores it."""
    with Desktop() as d:
        app = start_on_profile(d, ROWS)
        d.click(app.find("push button", "Journal"))
        page(d, app, "Notes")
        box = wait_for(lambda: next((b for b in app.find_all("text") if text_of(b) == "old note"), None),
                       "the note's box")
        lines = app.error_log().count("\n")
        reader = hold_read(app)
        try:
            d.click(box)
            d.key("End")
            d.type_text(" more")
            app.wait_text(box, "old note more")
            page(d, app, "Meals/Snacks")
            message = dismiss(d, app, SAVE_ERROR)
            assert IN_USE in message and STILL_SHOWN in message, message
            page(d, app, "Notes")
            assert no_box(d), "a second box for the same refusal"
            assert text_of(box) == "old note more", f"the note typed was dropped: {text_of(box)!r}"
            assert app.error_log().count("\n") == lines + 1, app.error_log()
        finally:
            reader.rollback()
            reader.close()
        retype(d, app, box, "old note more")
        page(d, app, "Meals/Snacks")
        wait_for(lambda: stored(app, "SELECT Notes FROM notes WHERE PersonID = 1") == "old note more",
                 "the note stored once the read ended")
