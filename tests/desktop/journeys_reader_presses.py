"""A screen reader's press is a click, with the same refusals and boxes. The wizard's starting weight and
the options' reward amount are set by the keys or through the reader's text interface, and the button
that checks them (the wizard's Next and Finish, the options' OK) is pressed by its key, the mouse or the
reader's action: each bad value is refused aloud by exactly one box, the window stays, and nothing is
stored. A press while that box is still up, which the mouse and the keys cannot make, brings no second
box either; one that reaches the program before the Return that answered the box still comes after
it. A press in a window that is not active does what a click there does: the window comes to the
front and the box being left is left first. Each window's table runs in one start of the program."""

from app import has_focus, is_showing, text_of
from desktop import Desktop, wait_for
from journeys_accessible import press
from journeys_first_start import MAIN_TITLE, WIZARD_TITLE, close_selector
from journeys_leave_options import NOT_POSITIVE, OPTIONS_TITLE, REFUSAL, WEIGHT_REFUSAL, reward_box, run_table
from journeys_leave_calendar import REFUSAL as CALENDAR_REFUSAL, clear, start as start_on_calendar, type_into
from journeys_leave_windows import OTHER_TITLE, type_over
from journeys_reader_gate import checked, gate_warnings, overtaking, press_request, refused_under, text_request
from journeys_typed import march_box, start_on_profile, stored_weight

BAD_WEIGHTS = ["0.004", "abc", "0", "-3"]
HEALTHY_WEIGHT = "Your Healthy Weight"


def set_text(d, app, box, text, by):
    """The box's text replaced by the keys (the box clicked, its text typed over) or by the reader's
    text interface, which gives the box no focus."""
    if by == "keys":
        type_over(d, app, box, text)
    else:
        box.queryEditableText().setTextContents(text)
        app.wait_text(box, text)


def button_press(key):
    """The ways to press a button: its access key, a click, the reader's Press action."""
    return [
        ("key", lambda d, app, button: d.key(key)),
        ("mouse", lambda d, app, button: d.click(button)),
        ("reader", lambda d, app, button: press(d, button, "reader")),
    ]


def shown_boxes(d, title):
    return [t for t in d.shown_titles() if t == title]


def answered_once(d, app, title):
    """The one box of that title, answered by its OK: no second one shows, then or once the program
    has handled the answer. Gives its text."""
    box = app.window(title)
    d.sync()
    assert len(shown_boxes(d, title)) == 1, f"{len(shown_boxes(d, title))} boxes titled {title!r} for one press"
    text = " ".join(label.name for label in app.find_all("label", within=box))
    d.click(app.find("push button", "OK", within=box))
    d.wait_window_gone(title)
    d.sync()
    assert not shown_boxes(d, title), f"{title!r} came again"
    return text


def under_the_box(d, app, window, button_name, title, by):
    """A second press of the button while the refusal's box is up: the keys go to the box, the reader's
    action reaches the button; neither brings a second box."""
    button = app.find("push button", button_name, within=window)
    press(d, button, "reader")
    app.window(title)
    if by == "reader":
        press(d, button, "reader")
    else:
        d.key("alt+n" if button_name.startswith("Next") else "alt+f")
    d.sync()
    return answered_once(d, app, title)


def print_rows(kind, rows):
    print(f"{kind}:")
    for row in rows:
        print("  " + " | ".join(f"{cell:60}" if i == 0 else str(cell) for i, cell in enumerate(row)))


def recover_boxes(d, app, *titles):
    """Every box of those titles answered by its own OK, the reader's way: a box stacked over another
    keeps the window manager from activating the one below."""
    for _ in range(4):
        shown = [w for w in app.windows() if w.name in titles and is_showing(w)]
        if not shown:
            return
        for box in shown:
            try:
                press(d, app.find("push button", "OK", within=box, timeout=5), "reader")
            except Exception:  # gone meanwhile
                pass
        d.sync()


# ---- the wizard's starting weight: Next in the first profile's run, Finish in an added profile's ----

def weight_cases(d, app, wizard, button_name, key, stored):
    """Every way of setting the weight by every way of pressing, each bad weight at least once per
    press; then a press under the box by the reader and by the key. stored() is what the data file
    holds of profiles and weights, which no case changes."""
    before = stored()
    box = app.find("text", "Starting Weight", within=wizard)
    cases = []

    def refused_case(set_by, door, value):
        set_text(d, app, box, value, set_by)
        door[1](d, app, app.find("push button", button_name, within=wizard))
        message = answered_once(d, app, WEIGHT_REFUSAL)
        assert NOT_POSITIVE in message, message
        app.wait_text(box, "0")
        assert app.find_all("push button", button_name, within=wizard), "the weight page was left"
        assert stored() == before, "a profile or weight stored over a refused weight"
        return ("refused once",)

    k = 0
    for set_by in ("keys", "reader"):
        for door in button_press(key):
            for value in (BAD_WEIGHTS[k % 4], BAD_WEIGHTS[(k + 1) % 4]):
                cases.append((f"{button_name} by {door[0]}, weight {value!r} set by {set_by}",
                              lambda set_by=set_by, door=door, value=value: refused_case(set_by, door, value)))
            k += 2

    def second_press(by, value):
        set_text(d, app, box, value, "reader")
        answered_once_text = under_the_box(d, app, wizard, button_name, WEIGHT_REFUSAL, by)
        assert NOT_POSITIVE in answered_once_text, answered_once_text
        assert stored() == before, "a profile or weight stored over a refused weight"
        return ("refused once",)

    for k, by in enumerate(("reader", "key")):
        cases.append((f"{button_name} by the reader, again by {by} under its box",
                      lambda by=by, k=k: second_press(by, BAD_WEIGHTS[k])))

    def after_return(value):
        # the box answered by Return, and at once the reader sets the weight and presses again, the
        # window given back its focus or not yet
        set_text(d, app, box, value, "reader")
        press(d, app.find("push button", button_name, within=wizard), "reader")
        app.window(WEIGHT_REFUSAL)
        d.key("Return")
        d.wait_window_gone(WEIGHT_REFUSAL)
        set_text(d, app, box, value, "reader")
        press(d, app.find("push button", button_name, within=wizard), "reader")
        message = answered_once(d, app, WEIGHT_REFUSAL)
        assert NOT_POSITIVE in message, message
        assert stored() == before, "a profile or weight stored over a refused weight"
        return ("refused once",)

    for value in BAD_WEIGHTS:
        cases.append((f"{button_name} by the reader just after Return answered its box, weight {value!r}",
                      lambda value=value: after_return(value)))

    def overtaking_return(value):
        # the program behind on its events reads the reader's text set and press before the Return
        # typed ahead of them: they come after it all the same, and its key then brings one box
        set_text(d, app, box, value, "reader")
        press(d, app.find("push button", button_name, within=wizard), "reader")
        app.window(WEIGHT_REFUSAL)
        d.wait_active(WEIGHT_REFUSAL)
        button = app.find("push button", button_name, within=wizard)
        answers = overtaking(d, app, WIZARD_TITLE, ["Return"], [text_request(box, value), press_request(button)])
        assert answers == [True, True], f"the reader's text set and press answered {answers}"
        message = answered_once(d, app, WEIGHT_REFUSAL)
        assert NOT_POSITIVE in message, message
        app.wait_text(box, "0")
        d.key(key)
        message = answered_once(d, app, WEIGHT_REFUSAL)
        assert NOT_POSITIVE in message, message
        assert stored() == before, "a profile or weight stored over a refused weight"
        return ("refused once",)

    for value in BAD_WEIGHTS:
        cases.append((f"{button_name} by the reader overtaking the Return that answered its box, weight {value!r}",
                      lambda value=value: overtaking_return(value)))

    def others_under_the_box():
        set_text(d, app, box, BAD_WEIGHTS[1], "reader")
        press(d, app.find("push button", button_name, within=wizard), "reader")
        app.window(WEIGHT_REFUSAL)
        page = lambda: (text_of(box), bool(app.find_all("push button", button_name, within=wizard)), stored())
        for name in ("Tell Me...", "< Back"):
            refused_under(d, app, app.find("push button", name, within=wizard), page)
        refused_under(d, app, None, page, act=lambda: box.queryEditableText().setTextContents("170"))
        answered_once(d, app, WEIGHT_REFUSAL)
        return ("refused once",)
    cases.append(("Tell Me..., < Back and the weight's text by the reader under its box", others_under_the_box))
    table = run_table(d, app, cases, lambda: recover_boxes(d, app, WEIGHT_REFUSAL))
    return table


def tell_me_then_next(d, app, wizard):
    """Tell Me's box answered by Return, then Next by the reader: the next page, as by the mouse."""
    set_text(d, app, app.find("text", "Starting Weight", within=wizard), "171", "reader")
    press(d, app.find("push button", "Tell Me...", within=wizard), "reader")
    app.window(HEALTHY_WEIGHT)
    d.key("Return")
    d.wait_window_gone(HEALTHY_WEIGHT)
    press(d, app.find("push button", "Next >", within=wizard), "reader")
    wait_for(lambda: not app.find_all("text", "Starting Weight", within=wizard), "the page after the weight's")
    press(d, app.find("push button", "< Back", within=wizard), "reader")
    app.find("text", "Starting Weight", within=wizard)
    # the program behind on its events reads the reader's Next before the Return that answered the box
    press(d, app.find("push button", "Tell Me...", within=wizard), "reader")
    app.window(HEALTHY_WEIGHT)
    d.wait_active(HEALTHY_WEIGHT)
    answers = overtaking(d, app, WIZARD_TITLE, ["Return"], [press_request(app.find("push button", "Next >", within=wizard))])
    assert answers == [True], f"the reader's Next answered {answers}"
    wait_for(lambda: not app.find_all("text", "Starting Weight", within=wizard), "the page after the weight's")
    assert not d.window_ids(HEALTHY_WEIGHT), "Tell Me's box still up"
    press(d, app.find("push button", "< Back", within=wizard), "reader")
    app.find("text", "Starting Weight", within=wizard)
    return [("Next by the reader just after Tell Me's box", "the next page"),
            ("Next by the reader overtaking the Return that answered Tell Me's box", "the next page")]


def other_program(d):
    """A window of another program, made the active one; gives its process."""
    process = d.start_system(["xmessage", "-title", OTHER_TITLE, "-center", "another program"])
    d.activate(OTHER_TITLE)
    return process


def next_from_behind_another_program(d, app, wizard):
    """The weight typed by the keys, another program's window made active, then Next by the reader:
    as a click there, the wizard comes to the front and its one refusal comes, the focus back in the box."""
    box = app.find("text", "Starting Weight", within=wizard)
    type_over(d, app, box, "abc")
    process = other_program(d)
    press(d, app.find("push button", "Next >", within=wizard), "reader")
    message = answered_once(d, app, WEIGHT_REFUSAL)
    assert NOT_POSITIVE in message, message
    d.wait_active(WIZARD_TITLE)
    wait_for(lambda: has_focus(box), "the focus back in the weight box")
    process.terminate()
    process.wait()
    return [("Next by the reader, another program active, weight 'abc' typed", "refused once")]


def profiles_and_weights(app):
    return app.query("SELECT count(*) FROM people"), app.query("SELECT count(*) FROM weight_loss")


def finish_first_start_by_reader(d, app, wizard, weight):
    """The first start's wizard pressed through to Finish by the reader: the main window comes and the
    weight set on its weight page is stored."""
    while not app.find_all("push button", "Finish", within=wizard):
        press(d, app.find("push button", "Next >", within=wizard), "reader")
    press(d, app.find("push button", "Finish", within=wizard), "reader")
    d.wait_window_gone(WIZARD_TITLE, timeout=30)
    app.window(MAIN_TITLE, timeout=30)
    close_selector(d)
    wait_for(lambda: app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = 1") == [(weight,)],
             "the reader's weight stored")


def journey_reader_presses_wizard_next():
    """The first start's wizard: its weight page's Next."""
    with Desktop() as d:
        app = d.start_trimlog()
        wizard = app.window(WIZARD_TITLE, timeout=30)
        for _ in range(2):
            press(d, app.find("push button", "Next >", within=wizard), "reader")
        table = weight_cases(d, app, wizard, "Next >", "alt+n", lambda: profiles_and_weights(app))
        table += tell_me_then_next(d, app, wizard)
        table += next_from_behind_another_program(d, app, wizard)
        # a weight the reader sets is stored as set, pressed through by the reader
        set_text(d, app, app.find("text", "Starting Weight", within=wizard), "171.5", "reader")
        finish_first_start_by_reader(d, app, wizard, 171.5)
        print_rows("wizard Next", table)
        assert all(row[1] in ("refused once", "the next page") for row in table), table
        assert app.error_log() == "", app.error_log()
        assert not gate_warnings(d), gate_warnings(d)


def journey_reader_presses_wizard_finish_and_ok():
    """An added profile's wizard: its weight page's Finish. Then the options window's reward amount,
    refused at OK when it is no number."""
    with Desktop() as d:
        app = start_on_profile(d)
        app.menu("Profiles", "Create a New Profile...")
        wizard = app.window(WIZARD_TITLE)
        press(d, app.find("push button", "Next >", within=wizard), "reader")
        table = weight_cases(d, app, wizard, "Finish", "alt+f", lambda: profiles_and_weights(app))
        set_text(d, app, app.find("text", "Starting Weight", within=wizard), "172.5", "reader")
        press(d, app.find("push button", "Finish", within=wizard), "reader")
        d.wait_window_gone(WIZARD_TITLE, timeout=30)
        wait_for(lambda: app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = "
                                   "(SELECT max(PersonID) FROM people)") == [(172.5,)], "the reader's weight stored")
        table += reward_cases(d, app)
        table += valid_weight_overtaking(d, app)
        print_rows("wizard Finish, options OK", table)
        assert all(row[1] in ("refused once", "stored as set") for row in table), table
        assert app.error_log() == "", app.error_log()
        assert not gate_warnings(d), gate_warnings(d)


def valid_weight_overtaking(d, app):
    """Another added profile: its refused weight's box answered by Return, which the reader's valid
    weight and Finish overtake in a program behind on its events. The weight is stored as set."""
    app.menu("Profiles", "Create a New Profile...")
    wizard = app.window(WIZARD_TITLE)
    press(d, app.find("push button", "Next >", within=wizard), "reader")
    box = app.find("text", "Starting Weight", within=wizard)
    set_text(d, app, box, "abc", "reader")
    press(d, app.find("push button", "Finish", within=wizard), "reader")
    app.window(WEIGHT_REFUSAL)
    d.wait_active(WEIGHT_REFUSAL)
    finish = app.find("push button", "Finish", within=wizard)
    answers = overtaking(d, app, WIZARD_TITLE, ["Return"], [text_request(box, "173.5"), press_request(finish)])
    assert answers == [True, True], f"the reader's text set and Finish answered {answers}"
    d.wait_window_gone(WIZARD_TITLE, timeout=30)
    wait_for(lambda: app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = "
                               "(SELECT max(PersonID) FROM people)") == [(173.5,)], "the reader's weight stored")
    assert not d.window_ids(WEIGHT_REFUSAL), "a refusal's box for a weight stored"
    return [("Finish by the reader with a valid weight, overtaking the Return that answered its box",
             "stored as set")]


# ---- the options window's reward amount, refused at OK ----

def stored_rewards(app):
    return app.query("SELECT * FROM rewards ORDER BY 1")


def reward_cases(d, app):
    """The amount set to a text that is no number by the keys or the reader, OK pressed by the mouse or
    the reader (OK has no key of its own), and again by the reader under the refusal's box."""
    before = stored_rewards(app)
    app.menu("Settings", "Program Options...")
    window = app.window(OPTIONS_TITLE)
    d.click(app.find("page tab", lambda name: name.strip() == "Rewards", within=window))
    box = reward_box(app, window)

    def refused_case(set_by, door, text, again=False):
        set_text(d, app, box, text, set_by)
        ok = app.find("push button", "OK", within=window)
        door[1](d, app, ok)
        if again:
            app.window(REFUSAL)
            press(d, ok, "reader")
            d.sync()
        message = answered_once(d, app, REFUSAL)
        assert f'"{text}"' in message and "Daily, if I Lose" in message, message
        app.wait_text(box, text)
        assert d.window_ids(OPTIONS_TITLE), "the window closed"
        assert stored_rewards(app) == before, "a refused amount stored"
        return ("refused once",)

    presses = [door for door in button_press(None) if door[0] != "key"]
    cases = [(f"options OK by {door[0]}, amount set by {set_by}",
              lambda set_by=set_by, door=door, k=k: refused_case(set_by, door, f"x{k}"))
             for k, (set_by, door) in enumerate((s, p) for s in ("keys", "reader") for p in presses)]
    cases.append(("options OK by the reader, again under its box",
                  lambda: refused_case("reader", presses[1], "abc", again=True)))

    def page_controls_under_the_box():
        # OK pressed from another page: the box stands over that page's check boxes and options
        set_text(d, app, box, "abc", "reader")
        tab = lambda name: app.find("page tab", lambda n: n.strip() == name, within=window)
        d.click(tab("Journal"))
        d.click(app.find("push button", "OK", within=window))
        app.window(REFUSAL)
        shown = lambda: [(c.getRoleName(), c.name, checked(c)) for c in app.find_all(None, None, within=window)
                         if c.getRoleName() in ("check box", "radio button", "page tab")]
        controls = [app.find("check box", lambda n: n.strip() == "Prompt Me Before Deleting Journal Entries", within=window),
                    app.find("radio button", lambda n: n.strip() == "Always Recalculate Nutrient Intake", within=window),
                    tab("Display"), box]
        for control in controls[:3]:
            refused_under(d, app, control, shown)
        refused_under(d, app, None, lambda: text_of(controls[3]),
                      act=lambda: controls[3].queryEditableText().setTextContents("2"))
        answered_once(d, app, REFUSAL)
        # just after the box (back on the amount's page), the reader's toggle is a click again; the
        # amount one the box takes, so that the click's leave of it passes
        set_text(d, app, box, "1.5", "reader")
        for name in ("Never", "Daily, if I Lose:"):
            option = app.find("radio button", lambda n, name=name: n.strip() == name, within=window)
            assert press(d, option, "reader") is True
            wait_for(lambda: checked(option), f'"{name}" chosen just after the box')
        # and a page tab turns the page
        assert press(d, tab("Display"), "reader") is True
        app.find("check box", lambda n: n.strip() == "Show Daily Weight Loss", within=window)
        return ("refused once",)
    cases.append(("a check box, an option, a page tab and the amount by the reader under its box",
                  page_controls_under_the_box))
    table = run_table(d, app, cases, lambda: recover_boxes(d, app, REFUSAL))
    set_text(d, app, box, "1.5", "reader")
    press(d, app.find("push button", "OK", within=window), "reader")
    d.wait_window_gone(OPTIONS_TITLE)
    wait_for(lambda: app.query("SELECT RewardWeight FROM rewards WHERE PersonID = 1") == [(1.5,)],
             "the reader's amount stored")
    return table


# ---- a press in a window that is not active ----

def journey_reader_presses_inactive_window():
    """A weight typed into a calendar day's box, then another program's window made active, then the
    reader presses a button of the main window: as a click there, the window comes to the front and the
    box is left first, so the weight is stored, or refused with its one box and kept in the box, the
    button not pressed."""
    with Desktop() as d:
        app = start_on_calendar(d)
        others = []

        def case(day, weight, button):
            box = type_into(d, app, day, weight)
            others.append(other_program(d))
            press(d, app.find("push button", button), "reader")
            if weight.endswith("x"):
                app.window(CALENDAR_REFUSAL)
                d.key("Return")
                d.wait_window_gone(CALENDAR_REFUSAL)
                wait_for(lambda: has_focus(box), "the focus back in the refused box")
                assert text_of(box) == weight and stored_weight(app, day) is None, (text_of(box), stored_weight(app, day))
                clear(d, app, box)
                outcome = "refused once, kept in the box"
            else:
                wait_for(lambda: stored_weight(app, day) is not None, f"{weight} stored on 3/{day}/2004")
                assert stored_weight(app, day)[0] == float(weight), stored_weight(app, day)
                outcome = "stored"
            d.wait_active(MAIN_TITLE)
            recover()
            return (outcome,)

        def recover():
            while others:
                process = others.pop()
                process.terminate()
                process.wait()
            recover_boxes(d, app, CALENDAR_REFUSAL)
            d.activate(MAIN_TITLE)
            if not app.find_all("text", "Weight on 3/1/2004"):
                d.click(app.find("push button", "Calendar"))
                march_box(app, 1)

        cases = [(f"{button} by the reader, another program active, weight {weight!r} typed",
                  lambda day=day, weight=weight, button=button: case(day, weight, button))
                 for day, weight, button in ((2, "171", "Calendar"), (3, "171x", "Calendar"), (4, "172", "Journal"),
                                             (5, "172x", "Journal"))]
        table = run_table(d, app, cases, recover)
        print_rows("a press in a window that is not active", table)
        assert all(row[1] != "LOST" for row in table), table
        assert app.error_log() == "", app.error_log()
        assert not gate_warnings(d), gate_warnings(d)
