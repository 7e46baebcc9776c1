"""A way out of every window whatever the disk does: while the data file cannot be written (read only,
or a full disk), a close held back by what cannot be stored tells what and why and offers Try Again,
Close Without Saving and Stay; closing without it closes and leaves the file as it was, and Try Again
stores once the cause is gone.

The causes come from a seam loaded into the program (tests/desktop/failwrites): tests run as root,
whom a read-only file does not stop."""

import os

from app import text_of
from desktop import BUILD_DIR, Desktop, wait_for
from journeys_bad_input import dismiss
from journeys_first_start import MAIN_TITLE
from journeys_leave_calendar import close_box
from journeys_locked_grid import dump
from journeys_profile_in_use import program_settings
from journeys_typed import PROFILE, march_box, stored_weight

QUESTION = "Not Saved"
TRY_AGAIN, CLOSE_WITHOUT, STAY = "Try Again", "Close Without Saving", "Stay"
# What the user reads for each cause.
REASONS = {"readonly": "The data file cannot be written.", "full": "The disk is full."}
SEAM = os.environ.get("TRIMLOG_FAILWRITES_LIB", os.path.join(BUILD_DIR, "lib", "libfailwrites.so"))


class Cause:
    """The seam's control file: a cause of failing writes switched on and off while the program runs."""

    def __init__(self, d):
        self.path = os.path.join(d.temp, "fail-writes")
        self.set(None)
        d.env["TRIMLOG_FAIL_WRITES"] = self.path
        d.env["LD_PRELOAD"] = SEAM

    def set(self, cause):
        with open(self.path, "w") as f:
            f.write(cause or "")


def start_with_seam(d, sql=()):
    """The calendar on the March 2004 profile of journeys_typed (no rewards), with the seam loaded."""
    if not os.path.exists(SEAM):
        raise AssertionError(f"the write seam is not built: {SEAM}")
    cause = Cause(d)
    d.prepare_data_file("tlg2x.dat", PROFILE + ["UPDATE rewards SET RewardType = 0"] + list(sql))
    d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", ShowSplash="0",
                                 MedicalDisclaimer="-1"))
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=30)
    march_box(app, 1)
    return app, cause


def question_text(app):
    """The question's words, once it shows."""
    box = app.window(QUESTION)
    return " ".join(label.name for label in app.find_all("label", within=box))


def answer(d, app, button):
    """Answers the question; Try Again may bring the next one at once, so the one answered is waited for."""
    shown = d.wait_window(QUESTION)
    app.answer(QUESTION, button)
    wait_for(lambda: shown not in d.window_ids(QUESTION), f'the question answered with "{button}" to close')


def told(text, what, cause):
    """The question names what could not be stored, why, and the three ways on."""
    return what in text and REASONS[cause] in text and all(
        word in text for word in (TRY_AGAIN, CLOSE_WITHOUT, STAY))


# ---- the main window: defect 1 ----

def journey_way_out_of_a_weight_not_stored():
    """Defect 1: 160 stored for a day, the data file read only, 152.3 typed and Tab: "Error Saving
    Data ... Nothing was saved." Each way of closing then asks, naming the weight and the reason: Stay
    keeps the program and the text, Try Again asks again while the cause lasts, and emptying the box
    names the removal; Close Without Saving ends the program with the file as it was."""
    day = 5
    with Desktop() as d:
        app, cause = start_with_seam(d, ["INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) "
                                         "VALUES (1, '2004-03-05', 160, 40)"])
        box = march_box(app, day)
        before = dump(app)
        cause.set("readonly")
        d.click(box)
        app.type_exactly(box, "152.3")
        d.key("Tab")
        message = dismiss(d, app, "Error Saving Data")
        assert "Nothing was saved." in message and REASONS["readonly"] in message, message
        what = "The weight 152.3 for 3/5/2004"
        rows = []

        def door(name, close, typed, named, then):
            close()
            text = question_text(app)
            rows.append((name, told(text, named, "readonly"), then))
            assert told(text, named, "readonly"), f"{name}: {text}"
            if then == TRY_AGAIN:
                answer(d, app, TRY_AGAIN)
                assert told(question_text(app), named, "readonly"), f"{name}: asked again while the cause lasts"
                then = STAY
            answer(d, app, then)
            if then == STAY:
                assert app.running() and app.wait_text(box, typed), f"{name}: the program and the text stay"

        door("close box", lambda: close_box(d), "152.3", what, STAY)
        door("File > Exit", lambda: app.menu("File", "Exit"), "152.3", what, TRY_AGAIN)
        door("Escape, Alt+F4", lambda: d.key("Escape", "alt+F4"), "152.3", what, STAY)
        d.click(box)
        d.key("ctrl+a", "BackSpace")
        app.wait_text(box, "")
        door("emptied, Alt+F4", lambda: d.key("alt+F4"), "", "The removal of the weight for 3/5/2004",
             CLOSE_WITHOUT)
        assert app.wait_exit(30) == 0
        assert dump(app) == before and stored_weight(app, day) == (160.0, 40.0), stored_weight(app, day)
        for name, was_told, then in rows:
            print(f"{name:<18} told what and why={was_told}  answered {then}", flush=True)
