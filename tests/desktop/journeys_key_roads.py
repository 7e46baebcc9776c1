"""Keys by each road they reach the program: through the server's input, as a keyboard types them,
and as synthetic events (XSendEvent) to a window, as on-screen keyboards and macro tools send them.
The added profile's wizard, its Starting Weight "abc": Finish five times, each "Invalid Weight"
answered by Return; then Return and Finish's access key (Alt+F) sent in one instant, five times, the
access key acting on the wizard once the Return has closed the box. Each road gives the same boxes
as the keyboard, and nothing held runs later by itself."""

import os
import signal

from desktop import Desktop, wait_for
from journeys_first_start import WIZARD_TITLE
from journeys_leave_options import OPTIONS_TITLE, WEIGHT_REFUSAL, wizard_box, wizard_button
from journeys_leave_windows import type_over
from journeys_typed import start_on_profile

ROUNDS = 5
# how long a box may take to come, or to go, on a loaded machine
BOX_TIMEOUT = 10


def wizard_on_weight(d, app):
    """The added profile's wizard on its weight page, "abc" typed as the Starting Weight. Gives the
    wizard and its Finish button."""
    app.menu("Profiles", "Create a New Profile...")
    wizard = app.window(WIZARD_TITLE)
    wizard_button(d, app, wizard, "Next >")
    type_over(d, app, wizard_box(app, wizard, "Starting Weight"), "abc")
    return wizard, app.find("push button", "Finish", within=wizard)


def close_wizard(d):
    """Every box answered and the wizard cancelled, whatever a row left standing."""
    for _ in range(ROUNDS):
        if d.window_ids(WEIGHT_REFUSAL):
            d.key("Return")
        elif d.window_ids(WIZARD_TITLE):
            d.key("Escape")
        else:
            break
    d.wait_window_gone(WIZARD_TITLE)


def box_came(d, others=()):
    """The refusal's window that came, other than those given, once it is active (keys reach it), or
    None."""
    try:
        box = wait_for(lambda: [w for w in d.window_ids(WEIGHT_REFUSAL) if w not in others], "an Invalid Weight box",
                       BOX_TIMEOUT)[0]
        wait_for(lambda: d.x.active_window() == box, "the box to be active", BOX_TIMEOUT)
    except AssertionError:
        return None
    d.sync()
    return box


def box_gone(d, box):
    try:
        wait_for(lambda: box not in d.window_ids(WEIGHT_REFUSAL), "the box to close", BOX_TIMEOUT)
        return True
    except AssertionError:
        return False


def finishes_answered(d, app, answer):
    """Finish clicked, the box answered by answer(box, wizard window), five times: how many boxes
    came and closed, and what went wrong first."""
    wizard, finish = wizard_on_weight(d, app)
    window = d.wait_window(WIZARD_TITLE)
    closed, wrong = 0, []
    for k in range(ROUNDS):
        d.click(finish)
        box = box_came(d)
        if box is None:
            wrong.append(f"click {k + 1}: no box")
            continue
        answer(box, window)
        if box_gone(d, box):
            closed += 1
        else:
            wrong.append(f"click {k + 1}: the Return left the box")
    close_wizard(d)
    return f"{closed} of {ROUNDS} boxes" + (f" ({wrong[0]})" if wrong else "")


def while_stopped(app, send):
    """The program stopped while send sends its keys: it reads them in one batch, as a busy program
    does, every one sent to the window that had the keyboard when they were made."""
    os.kill(app.pid, signal.SIGSTOP)
    try:
        send()
    finally:
        os.kill(app.pid, signal.SIGCONT)


def return_and_access_key(d, app, send, rounds=ROUNDS):
    """Finish once; then each box answered by Return and Alt+F sent in one instant by send(box,
    wizard window), rounds times: the access key presses Finish again, whose box comes. How many
    came."""
    wizard, finish = wizard_on_weight(d, app)
    window = d.wait_window(WIZARD_TITLE)
    d.click(finish)
    box = box_came(d)
    came, wrong = 0, []
    for k in range(rounds):
        if box is None:
            break
        while_stopped(app, lambda: send(box, window))
        d.sync()
        following = box_came(d, others=[box])
        if following is None:
            wrong.append(f"round {k + 1}: " + ("the access key was lost" if box_gone(d, box) else "the box stayed"))
            if not d.window_ids(WEIGHT_REFUSAL):
                d.click(finish)
                following = box_came(d)
        else:
            came += 1
        box = following
    close_wizard(d)
    return f"{came} of {rounds} boxes" + (f" ({wrong[0]})" if wrong else "")


def kept_and_run_later(d, app):
    """Program Options opened and left a moment: a press kept by a hold would open a wizard over it
    by itself."""
    app.menu("Settings", "Program Options...")
    options = app.window(OPTIONS_TITLE)
    d.sync()
    later = d.window_ids(WIZARD_TITLE)
    d.click(app.find("push button", "Cancel", within=options))
    d.wait_window_gone(OPTIONS_TITLE)
    return "none" if not later else "a wizard opened by itself"


def key_roads_table(d, app):
    def sent_return(box, window):
        d.x.send_keys(box, "Return")

    def server_return(box, window):
        d.key("Return")

    def sent_in_one_instant(box, window):
        d.x.send_keys(box, "Return", "alt+f")

    rows = [
        ("Finish x5, each box answered by Return: the server's input", finishes_answered(d, app, server_return)),
        ("Finish x5, each box answered by Return: XSendEvent to the box", finishes_answered(d, app, sent_return)),
        ("Return and Alt+F in one instant: the server's input",
         return_and_access_key(d, app, lambda box, window: d.x.keys_in_one_instant("Return", "alt+f"))),
        ("Return and Alt+F in one instant: XSendEvent", return_and_access_key(d, app, sent_in_one_instant)),
    ]
    rows.append(("then Program Options: a held press run later", kept_and_run_later(d, app)))
    return rows


def journey_key_roads_wizard():
    with Desktop() as d:
        app = start_on_profile(d)
        rows = key_roads_table(d, app)
        print("keys by their road (case | result):")
        for name, result in rows:
            print(f"  {name:70} | {result}")
        assert app.error_log() == "", app.error_log()
    wrong = [row for row in rows if row[1] not in (f"{ROUNDS} of {ROUNDS} boxes", "none")]
    assert not wrong, wrong
