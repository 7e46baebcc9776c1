"""The table of doors for the options window's and the wizard's number boxes: a value typed is stored
exactly, corrected as the window's rule says, or refused aloud, however its box or cell is left. Each
window's table runs in one start of the program; a case types a valid or an invalid value, leaves by
its door and judges by the data file and the screen."""

import datetime

from desktop import Desktop, DesktopError, wait_for
from journeys_bad_input import dismiss
from journeys_first_start import MAIN_TITLE, WIZARD_TITLE, close_selector
from journeys_leave_windows import away_and_back, print_table, refused, start_other_program, type_over
from journeys_locked_grid import cell_of
from journeys_typed import start_on_profile

OPTIONS_TITLE = "Program Options"
REFUSAL = "Invalid Entry"
WEIGHT_REFUSAL = "Invalid Weight"
NOT_POSITIVE = "Please enter a positive value for your weight."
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
            print(f"{name}: {error}", flush=True)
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
        try:
            d.wait_window_gone(OPTIONS_TITLE, timeout=5)
        except DesktopError:
            pass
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
    message = refused(d, app, REFUSAL, box, "abc")
    assert '"abc"' in message and "Daily, if I Lose" in message, message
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


# ---- the wizard: height, goal and starting weight boxes, and the nutrient page's percentage ----

def wizard_box(app, wizard, name):
    return app.find("text", (lambda n: n.lower() == "inches") if name == "inches" else name, within=wizard)


def wizard_button(d, app, wizard, name):
    d.click(app.find("push button", name, within=wizard))


# kind: the page it stands on (2 or 3), the box, another box of that page to click, valid and
# invalid texts by case. Nothing is stored before Finish: each box keeps what it was left with,
# and Finish stores the last ones.
WIZARD_KINDS = [
    ("height (feet)", "Height", "Name", lambda k: str(4 + k % 3)),
    ("height (inches)", "inches", "Name", lambda k: str(1 + k)),
    ("goal", "Goal Weight", "Starting Date", lambda k: str(140 + k)),
    ("starting weight", "Starting Weight", "Starting Date", lambda k: f"{180.5 + k:g}"),
]


def next_then_back(d, app, wizard):
    wizard_button(d, app, wizard, "Next >")
    wizard_button(d, app, wizard, "< Back")


def back_then_next(d, app, wizard):
    wizard_button(d, app, wizard, "< Back")
    wizard_button(d, app, wizard, "Next >")


def away_then_tab(d, app, wizard):
    away_and_back(d, WIZARD_TITLE)
    d.key("Tab")


# Enter moves on from the goal and the starting weight only: in a height box it does nothing.
BOX_DOORS = [
    ("Tab", lambda d, app, w, other: d.key("Tab")),
    ("Enter", lambda d, app, w, other: d.key("Return")),
    ("click another box", lambda d, app, w, other: d.click(wizard_box(app, w, other))),
    ("Next, then Back to the page", lambda d, app, w, other: next_then_back(d, app, w)),
    ("Back, then Next to the page", lambda d, app, w, other: back_then_next(d, app, w)),
    ("another program and back, then Tab", lambda d, app, w, other: away_then_tab(d, app, w)),
]


def box_case(d, app, wizard, kind, door, text, shown):
    name, box_name, other, _ = kind
    box = wizard_box(app, wizard, box_name)
    type_over(d, app, box, text)
    door[1](d, app, wizard, other)
    app.wait_text(box, shown)


def weight_refused(d, app, box, typed_over):
    """A starting weight of 0 refused aloud as the calendar refuses one: the weight page stays with the
    box's 0 selected (what is typed next replaces it) and the keyboard in it."""
    message = refused(d, app, WEIGHT_REFUSAL, box, "0")
    assert NOT_POSITIVE in message, message
    d.type_text(typed_over)
    app.wait_text(box, typed_over)
    return "corrected to 0, refused"


def starting_weight_by_next(d, app, wizard, kind, door, valid):
    """The starting weight's "abc" becomes 0, which Next refuses: it would be the first weigh-in."""
    box = wizard_box(app, wizard, kind[1])
    type_over(d, app, box, "abc")
    wizard_button(d, app, wizard, "Next >")
    return weight_refused(d, app, box, valid)


def wizard_box_cases(d, app, wizard, kinds):
    """Every kind of the page shown by each of its doors: an invalid text becomes 0 as the wizard's rule
    says (silently), a valid one stays as typed; a starting weight of 0 is refused by Next. Gives the
    table and the last valid texts."""
    cases, last = [], {}
    for kind in kinds:
        for k, door in enumerate(BOX_DOORS):
            if door[0] == "Enter" and kind[1] in ("Height", "inches"):
                continue
            valid = kind[3](k)
            last[kind[0]] = valid

            def case(kind=kind, door=door, valid=valid):
                if kind[0] == "starting weight" and door[0].startswith("Next"):
                    invalid = starting_weight_by_next(d, app, wizard, kind, door, valid)
                else:
                    box_case(d, app, wizard, kind, door, "abc", "0")
                    invalid = "corrected to 0"
                box_case(d, app, wizard, kind, door, valid, valid)
                return ("kept, stored at Finish", invalid)
            cases.append((f"{kind[0]}: {door[0]}", case))
    return cases, last


PERCENT_ROW = "Percent Calories from Fat (%)"


def percent_cell(app, wizard):
    grid = app.find("table", None, within=wizard)
    app.find_cell(grid, PERCENT_ROW)
    row = next(r for r, cells in enumerate(app.table_rows(grid)) if PERCENT_ROW in cells)
    return cell_of(grid, row, "Target/Limit")


def to_nutrient_page(d, app, wizard):
    """Back to the nutrient page from the page before it or the colour page after it."""
    if not app.find_all("table", None, within=wizard):
        past = app.find_all("push button", "Finish", within=wizard)
        wizard_button(d, app, wizard, "< Back" if past else "Next >")
    return percent_cell(app, wizard)


def click_list_then_next(d, app, wizard):
    """A click on the page's other control (its list of nutrients, closed again), then Next."""
    d.click(app.find("combo box", None, within=wizard))
    d.key("Escape")
    wizard_button(d, app, wizard, "Next >")


PERCENT_DOORS = [
    ("another row (Down)", lambda d, app, w: d.key("Down")),
    ("Tab", lambda d, app, w: d.key("Tab")),
    ("Enter", lambda d, app, w: d.key("Return")),
    ("click another control, then Next", click_list_then_next),
    ("Next", lambda d, app, w: wizard_button(d, app, w, "Next >")),
    ("Back", lambda d, app, w: wizard_button(d, app, w, "< Back")),
    ("another program and back, then Down", lambda d, app, w: (away_and_back(d, WIZARD_TITLE), d.key("Down"))),
]


def percent_case(d, app, wizard, door, valid):
    """300 is refused aloud as the cell is left (its column holds 0 to 255): the page stays and the
    cell keeps the text and the keyboard; a valid percentage typed over it stays, and is kept by the
    door as well."""
    d.click(to_nutrient_page(d, app, wizard))
    d.key("ctrl+a")
    d.type_text("300")
    door[1](d, app, wizard)
    message = refused(d, app, REFUSAL, percent_cell(app, wizard), "300")
    assert "0 to 255" in message and PERCENT_ROW in message, message
    d.key("ctrl+a")
    d.type_text(valid)
    d.key("Down")
    app.wait_text(percent_cell(app, wizard), valid)
    d.click(percent_cell(app, wizard))
    d.key("ctrl+a")
    d.type_text(valid)
    door[1](d, app, wizard)
    app.wait_text(to_nutrient_page(d, app, wizard), valid)
    assert not d.window_ids(REFUSAL), f"{valid} refused"
    return ("kept, stored at Finish", "refused")


def new_profile_goal(app):
    return app.query("SELECT Goal FROM people WHERE PersonID = (SELECT max(PersonID) FROM people)")[0][0]


def finish_case(d, app, finish, text, stored, outcome):
    """An added profile's goal typed, and the wizard finished with the focus still in its box."""
    app.menu("Profiles", "Create a New Profile...")
    wizard = app.window(WIZARD_TITLE)
    wizard_button(d, app, wizard, "Next >")
    type_over(d, app, wizard_box(app, wizard, "Goal Weight"), text)
    finish(d, app, wizard)
    d.wait_window_gone(WIZARD_TITLE)
    wait_for(lambda: new_profile_goal(app) == stored, f"{text} stored as {stored}")
    return outcome


def new_profile_weight(app):
    return app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = (SELECT max(PersonID) FROM people)")[0][0]


def starting_weight_finish_case(d, app, finish, weight):
    """An added profile's starting weight that would be stored as 0, the wizard finished with the focus
    still in its box: refused aloud and nothing written; the weight typed over the box's 0 is stored."""
    people = app.query("SELECT count(*) FROM people")
    app.menu("Profiles", "Create a New Profile...")
    wizard = app.window(WIZARD_TITLE)
    wizard_button(d, app, wizard, "Next >")
    box = wizard_box(app, wizard, "Starting Weight")
    type_over(d, app, box, "0.004")
    finish(d, app, wizard)
    outcome = weight_refused(d, app, box, weight)
    assert app.query("SELECT count(*) FROM people") == people, "a profile written over a refused weight"
    finish(d, app, wizard)
    d.wait_window_gone(WIZARD_TITLE)
    wait_for(lambda: new_profile_weight(app) == float(weight), f"{weight} stored as the first weight")
    return ("stored", outcome)


FINISH_DOORS = [
    ("Finish button", lambda d, app, w: wizard_button(d, app, w, "Finish")),
    ("Finish by its key (Alt+F)", lambda d, app, w: d.key("alt+f")),
]


def recover_wizard(d, app):
    for title in (REFUSAL, WEIGHT_REFUSAL):
        if d.window_ids(title):
            dismiss(d, app, title)


def first_profile_cases(d, app, wizard):
    """The first start's wizard: its profile page's and weight page's boxes, then the nutrient page's
    percentage on the plan that offers it. Gives the table and the last valid texts of the boxes."""
    recover = lambda: recover_wizard(d, app)  # noqa: E731
    wizard_button(d, app, wizard, "Next >")
    cases, last = wizard_box_cases(d, app, wizard, WIZARD_KINDS[:2])
    table = run_table(d, app, cases, recover)
    wizard_button(d, app, wizard, "Next >")
    cases, more = wizard_box_cases(d, app, wizard, WIZARD_KINDS[2:])
    table += run_table(d, app, cases, recover)
    last.update(more)
    app.choose(app.find("combo box", "Overall Health & Wellness", within=wizard), "The Zone")
    table += run_table(d, app, [(f"percentage target: {door[0]}",
                                 lambda door=door, k=k: percent_case(d, app, wizard, door, str(31 + k)))
                                for k, door in enumerate(PERCENT_DOORS)], recover)
    return table, last


def finish_first_profile(d, app, wizard):
    to_nutrient_page(d, app, wizard)
    while not app.find_all("push button", "Finish", within=wizard):
        wizard_button(d, app, wizard, "Next >")
    wizard_button(d, app, wizard, "Finish")
    d.wait_window_gone(WIZARD_TITLE)
    app.window(MAIN_TITLE, timeout=30)
    close_selector(d)


def journey_leave_wizard_boxes():
    """The configuration wizard's number boxes and its nutrient page's percentage, by each door of the
    wizard: a box keeps what it was left with (an invalid number becomes 0, as its rule says), but a
    starting weight of 0 is refused aloud by Next and by Finish; a percentage past 255 is refused aloud
    when its cell is left, and Finish stores what the boxes show."""
    today = datetime.date.today()
    with Desktop() as d:
        app = d.start_trimlog()
        wizard = app.window(WIZARD_TITLE, timeout=30)
        start_other_program(d)
        d.activate(WIZARD_TITLE)
        table, last = first_profile_cases(d, app, wizard)
        finish_first_profile(d, app, wizard)
        assert app.query("SELECT Goal, HeightFeet, HeightInches FROM people WHERE PersonID = 1") == [
            (float(last["goal"]), int(last["height (feet)"]), float(last["height (inches)"]))]
        assert app.query("SELECT ThisDate, ThisWeight FROM weight_loss WHERE PersonID = 1") == [
            (today.isoformat(), float(last["starting weight"]))]
        assert app.query("SELECT CalFromFatPct FROM nutrition_targets WHERE TargetID = "
                         "(SELECT NutTargetID FROM people WHERE PersonID = 1)") == [(31 + len(PERCENT_DOORS) - 1,)]
        table += run_table(d, app, [
            (f"added profile's goal: {name}",
             lambda finish=finish, k=k: (finish_case(d, app, finish, str(150 + k), 150 + k, "stored"),
                                         finish_case(d, app, finish, "abc", 0, "corrected to 0")))
            for k, (name, finish) in enumerate(FINISH_DOORS)], lambda: recover_wizard(d, app))
        table += run_table(d, app, [
            (f"added profile's starting weight: {name}",
             lambda finish=finish, k=k: starting_weight_finish_case(d, app, finish, str(170 + k)))
            for k, (name, finish) in enumerate(FINISH_DOORS)], lambda: recover_wizard(d, app))
        print_table("wizard boxes", table)
        assert all(row[1].startswith(("kept", "stored"))
                   and row[2] in ("corrected to 0", "refused", "corrected to 0, refused") for row in table), table
        assert app.error_log() == "", app.error_log()
