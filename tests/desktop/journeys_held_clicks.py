"""Several clicks held by the window manager, then keys: the keys follow the last click sent before
them. With openbox stopped, each click waits in its pointer grab while the keys typed after the
clicks go straight on to the program, which so reads the keys first and the clicks only once the
window manager goes on, one by one. One, two and three held clicks, into the calendar's day boxes,
through a month change (the month buttons, then a day box), into the journal's boxes and into
Program Options' boxes: what is typed lands in the box clicked last, as shown and as stored, and
every other box of the case keeps its own. A click made after the keys while the window manager
still holds the ones before them acts after the keys, which stay with the click before."""

import os
import signal
import time

from app import text_of
from desktop import DOUBLE_CLICK_TIME, Desktop, center_of
from journeys_busy_input import MONTH_WEIGHTS, month_button, print_doors, weight_on
from journeys_leave_options import OPTIONS_TITLE, close_options, open_options
from journeys_leave_windows import JOURNAL_ROWS, journal_value, show_journal
from journeys_planner_rows import date_box
from journeys_typed import start_on_profile

# a row's clicks: two held before the keys and one made after them
LATER = "2+1"
COUNTS = {1: "one", 2: "two", 3: "three", LATER: "two, one after"}


def held_clicks(d, points, typed, later=(), rest=None):
    """Clicks each point in turn and types while the window manager is stopped, then clicks the
    later points and moves the pointer to rest; it goes on once everything is sent, and lets the
    clicks through one by one, after the keys have reached the program."""
    manager = d.window_manager_pid()
    os.kill(manager, signal.SIGSTOP)
    try:
        for k, at in enumerate(points):
            if k:
                # a user's clicks on two controls: each a click of its own, never a double click
                time.sleep(DOUBLE_CLICK_TIME)
            d.x.click(*at)
        d.x.type_text(typed)
        for at in later:
            time.sleep(DOUBLE_CLICK_TIME)
            d.x.click(*at)
        if rest:
            d.x.move(*rest)
    finally:
        os.kill(manager, signal.SIGCONT)


REFUSALS = ("Invalid Weight", "Invalid Entry")


def held_case(d, start, clicks, typed, later=(), rest=None):
    """The focus put in the start box by a click, its text selected; then the held clicks and the
    keys, then Tab once the window manager goes on. clicks: points on the screen. Gives the box that
    refused what it was left with, if one did."""
    d.click(start)
    d.key("ctrl+a")
    held_clicks(d, clicks, typed, later, rest)
    d.x.key("Tab")
    d.sync()
    return next((title for title in REFUSALS if d.window_ids(title)), None)


def recover(d, refusal, valid):
    """A refused box keeps its text and the focus: a valid one typed over it, so that the next case
    starts from stored boxes."""
    if refusal:
        d.key("Return")
        d.wait_window_gone(refusal)
        d.key("ctrl+a")
        d.type_text(valid)
        d.key("Tab")


def judged(name, count, typed, target, before, after, refusal):
    """A row: what the case's boxes hold compared with what they should, target the box clicked last.
    Three held clicks: the server lets the held ones through where the pointer is by then, so the
    middle click lands in the last box too, which a click into the box with the focus only places
    the caret in: the keys must land in it, at the caret (a weight so made is refused)."""
    lands = count == 3
    wanted = {box: typed if box == target else value for box, value in before.items()}
    wrong = [f"{box} {after[box]}" for box in wanted
             if (typed not in str(after[box]) if lands and box == target else after[box] != wanted[box])]
    if refusal and not lands:
        wrong.append(f'"{refusal}" shown')
    return (name, COUNTS[count], typed, target, ", ".join(wrong) or "right")


def later_click_case(d, name, box, value, start, clicked, typed):
    """Clicks A and B held, the keys, then click C made while the window manager still holds the
    others: the keys go to B's box, and C acts after them. The server lets the held clicks through
    where the pointer then is, so it rests on B's box: B and C both land there, and C only places
    the caret once the keys are in (taken before them, it would split the selected text). box and
    value: a box and what it holds, by its name. Gives the row and the refusal shown, if one was."""
    a, b, c = clicked
    names = [start, a, b, c]
    before = {n: value(n) for n in names}
    refusal = held_case(d, box(start), [center_of(box(a)), center_of(box(b))], typed,
                        later=[center_of(box(c))], rest=center_of(box(b)))
    after = {n: value(n) for n in names}
    return judged(name, LATER, typed, b, before, after, refusal), refusal


# ---- the calendar: day boxes of one month, and a month change first ----

def day_at(app, day):
    """The box of a day (month/day/year) of the month shown."""
    return app.find("text", f"Weight on {day}")


def to_march(d, app):
    if not app.find_all("text", "Weight on 3/1/2004"):
        d.click(month_button(app, "Mar"))


def day_rows(d, app):
    """Day boxes of March clicked while held: the start box first, then the held ones in order."""
    cases = [("3/1", ["3/8"]), ("3/2", ["3/16", "3/9"]), ("3/3", ["3/24", "3/17", "3/10"])]
    rows = []
    for k, (start, clicked) in enumerate(cases):
        days = [f"{day}/2004" for day in [start] + clicked]
        before = {day: weight_on(app, day) for day in days}
        typed = f"{150 + k}.5"
        refusal = held_case(d, day_at(app, days[0]), [center_of(day_at(app, day)) for day in days[1:]], typed)
        after = {day: weight_on(app, day) for day in days}
        if len(clicked) == 3:
            after[days[-1]] = text_of(day_at(app, days[-1]))
            # two points in one weight: refused
            d.wait_window("Invalid Weight")
            refusal = "Invalid Weight"
        rows.append(judged("day boxes", len(clicked), typed, days[-1], before, after, refusal))
        recover(d, refusal, "170")
    row, refusal = later_click_case(d, "day boxes", lambda day: day_at(app, day), lambda day: weight_on(app, day),
                                    "3/4/2004", ["3/18/2004", "3/25/2004", "3/5/2004"], "153.5")
    rows.append(row)
    recover(d, refusal, "170")
    return rows


def month_rows(d, app):
    """Next Month alone, and a day box then Next Month: the focus goes to April 1st's box. (Next
    Month before another click: the server lets its release through where the pointer is by then,
    off the button, and the month stays.)"""
    next_month = center_of(month_button(app, "Apr"))
    cases = [("3/11", [next_month], []), ("3/12", [center_of(day_at(app, "3/19/2004")), next_month], ["3/19"])]
    rows = []
    for k, (start, clicks, passed) in enumerate(cases):
        to_march(d, app)
        days = [f"{day}/2004" for day in [start, "4/1"] + passed]
        before = {day: weight_on(app, day) for day in days}
        typed = f"{160 + k}.5"
        refusal = held_case(d, day_at(app, days[0]), clicks, typed)
        rows.append(judged("month change", len(clicks), typed, "4/1/2004", before,
                           {day: weight_on(app, day) for day in days}, refusal))
        recover(d, refusal, "170")
    to_march(d, app)
    return rows


# ---- the journal's body measurements ----

MEASUREMENTS = {"Chest:": "Chest", "Waist:": "Waist", "Hips/Buttocks:": "Hips", "Bicep:": "Biceps",
                "Forearm:": "Forearm", "Thigh:": "Thigh", "Calf:": "Calf"}


def journal_rows(d, app):
    """The start box, then one, two or three other boxes clicked while held; what each shows after
    the case, and what the journal stores once left."""
    show_journal(d, app)
    d.click(app.find("page tab", lambda name: name.strip() == "Body Measurements"))
    box = lambda caption: app.find("text", caption)
    cases = [("Chest:", ["Waist:"]), ("Chest:", ["Hips/Buttocks:", "Bicep:"]),
             ("Chest:", ["Forearm:", "Thigh:", "Calf:"])]
    rows, last = [], {}
    for k, (start, clicked) in enumerate(cases):
        captions = [start] + clicked
        before = {caption: text_of(box(caption)) for caption in captions}
        typed = f"{31 + k}.5"
        refusal = held_case(d, box(start), [center_of(box(caption)) for caption in clicked], typed)
        after = {caption: text_of(box(caption)) for caption in captions}
        rows.append(judged("journal boxes", len(clicked), typed, clicked[-1], before, after, refusal))
        recover(d, refusal, "30")
        last.update(after)
    row, refusal = later_click_case(d, "journal boxes", box, lambda caption: text_of(box(caption)),
                                    "Hips/Buttocks:", ["Forearm:", "Waist:", "Chest:"], "34.5")
    rows.append(row)
    recover(d, refusal, "30")
    last.update({caption: text_of(box(caption)) for caption in MEASUREMENTS})
    # leaving the page for the date box stores the day's measurements
    d.click(date_box(app))
    stored = {caption: number(journal_value(app, "measurements", MEASUREMENTS[caption])) for caption in last}
    shown = {caption: number(text) for caption, text in last.items()}
    rows.append(("journal boxes", "stored", "", "", ", ".join(f"{c} {stored[c]} shown {shown[c]}"
                                                               for c in stored if stored[c] != shown[c]) or "right"))
    return rows


def number(value):
    return f"{float(value):g}" if value not in (None, "") else None


# ---- Program Options' Rewards page ----

REWARD_BOXES = ("Display Message:", "Play Sound:", "Daily, if I Lose:", "Weekly, if I Lose:",
                "When I Reach the Following Weight:")


def options_rows(d, app):
    """The message box first, then other boxes of the page clicked while held; what they show, and
    the message and sound stored once OK closes the window."""
    window = open_options(d, app, "Rewards")
    box = lambda caption: app.find("text", caption, within=window)
    cases = [("Display Message:", ["Play Sound:"]), ("Display Message:", ["Weekly, if I Lose:", "Daily, if I Lose:"]),
             ("Display Message:", ["Daily, if I Lose:", "When I Reach the Following Weight:", "Play Sound:"])]
    rows = []
    for k, (start, clicked) in enumerate(cases):
        captions = [start] + clicked
        before = {caption: text_of(box(caption)) for caption in captions}
        typed = f"{3 + k}.5"
        refusal = held_case(d, box(start), [center_of(box(caption)) for caption in clicked], typed)
        rows.append(judged("options' boxes", len(clicked), typed, clicked[-1], before,
                           {caption: text_of(box(caption)) for caption in captions}, refusal))
        recover(d, refusal, "2")
    later = ["Weekly, if I Lose:", "Play Sound:", "Display Message:"]
    row, refusal = later_click_case(d, "options' boxes", box, lambda caption: text_of(box(caption)),
                                    "Daily, if I Lose:", later, "6.5")
    rows.append(row)
    recover(d, refusal, "2")
    shown = {column: text_of(box(caption)) for caption, column in (("Display Message:", "RewardMessage"),
                                                                   ("Play Sound:", "RewardSound"))}
    close_options(d, app, window)
    stored = {column: app.query(f"SELECT {column} FROM rewards WHERE PersonID = 1")[0][0] for column in shown}
    rows.append(("options' boxes", "stored", "", "", ", ".join(f"{c} {stored[c]} shown {shown[c]}"
                                                                for c in shown if stored[c] != shown[c]) or "right"))
    return rows


def journey_held_clicks_table():
    """One, two and three clicks held by the window manager, then keys, into the calendar's day
    boxes, through a month change, into the journal's and the options' boxes: the keys reach the
    box clicked last, and every other box of the case keeps its own."""
    with Desktop() as d:
        app = start_on_profile(d, MONTH_WEIGHTS + JOURNAL_ROWS[1:2])
        # the calendar opens on the month of the last weigh-in
        for month in ("Apr", "Mar"):
            d.click(month_button(app, month))
        rows = month_rows(d, app) + day_rows(d, app) + journal_rows(d, app) + options_rows(d, app)
        print_doors("held clicks (target, clicks held, typed, clicked last, what went wrong)", rows)
    wrong = [row for row in rows if row[4] != "right"]
    assert not wrong, f"{len(wrong)} of {len(rows)}: {wrong}"
