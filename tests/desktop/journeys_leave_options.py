"""The table of doors for the options window's and the wizard's number boxes: a value typed is stored
exactly, corrected as the window's rule says, or refused aloud, however its box or cell is left. Each
window's table runs in one start of the program; a case types a valid or an invalid value, leaves by
its door and judges by the data file and the screen."""

import datetime

from app import has_focus, text_of
from desktop import Desktop, wait_for
from journeys_bad_input import dismiss
from journeys_first_start import MAIN_TITLE, WIZARD_TITLE, close_selector
from journeys_leave_windows import OTHER_TITLE, away_and_back, print_table, start_other_program, type_over
from journeys_locked_grid import cell_of
from journeys_typed import start_on_profile

OPTIONS_TITLE = "Program Options"
REFUSAL = "Invalid Entry"
SECOND_PROFILE = ("INSERT INTO people (PersonID, PersonName, Goal, HeightFeet, HeightInches, BirthDate, GenderID) "
                  "VALUES (2, 'Bo', 160, 5, 9, '1981-05-13', 1)")


def run_table(d, app, cases, recover):
    """Each case gives its row's outcomes; one that fails is recorded and the next goes on, so that
    one run gives the whole table."""
    table = []
    for name, case in cases:
        try:
            table.append((name,) + case())
        except Exception as error:  # a lost value or a window that did not come: the row says so
            table.append((name, "LOST", str(error)[:70]))
            recover()
        print(table[-1], flush=True)
    return table


def click_button(d, app, window, name):
    d.click(app.find("push button", name, within=window))


# ---- the options window: the profile grid's goal and height cells, the reward amount ----

def open_options(d, app, page=None):
    app.menu("Settings", "Program Options...")
    window = app.window(OPTIONS_TITLE)
    if page:
        d.click(app.find("page tab", lambda name: name.strip() == page, within=window))
    return window


def close_options(d, app, window, button="OK"):
    click_button(d, app, window, button)
    d.wait_window_gone(OPTIONS_TITLE)


def recover_options(d, app):
    for _ in range(3):
        if not d.window_ids(OPTIONS_TITLE):
            break
        d.key("Escape")
        d.settle(0.5)
    d.activate(MAIN_TITLE)


def other_page_then_ok(d, app, window):
    d.click(app.find("page tab", lambda name: name.strip() == "Journal", within=window))
    close_options(d, app, window)


def away_then_ok(d, app, window):
    away_and_back(d, OPTIONS_TITLE)
    close_options(d, app, window)


def alt_f4(d, app, window):
    d.key("alt+F4")
    d.wait_window_gone(OPTIONS_TITLE)


# Each door leaves the typed row or box and ends with the window closed. Escape is no door of a grid
# cell: it takes back what was typed (the first the cell, the second the row).
GRID_DOORS = [
    ("another row (Down), then OK", lambda d, app, w: (d.key("Down"), close_options(d, app, w))),
    ("Tab, then OK", lambda d, app, w: (d.key("Tab"), close_options(d, app, w))),
    ("Enter, then OK", lambda d, app, w: (d.key("Return"), close_options(d, app, w))),
    ("another page of the window, then OK", other_page_then_ok),
    ("OK button", close_options),
    ("Cancel button (profiles are kept)", lambda d, app, w: close_options(d, app, w, "Cancel")),
    ("close box (Alt+F4)", alt_f4),
    ("another program and back, then OK", away_then_ok),
]


def stored_row(app):
    return app.query("SELECT Goal, HeightFeet, HeightInches FROM people WHERE PersonID = 1")[0]


def type_row(d, app, grid, texts):
    """Ann's goal clicked first thing after the window opened, then her feet and inches by Tab: the
    first click gives the grid the keyboard."""
    d.click(cell_of(grid, 0, "Goal (lbs.)"))
    d.key("ctrl+a")
    d.type_text(texts[0])
    for text in texts[1:]:
        d.key("Tab")
        d.key("ctrl+a")
        d.type_text(text)


def grid_case(d, app, door, texts, expected):
    window = open_options(d, app)
    grid = app.find("table", None, within=window)
    type_row(d, app, grid, texts)
    door[1](d, app, window)
    wait_for(lambda: stored_row(app) == expected, f"{texts} stored as {expected} by {door[0]} "
                                                  f"(the row holds {stored_row(app)})")


def grid_valid(d, app, door, k):
    goal, feet, inches = 140 + k, 4 + k % 3, 1 + k % 10
    grid_case(d, app, door, (str(goal), str(feet), str(inches)), (goal, feet, inches))
    return "stored"


def grid_invalid(d, app, door, k):
    """The grid's rule: a goal that is no number and a height that rounds below 1 become 0, inches past
    11 become 11; nothing is said."""
    grid_case(d, app, door, ("abc", "0.4", str(12 + k)), (0, 0, 11))
    return "corrected"


def reward_box(app, window):
    """The daily amount (the profile's reward is daily)."""
    return app.find("text", "Daily, if I Lose:", within=window)


def stored_reward(app):
    return app.query("SELECT RewardType, RewardWeight FROM rewards WHERE PersonID = 1")[0]


# Each door leaves the typed amount; those that do not close the window are followed by OK.
REWARD_DOORS = [
    ("Tab", lambda d, app, w: d.key("Tab"), False),
    # Enter is no key of these boxes (OK is no default button): the box is still to be left
    ("Enter, then OK", lambda d, app, w: (d.key("Return"), click_button(d, app, w, "OK")), True),
    ("click another box", lambda d, app, w: d.click(app.find("text", "Display Message:", within=w)), False),
    ("another page of the window",
     lambda d, app, w: d.click(app.find("page tab", lambda name: name.strip() == "Journal", within=w)), False),
    ("OK button", lambda d, app, w: click_button(d, app, w, "OK"), True),
    ("another program and back, then OK",
     lambda d, app, w: (away_and_back(d, OPTIONS_TITLE), click_button(d, app, w, "OK")), True),
]


def reward_valid(d, app, door, k):
    name, leave, closes = door
    amount = 1 + (k + 1) / 10
    window = open_options(d, app, "Rewards")
    type_over(d, app, reward_box(app, window), f"{amount:g}")
    leave(d, app, window)
    if not closes:
        click_button(d, app, window, "OK")
    d.wait_window_gone(OPTIONS_TITLE)
    wait_for(lambda: stored_reward(app) == (2, amount), f"{amount:g} stored by {name}")
    return "stored"


def reward_invalid(d, app, door, k):
    """An amount that is no number: refused with a message, the window stays with the text and the
    focus in the box; a number typed over it is stored."""
    name, leave, _ = door
    before = stored_reward(app)
    window = open_options(d, app, "Rewards")
    box = reward_box(app, window)
    type_over(d, app, box, "abc")
    leave(d, app, window)
    message = dismiss(d, app, REFUSAL)
    assert '"abc"' in message and "Daily, if I Lose" in message, message
    app.wait_text(box, "abc")
    wait_for(lambda: has_focus(box), "the amount box to keep the focus")
    assert d.window_ids(OPTIONS_TITLE), f"the window closed ({name})"
    assert stored_reward(app) == before, stored_reward(app)
    d.key("ctrl+a")
    d.type_text("1.5")
    close_options(d, app, window)
    wait_for(lambda: stored_reward(app) == (2, 1.5), "the corrected amount stored")
    return "refused"


def reward_cancelled(d, app, door):
    """The window's Cancel, Escape and close box keep the option set and the reward as they were."""
    before = stored_reward(app)
    window = open_options(d, app, "Rewards")
    type_over(d, app, reward_box(app, window), "abc")
    door(d, app, window)
    d.wait_window_gone(OPTIONS_TITLE)
    assert not d.window_ids(REFUSAL), "a cancelled window refused what it does not keep"
    assert stored_reward(app) == before, stored_reward(app)
    return "not kept (cancel)"


CANCEL_DOORS = [
    ("Cancel button", lambda d, app, w: close_options(d, app, w, "Cancel")),
    ("Escape", lambda d, app, w: d.key("Escape")),
    ("close box (Alt+F4)", lambda d, app, w: d.key("alt+F4")),
]


def journey_leave_options_boxes():
    """The options window's profile grid (goal, feet and inches of a row, stored as the row or the
    window is left, also by Cancel) and its reward amount (stored by OK, refused aloud when it is no
    number), by each door of the window."""
    with Desktop() as d:
        app = start_on_profile(d, [SECOND_PROFILE])
        start_other_program(d)
        recover = lambda: recover_options(d, app)  # noqa: E731
        cases = [(f"profile row: {door[0]}", lambda door=door, k=k: (grid_valid(d, app, door, k),
                                                                     grid_invalid(d, app, door, k)))
                 for k, door in enumerate(GRID_DOORS)]
        cases += [(f"reward amount: {door[0]}", lambda door=door, k=k: (reward_valid(d, app, door, k),
                                                                        reward_invalid(d, app, door, k)))
                  for k, door in enumerate(REWARD_DOORS)]
        cases += [(f"reward amount: {name}", lambda door=door: ("-", reward_cancelled(d, app, door)))
                  for name, door in CANCEL_DOORS]
        table = run_table(d, app, cases, recover)
        print_table("options boxes", table)
        assert all(row[1] in ("stored", "-") and row[2] in ("corrected", "refused", "not kept (cancel)")
                   for row in table), table
        assert app.error_log() == "", app.error_log()

