"""Every way of leaving the calendar's weight box stores what was typed, or refuses it aloud with the
text and the focus kept: a table of doors, each tried with a valid and an invalid weight."""

from app import has_focus, text_of
from desktop import Desktop, wait_for
from journeys_bad_input import hold_write_lock
from journeys_first_start import MAIN_TITLE
from journeys_profile_in_use import program_settings
from journeys_typed import PROFILE, QUICK_TITLE, march_box, stored_weight

INVALID = "171x"
REFUSAL = "Invalid Weight"
TOOLS_TITLE = "Tools and Calculators"
LINKS = "Links"
# A second profile for the profile switch, with a weigh-in of its own.
SECOND_PROFILE = [
    "INSERT INTO people (PersonID, PersonName, Goal, GoalMethodID, GoalMethodLbsWeek, BirthDate, HeightFeet, "
    "HeightInches, GenderID, NutTargetID) VALUES (2, 'Bob', 170, 1, 1, '1975-02-03', 5, 11, 1, 23)",
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (2, '2004-03-01', 190, 0)",
    "UPDATE chosen SET PersonID = 2",
    "INSERT INTO selected_nutrients SELECT * FROM chosen",
    # no reward windows between the cases
    "UPDATE rewards SET RewardType = 0",
]


def start(d, sql=()):
    """The March 2004 profile, a second profile and no rewards (and sql), the calendar shown."""
    d.prepare_data_file("tlg2x.dat", PROFILE + SECOND_PROFILE + list(sql))
    d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", ShowSplash="0",
                                 MedicalDisclaimer="-1"))
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=30)
    march_box(app, 1)
    return app


def type_into(d, app, day, text):
    box = march_box(app, day)
    d.click(box)
    d.key("ctrl+a")
    d.type_text(text)
    app.wait_text(box, text)
    return box


def other_day(day):
    return day + 1 if day < 31 else day - 1


def back_to_calendar(d, app):
    d.activate(MAIN_TITLE)
    d.click(app.find("push button", "Calendar"))
    march_box(app, 1)


def close_window(d, app, title):
    """The window of that title closed by its own Close button."""
    window = app.window(title)
    d.click(app.find("push button", lambda name: name.replace("&", "") in ("Close", "Click here to close the Quick Journal window"),
                     within=window))
    d.wait_window_gone(title)


# ---- the doors: each leaves the box it is given (the day's), by its own way ----

def by_keys(*keys):
    return lambda d, app, day: d.key(*keys)


def by_click_on_box(d, app, day):
    d.click(march_box(app, other_day(day)))


def by_button(name):
    return lambda d, app, day: d.click(app.find("push button", name))


def by_book(d, app, day):
    d.click(app.find("push button", "Click here to open your Quick Journal for this day"))


def by_menu_command(d, app, day):
    app.menu("View", "Calendar...")


def by_menu_escaped(escapes):
    def door(d, app, day):
        d.key("alt+v")
        app.find("menu item", "Calendar...")
        d.key(*["Escape"] * escapes)
        d.click(march_box(app, other_day(day)))
    return door


def by_other_program(d, app, day):
    """Another program's window comes to the front, then this one again; then a click elsewhere."""
    other = d._spawn(["xmessage", "-title", "Other Program", "another program"], infrastructure=False)
    d.activate("Other Program")
    d.activate(MAIN_TITLE)
    assert text_of(march_box(app, day)) != "", "the typed text is still there when the window comes back"
    d.click(march_box(app, other_day(day)))
    other.kill()
    other.wait()


def by_profile_switch(d, app, day):
    app.menu("Profiles", "Bob")


# What a valid leave left open, closed again before the next case.
def quick_journal_closed(d, app):
    close_window(d, app, QUICK_TITLE)
    d.activate(MAIN_TITLE)


def tools_closed(d, app):
    close_window(d, app, TOOLS_TITLE)
    d.activate(MAIN_TITLE)


def profile_back(d, app):
    app.wait_text(march_box(app, 1), lambda text: text.startswith("190"))
    app.menu("Profiles", "Ann")
    app.wait_text(march_box(app, 1), lambda text: text.startswith("200"))


DOORS = [
    ("Tab", by_keys("Tab"), None),
    ("Enter", by_keys("Return"), None),
    ("click on another day's box", by_click_on_box, None),
    ("Calendar button", by_button("Calendar"), None),
    ("Journal button", by_button("Journal"), back_to_calendar),
    ("Planner button", by_button("Planner"), back_to_calendar),
    ("Charts button", by_button("Charts"), back_to_calendar),
    ("Links button", by_button(LINKS), back_to_calendar),
    ("Tools button", by_button("Tools"), tools_closed),
    ("Quick Journal button", by_book, quick_journal_closed),
    ("menu command", by_menu_command, None),
    ("menu, Escape once, click", by_menu_escaped(1), None),
    ("menu, Escape twice, click", by_menu_escaped(2), None),
    ("another program, back, click", by_other_program, None),
    ("profile switch", by_profile_switch, profile_back),
]


def refused(d, app, box, text):
    """The refusal's box is shown and answered; the text and the focus stay in the box."""
    app.window(REFUSAL)
    d.key("Return")
    d.wait_window_gone(REFUSAL)
    assert text_of(box) == text, text_of(box)
    wait_for(lambda: has_focus(box), "the focus back in the refused box")


def clear(d, app, box):
    """The refused text taken away, so the box holds nothing to store."""
    d.key("ctrl+a", "BackSpace")
    app.wait_text(box, "")


def run_case(d, app, results, name, door, after, day, weight):
    box = type_into(d, app, day, weight)
    door(d, app, day)
    if weight == INVALID:
        refused(d, app, box, weight)
        assert stored_weight(app, day) is None
        clear(d, app, box)
        results.append((name, "invalid", "refused"))
        return
    wait_for(lambda: stored_weight(app, day) is not None, f"{weight} stored on 3/{day}/2004 by {name}")
    assert stored_weight(app, day)[0] == float(weight), stored_weight(app, day)
    results.append((name, "valid", "stored"))
    if after:
        after(d, app)


def print_table(results):
    for name, value, outcome in results:
        print(f"{name:34} {value:8} {outcome}")


def journey_leave_calendar_weight():
    """The calendar's weight box left by each door that keeps the program running, with a valid weight
    and with an invalid one; Edit > Delete Weight; the three closes refused for an invalid weight."""
    results = []
    with Desktop() as d:
        app = start(d)
        # each door has two days of March 2004 of its own: 2 and 3, 4 and 5, ... 30 and 31
        for number, (name, door, after) in enumerate(DOORS):
            day = 2 + 2 * number
            run_case(d, app, results, name, door, after, day, f"{190 - day}")
            run_case(d, app, results, name, door, None, day + 1, INVALID)

        # Edit > Delete Weight on a day holding a weight: the box is taken before the question
        box = march_box(app, 2)
        d.click(box)
        app.menu("Edit", "Delete Weight")
        app.window("Delete Weight?")
        d.key("Return")  # Yes
        d.wait_window_gone("Delete Weight?")
        app.wait_text(box, "")
        d.key("Tab")  # the emptied box, left, deletes the day's weight
        wait_for(lambda: stored_weight(app, 2) is None, "the weight of 3/2/2004 deleted")
        results.append(("Edit > Delete Weight", "stored", "deleted"))
        box = type_into(d, app, 2, INVALID)
        app.menu("Edit", "Delete Weight")
        refused(d, app, box, INVALID)
        assert not d.window_ids("Delete Weight?"), "the question was asked over a refused weight"
        clear(d, app, box)
        results.append(("Edit > Delete Weight", "invalid", "refused"))

        # the closes: an invalid weight keeps the program open, the text and the focus in the box
        for name, close in (("close box", lambda: close_box(d)), ("Alt+F4", lambda: d.key("alt+F4")),
                            ("File > Exit", lambda: app.menu("File", "Exit"))):
            box = type_into(d, app, 31, INVALID)
            close()
            refused(d, app, box, INVALID)
            assert app.running(), f"the program ended by {name} over a refused weight"
            clear(d, app, box)
            results.append((name, "invalid", "refused"))
        print_table(results)


def close_box(d, title=MAIN_TITLE):
    """What the window manager does when a window's close box is clicked (the main window's unless
    told): it asks the window to close with a WM_DELETE_WINDOW message."""
    import ctypes

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]

    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    display = x11.XOpenDisplay(d.env["DISPLAY"].encode())
    window = d.wait_window(title)
    event = Event()
    event.client.type = 33  # ClientMessage
    event.client.window = window
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XFlush(display)
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay(display)
    d.sync()


def journey_leave_calendar_locked_close():
    """A weight refused by a locked data file stays in its box; once the lock goes, each way of closing
    the main window stores it. A write that still fails at the close is asked about, and Stay keeps
    the program."""
    results = []
    closes = (("close box", lambda d, app: close_box(d)), ("Alt+F4", lambda d, app: d.key("alt+F4")),
              ("File > Exit", lambda d, app: app.menu("File", "Exit")))
    with Desktop() as d:
        for number, (name, close) in enumerate(closes):
            app = start(d)
            day = 5 + number
            lock = hold_write_lock(app)
            box = type_into(d, app, day, "165")
            d.key("Tab")
            app.window("Error Saving Data")
            d.key("Return")
            d.wait_window_gone("Error Saving Data")
            assert text_of(box) == "165"
            if number == 0:
                # still locked at the close: asked, and Stay drops nothing
                close(d, app)
                app.answer("Not Saved", "Stay")
                d.wait_window_gone("Not Saved")
                assert app.running() and text_of(box) == "165"
                results.append((name, "locked", "asked, Stay keeps the program"))
            lock.rollback()
            lock.close()
            close(d, app)
            assert app.wait_exit(30) == 0
            assert stored_weight(app, day) == (165.0, 35.0), stored_weight(app, day)
            results.append((name, "valid after lock", "stored"))
        print_table(results)


# A weight its two stored decimals would keep as 0, each left by a door of its own; the last is
# stored as the hundredth it keeps.
NEAR_ZERO = [
    ("Tab", "0.004"),
    ("click on another day's box", "1e-320"),
    ("Journal button", "0.0049"),
    ("menu command", ".001"),
    ("Quick Journal button", "0.00499"),
]


def journey_leave_calendar_near_zero_weight():
    """A weight that would be stored as 0 (with the whole previous weight as its loss and the next
    weigh-in re-based on it) is refused as 0 is by each door out of the box and by File > Exit, the
    text and the focus kept; 0.005 is stored as 0.01."""
    doors = {name: (door, after) for name, door, after in DOORS}
    results = []
    with Desktop() as d:
        app = start(d, ["INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) "
                        "VALUES (1, '2004-03-31', 195, 5)"])
        for number, (name, weight) in enumerate(NEAR_ZERO):
            day = 2 + 2 * number
            door, after = doors[name]
            box = type_into(d, app, day, weight)
            door(d, app, day)
            outcome = refused_or_stored(d, app, box, day, weight)
            results.append((name, weight, outcome))
            if outcome != "refused" and after:
                after(d, app)
        box = type_into(d, app, 22, "0.004")
        app.menu("File", "Exit")
        outcome = refused_or_stored(d, app, box, 22, "0.004")
        results.append(("File > Exit", "0.004", outcome if app.running() else "stored, and the program ended"))
        print_table(results)
        assert all(outcome == "refused" for _, _, outcome in results), results
        type_into(d, app, 20, "0.005")
        d.key("Tab")
        wait_for(lambda: stored_weight(app, 20) is not None, "0.005 stored on 3/20/2004")
        assert stored_weight(app, 20) == (0.01, 200.0), stored_weight(app, 20)
        print_table([("Tab", "0.005", "stored as 0.01")])


def refused_or_stored(d, app, box, day, text):
    """'refused' with the positive-value message, the text and the focus kept, nothing stored and the
    next weigh-in's loss kept; else what was stored."""
    outcome = wait_for(lambda: ("refused" if d.window_ids(REFUSAL) else None) or
                       (stored_weight(app, day) and f"stored as {stored_weight(app, day)}"),
                       f"{text} refused or stored on 3/{day}/2004")
    if outcome != "refused":
        return outcome
    window = app.window(REFUSAL)
    message = " ".join(label.name for label in app.find_all("label", within=window))
    assert "Please enter a positive value for your weight." in message, message
    refused(d, app, box, text)
    assert stored_weight(app, day) is None
    assert stored_weight(app, 31) == (195.0, 5.0), stored_weight(app, 31)
    clear(d, app, box)
    return outcome
