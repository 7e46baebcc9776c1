"""The request table: every close, maximise, restore and minimise request that a window manager, a
task bar or the keyboard sends is answered, whatever the moment: the window closes or changes its
state, or the box that stands in its way answers it by coming to the front. Request x moment x
window, five repetitions, on an idle machine and with every core busy. The program records what
becomes of each request it receives (TRIMLOG_REQUEST_LOG), and a failure says what it heard."""

import collections
import os
import re
import shutil
import time

from desktop import Desktop, DesktopError, wait_for
from journeys_first_start import MAIN_TITLE, WIZARD_TITLE
from journeys_leave_windows import OTHER_TITLE, start_other_program
from journeys_profile_in_use import PROGRAM_KEY, program_settings
from journeys_restart import (answer_upgrade_notices, backup_complete, backup_now, import_complete, import_now,
                              import_source, restore_complete, restore_now, wait_for_main_window)
from journeys_typed import PROFILE, QUICK_TITLE
from journeys_window_places import QUICK_BUTTON

REPETITIONS = int(os.environ.get("TRIMLOG_REQUEST_REPETITIONS", "5"))
SPLASH_TITLE = "Trimlog Vexa"
OPTIONS_TITLE = "Program Options"
ZOOM_TITLE = "Weight Loss by Week"
SELECTOR_TITLE = "Trimlog Vexa Tutorials"
SKIP_TITLE = "Skipping the Configuration Wizard..."
# The main window's remembered place (twips), which fits the screen.
PLACE = {"Left": "1485", "Top": "900", "Width": "12300", "Height": "9300"}
# A second weigh-in gives chart 1 a week to magnify.
FIXTURE = PROFILE + ["INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (1, '2004-03-03', 197.5, 2.5)"]
CLOSES = ("WM_DELETE_WINDOW", "_NET_CLOSE_WINDOW", "Alt+F4")
MAXIMISED = {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"}
# What a loaded machine may take to answer one request.
ANSWER_TIMEOUT = 40.0
KEY_TRIES = 3  # presses of Alt+F4 that the window manager may take for no window
KEY_WAIT = 5.0  # s: how long a press may take to reach the program as a close request

REQUEST_LOG = "TRIMLOG_REQUEST_LOG"

SPLASH_UP = "splash up"
FIFTH_SECOND = "0.2 s after the window shows"
HALF_SECOND = "0.5 s after the window shows"
ONE_SECOND = "1 s after the window shows"
SETTLED = "settled"
MODAL_UP = "a modal box up"
AFTER_DIALOG = "after a dialog came and went"
AS_IT_SHOWS = "as it shows"


class Table:
    """Each case's tries and what failed, by window, request and moment."""

    def __init__(self, machine, d):
        self.machine = machine
        self.d = d
        self.tries = collections.Counter()
        self.failures = collections.defaultdict(list)

    def record(self, window, request, moment, failure=None, sent=None):
        """sent: the X window the request went to and when, for what the program heard of it."""
        key = (window, request, moment)
        self.tries[key] += 1
        if failure and sent:
            failure = f"{failure}; {heard(self.d, *sent)}"
        if failure:
            self.failures[key].append(failure)
        print(f"{self.machine:4} {window:27} {request:18} {moment:28} {'FAILED: ' + failure if failure else 'answered'}",
              flush=True)

    def print(self):
        print(f"\n| window | request | moment | {self.machine}: answered |\n|---|---|---|---|")
        for key in sorted(self.tries):
            failed = len(self.failures[key])
            print(f"| {key[0]} | {key[1]} | {key[2]} | {self.tries[key] - failed}/{self.tries[key]} |")
        return [f"{key}: {text}" for key, texts in self.failures.items() for text in texts]


# ---- what is sent and what answers it ----

def record_requests(d):
    """Every program the run starts from now on records what becomes of the requests it receives."""
    d.env[REQUEST_LOG] = os.path.join(d.temp, "requests.log")


def heard_lines(d, window, since):
    """The program's record of the X window since a request was sent to it, or None without one."""
    mention = re.compile(rf"\b{window:#x}\b")
    lines = []
    try:
        with open(d.env[REQUEST_LOG], errors="replace") as f:
            for line in f:
                stamp, _, text = line.partition(" ")
                try:
                    if float(stamp) >= since and mention.search(text):
                        lines.append(text.strip())
                except ValueError:
                    continue
    except (KeyError, OSError):
        return None
    return lines


def heard(d, window, since):
    """What the program's record says of the X window since a request was sent to it: a request the
    program never received is told apart from one it received and did not carry out."""
    lines = heard_lines(d, window, since)
    if lines is None:
        return "no record of requests"
    return "the program heard: " + " | ".join(lines[:6]) if lines else "the program heard nothing of it"


def close_came(d, window, since, timeout):
    """Whether the window closed or the program was asked to close it within timeout."""
    asked = "close request (WM_DELETE_WINDOW)"
    try:
        wait_for(lambda: window not in d.x.managed_windows()
                 or any(asked in line for line in heard_lines(d, window, since) or ()), "a close", timeout)
        return True
    except DesktopError:
        return False


def shown(d, title, timeout=60):
    """The window of that title and the moment it shows, looked for every 20 ms: the moments of the
    table are counted from there."""
    window = wait_for(lambda: next(iter(d.window_ids(title)), None), f'a window titled "{title}"', timeout,
                      longest_interval=0.02)
    return window, time.monotonic()


def until(moment):
    """The table's one deliberate delay: a request scheduled for a moment after a window showed."""
    left = moment - time.monotonic()
    if left > 0:
        time.sleep(left)


def send(d, window, request):
    """Sends the request; gives when, for what the program heard of it."""
    at = time.time()
    if request == "WM_DELETE_WINDOW":
        d.x.send_delete_window(window)
    elif request == "_NET_CLOSE_WINDOW":
        d.x.request_close(window)
    elif request == "Alt+F4":
        # the window manager's key closes the window it has given the focus. Asked for a window it is
        # activating already (a task bar's click on a minimised one), it takes the focus away and
        # gives it back later, and the key meanwhile closes nothing: so it first handles what it was
        # sent before and the focus it gave (that comes back to it as an event: two syncs), and only
        # a window not active then is asked for
        settled = lambda: [d.x.window_manager_sync(ANSWER_TIMEOUT) for _ in range(2)]
        settled()
        if d.x.active_window() != window:
            d.x.request_activation(window)
            wait_for(lambda: d.x.active_window() == window, "the window to be active", ANSWER_TIMEOUT)
            settled()
        d.x.key("alt+F4")
        # Now and then, on a loaded machine, the window manager takes the key for no window and asks
        # nothing of the program: the program's record tells, and only such a key is pressed again.
        # What the program does with a close it was asked for is what the table tests.
        for _ in range(KEY_TRIES - 1):
            if close_came(d, window, at, KEY_WAIT):
                break
            print(f"Alt+F4 to {window:#x} brought no close request: pressed again", flush=True)
            settled()
            d.x.key("alt+F4")
    elif request == "maximise":
        d.x.request_maximised(window, True)
    elif request == "restore":
        d.x.request_maximised(window, False)
    elif request == "minimise":
        d.x.request_minimised(window)
    else:
        raise ValueError(request)
    return at


def state_answered(request):
    """A test on a window's _NET_WM_STATE: the state request has been carried out."""
    if request == "maximise":
        return lambda states: MAXIMISED <= states
    if request == "restore":
        return lambda states: not (MAXIMISED & states)
    if request == "minimise":
        return lambda states: "HIDDEN" in states
    if request == "unminimise":
        return lambda states: "HIDDEN" not in states
    raise ValueError(request)


def wait_state(d, window, request, timeout=ANSWER_TIMEOUT):
    """None once the window's state answers the request, else what it stayed."""
    test = state_answered(request)
    try:
        wait_for(lambda: test(d.x.wm_states(window)), f"the window's state after {request}", timeout)
        return None
    except DesktopError:
        return f"state stayed {sorted(d.x.wm_states(window))}"


def state_request(d, table, name, window, request, moment):
    """Sends a state request and records whether the window manager's state came to answer it; gives
    when it was sent."""
    at = send(d, window, request)
    table.record(name, request, moment, wait_state(d, window, request), sent=(window, at))
    return at


def held(d, table, name, window, request, moment, since):
    """A state answered earlier must still hold once the start has settled: nothing puts it back."""
    if not state_answered(request)(d.x.wm_states(window)):
        table.failures[(name, request, moment)].append(
            f"undone later: state {sorted(d.x.wm_states(window))}; {heard(d, window, since)}")
        print(f"     {name} {request} {moment}: undone later, {sorted(d.x.wm_states(window))}", flush=True)


def at_place(d, table, main, moment):
    """A main window made normal stands at its remembered place with its remembered size (not at the
    size of the screen it was maximised to)."""
    meant = tuple(int(PLACE[name]) // 15 for name in ("Left", "Top", "Width", "Height"))
    try:
        wait_for(lambda: d.x.frame_and_inside(main) == meant, "the main window at its place", ANSWER_TIMEOUT)
    except DesktopError:
        failure = f"normal at {d.x.frame_and_inside(main)}, not at its place {meant}"
        table.failures[("main window", "restore", moment)].append(failure)
        print(f"     main window restore {moment}: {failure}", flush=True)


def unminimise(d, window):
    """Brings a minimised window back, as a task bar's click does."""
    d.x.request_activation(window)
    return wait_state(d, window, "unminimise")


def gone(d, window, timeout=ANSWER_TIMEOUT):
    """None once the window manager no longer manages the window, else the failure."""
    try:
        wait_for(lambda: window not in d.x.managed_windows(), "the window to close", timeout)
        return None
    except DesktopError:
        return f"still open; shown: {d.shown_titles()}; active: {d.active_title()!r}"


def settle(d, main):
    """The start's end: the splash gone, the main window framed and every input handled."""
    wait_for(lambda: not d.window_ids(SPLASH_TITLE), "the splash screen to close", 60)
    d.wait_framed(main, 60)


# ---- the main window ----

def start(d, maximised):
    d.prepare_data_file("tlg2x.dat", FIXTURE)
    d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0", WindowState="2" if maximised else "0",
                                 **PLACE))
    app = d.start_trimlog()
    main, at = shown(d, MAIN_TITLE)
    return app, main, at


def close_main(d, table, app, main, request, moment, state=None, name="main window"):
    """Closes the program by its main window; it must end by itself and store the state it was in."""
    at = send(d, main, request)
    try:
        code = app.wait_exit(ANSWER_TIMEOUT)
    except DesktopError:
        table.record(name, request, moment, f"the program did not end; shown: {d.shown_titles()}", sent=(main, at))
        app.process.kill()
        app.process.wait()
        return
    failure = None if code == 0 else f"exit code {code}"
    if failure is None and state is not None:
        stored = app.ini()["Software"].get(PROGRAM_KEY + "WindowState")
        failure = None if stored == state else f"stored WindowState {stored}, not {state}"
    if failure is None and state == "0":
        values = app.ini()["Software"]
        place = {key: values.get(PROGRAM_KEY + key) for key in PLACE}
        failure = None if place == PLACE else f"stored place {place}"
    table.record(name, request, moment, failure)


def main_full(d, table, rep):
    """Opened maximised: a restore as it shows, a maximise half a second later; once settled each state
    request, every other window, a modal box over them; then closed, maximised."""
    app, main, at = start(d, maximised=True)
    state_request(d, table, "main window", main, "restore", SPLASH_UP)
    until(at + 0.5)
    sent = state_request(d, table, "main window", main, "maximise", HALF_SECOND)
    settle(d, main)
    held(d, table, "main window", main, "maximise", HALF_SECOND, sent)
    for request in ("restore", "maximise", "minimise"):
        state_request(d, table, "main window", main, request, SETTLED)
        if request == "restore":
            # restored, maximised and restored again: back at its place, not at the screen's size
            at_place(d, table, main, SETTLED)
    table.record("main window", "unminimise", SETTLED, unminimise(d, main))
    other_windows(d, table, app, rep)
    modal_box(d, table, app, main, rep)
    close_main(d, table, app, main, CLOSES[rep % 3], SETTLED, state="2")


def main_restored_early(d, table, rep):
    """Opened maximised and restored half a second after it shows: it stays normal; maximised and
    restored once settled, it comes back to its place; Program Options comes and goes (Escape), and
    a close then stores the normal state and the place."""
    app, main, at = start(d, maximised=True)
    until(at + 0.5)
    sent = state_request(d, table, "main window", main, "restore", HALF_SECOND)
    settle(d, main)
    held(d, table, "main window", main, "restore", HALF_SECOND, sent)
    at_place(d, table, main, HALF_SECOND)
    # maximised and made normal again once settled: it comes back to its place
    for request in ("maximise", "restore"):
        state_request(d, table, "main window", main, request, SETTLED)
    at_place(d, table, main, SETTLED)
    dialog_came_and_went(d, table, app)
    close_main(d, table, app, main, CLOSES[(rep + 1) % 3], AFTER_DIALOG, state="0")


def main_maximised_early(d, table, rep):
    """Opened normal: maximised as it shows, minimised half a second later, brought back maximised."""
    app, main, at = start(d, maximised=False)
    sent = state_request(d, table, "main window", main, "maximise", SPLASH_UP)
    until(at + 0.5)
    state_request(d, table, "main window", main, "minimise", HALF_SECOND)
    table.record("main window", "unminimise", HALF_SECOND, unminimise(d, main))
    settle(d, main)
    held(d, table, "main window", main, "maximise", SPLASH_UP, sent)
    close_main(d, table, app, main, CLOSES[(rep + 2) % 3], SETTLED, state="2")


def early_states(d, table, maximised, first, second):
    """Opened maximised or normal, found by its own title as soon as it shows: the first request 0.2 s
    later, the second 1 s after it showed; once settled the second still holds, and a close stores
    it (a normal window's place too)."""
    app, main, at = start(d, maximised)
    until(at + 0.2)
    state_request(d, table, "main window", main, first, FIFTH_SECOND)
    until(at + 1.0)
    sent = state_request(d, table, "main window", main, second, ONE_SECOND)
    settle(d, main)
    held(d, table, "main window", main, second, ONE_SECOND, sent)
    return app, main


def main_restored_then_maximised(d, table, rep):
    app, main = early_states(d, table, True, "restore", "maximise")
    close_main(d, table, app, main, CLOSES[rep % 3], SETTLED, state="2")


def main_maximised_then_restored(d, table, rep):
    app, main = early_states(d, table, False, "maximise", "restore")
    at_place(d, table, main, ONE_SECOND)
    close_main(d, table, app, main, CLOSES[(rep + 1) % 3], SETTLED, state="0")


def dialog_came_and_went(d, table, app):
    """Program Options opened from the menu and closed with Escape: nothing of it stays in the way."""
    box, _ = open_options(d, app)
    d.wait_framed(box, 60)
    d.activate(OPTIONS_TITLE)
    at = time.time()
    d.key("Escape")
    table.record("dialog", "Escape", SETTLED, gone(d, box), sent=(box, at))


def main_closed_as_it_shows(d, table, rep):
    app, main, _ = start(d, maximised=False)
    close_main(d, table, app, main, CLOSES[rep % 3], SPLASH_UP)


def main_closed_half_a_second_after(d, table, rep):
    app, main, at = start(d, maximised=False)
    until(at + 0.5)
    close_main(d, table, app, main, CLOSES[(rep + 2) % 3], HALF_SECOND)


def main_minimised_then_closed(d, table, rep):
    """Minimised as it shows and closed from the task bar half a second later (Alt+F4 reaches only
    an active window, so the task bar's two requests take turns)."""
    app, main, at = start(d, maximised=False)
    state_request(d, table, "main window", main, "minimise", SPLASH_UP)
    until(at + 0.5)
    close_main(d, table, app, main, CLOSES[rep % 2], HALF_SECOND)


# ---- the other windows ----

def open_quick_journal(d, app):
    d.activate(MAIN_TITLE)
    d.click(app.find("push button", "Calendar"))
    d.click(app.find("push button", QUICK_BUTTON))
    return shown(d, QUICK_TITLE)


def open_magnified_chart(d, app):
    d.activate(MAIN_TITLE)
    d.click(app.find("push button", "Charts"))
    d.click(app.find("push button", "Magnify chart 1"))
    return shown(d, ZOOM_TITLE)


def open_options(d, app):
    # by its keys: another window may stand over the menu bar
    d.activate(MAIN_TITLE)
    d.key("alt+s")
    d.key("p")
    return shown(d, OPTIONS_TITLE)


OTHER_WINDOWS = (("quick journal", open_quick_journal), ("charts", open_magnified_chart), ("dialog", open_options))


def offered(d, window, request):
    """Whether the window manager offers the request for the window (a dialog of a fixed size has no
    maximise)."""
    action = {"maximise": "MAXIMIZE_HORZ", "restore": "MAXIMIZE_HORZ", "minimise": "MINIMIZE"}.get(request)
    return action is None or action in d.x.allowed_actions(window)


def other_windows(d, table, app, rep):
    """Each window opened three times: a state request half a second after it shows and the rest once
    settled, then closed settled; closed half a second after it shows; closed settled. The three
    closes take turns over the repetitions."""
    for name, opener in OTHER_WINDOWS:
        closes = [CLOSES[(rep + k) % 3] for k in range(3)]
        window, at = opener(d, app)
        until(at + 0.5)
        first = "maximise" if offered(d, window, "maximise") else "minimise"
        sent = state_request(d, table, name, window, first, HALF_SECOND)
        if first == "minimise":
            table.record(name, "unminimise", HALF_SECOND, unminimise(d, window))
        d.wait_framed(window, 60)
        if first == "maximise":
            held(d, table, name, window, first, HALF_SECOND, sent)
        for request in ("restore", "maximise", "restore", "minimise"):
            if offered(d, window, request) and not (request == "restore" and not MAXIMISED & d.x.wm_states(window)):
                state_request(d, table, name, window, request, SETTLED)
        if "HIDDEN" in d.x.wm_states(window):
            table.record(name, "unminimise", SETTLED, unminimise(d, window))
        sent = send(d, window, closes[0])
        table.record(name, closes[0], SETTLED, gone(d, window), sent=(window, sent))

        window, at = opener(d, app)
        until(at + 0.5)
        sent = send(d, window, closes[1])
        table.record(name, closes[1], HALF_SECOND, gone(d, window), sent=(window, sent))

        window, _ = opener(d, app)
        d.wait_framed(window, 60)
        sent = send(d, window, closes[2])
        table.record(name, closes[2], SETTLED, gone(d, window), sent=(window, sent))


# ---- a modal box in the way ----

def modal_box(d, table, app, main, rep):
    """Program Options stands over the main window and the quick journal. A close sent to either
    (directly or through the window manager) is answered by the box: it comes to the front and takes
    the keyboard, as the window in the way; another program's window was active before. The state
    requests reach the window manager as ever. Alt+F4 reaches the box itself and closes it."""
    quick, _ = open_quick_journal(d, app)
    d.wait_framed(quick, 60)
    box, _ = open_options(d, app)
    d.wait_framed(box, 60)
    selector = d.start("lessonpick")
    for name, window in (("main window", main), ("quick journal", quick)):
        for request in ("WM_DELETE_WINDOW", "_NET_CLOSE_WINDOW"):
            d.activate(SELECTOR_TITLE)
            sent = send(d, window, request)
            try:
                wait_for(lambda: d.x.active_window() == box, "the box to come to the front", ANSWER_TIMEOUT)
                failure = None if window in d.x.managed_windows() else "closed behind the box"
            except DesktopError:
                failure = f"nothing answered; active: {d.active_title()!r}"
            table.record(name, request, MODAL_UP, failure, sent=(window, sent))
    for request in ("restore", "maximise", "minimise"):
        state_request(d, table, "main window", main, request, MODAL_UP)
    table.record("main window", "unminimise", MODAL_UP, unminimise(d, main))
    d.activate(OPTIONS_TITLE)
    sent = send(d, box, "Alt+F4")
    table.record("dialog", "Alt+F4", MODAL_UP, gone(d, box), sent=(box, sent))
    send(d, d.wait_window(SELECTOR_TITLE), "WM_DELETE_WINDOW")
    selector.wait_exit(ANSWER_TIMEOUT)
    send(d, quick, CLOSES[rep % 3])
    gone(d, quick)


# ---- the first start: the wizard stands in the main window's way ----

UNMAPPED = "main window, unmapped"
AFTER_SPLASH = "0.5-4 s after the splash"


def after_the_splash(rep):
    """The delay after the splash has gone of the repetition's close, from 0.5 to 4 s."""
    return 0.5 + 3.5 * rep / max(REPETITIONS - 1, 1)


def splash_closed(d):
    """When the splash screen was seen gone, looked for every 20 ms."""
    wait_for(lambda: not d.window_ids(SPLASH_TITLE), "the splash screen to close", 60, longest_interval=0.02)
    return time.monotonic()


def first_start(d):
    """The program's first start: no data folder at all."""
    shutil.rmtree(d.data_dir, ignore_errors=True)
    return d.start_trimlog()


def named_main(d):
    """The main window's X window found by its title, as a script that searches by name finds it: it
    exists before it shows, while the wizard stands in its way."""
    return wait_for(lambda: next(iter(d.x.windows_named(MAIN_TITLE)), None), "the main window's X window", 60,
                    longest_interval=0.02)


def answered_by(d, app, box_title, window):
    """None once a close sent to a window is answered: the program ends, or the box in its way
    comes to the front (another program's window was active when it was sent); else the failure."""
    def outcome():
        if not app.running():
            return "ended"
        box = next(iter(d.window_ids(box_title)), None)
        return "box" if box and d.x.active_window() == box else None
    try:
        if wait_for(outcome, f'the program to end or "{box_title}" to come to the front', ANSWER_TIMEOUT) == "ended":
            code = app.wait_exit(ANSWER_TIMEOUT)
            return None if code == 0 else f"exit code {code}"
    except DesktopError:
        return f"nothing answered; shown: {d.shown_titles()}; active: {d.active_title()!r}"
    return None if d.x.title(window) is not None else "the window went behind the box"


def close_in_the_way(d, table, app, window, request, box_title, moment, name=UNMAPPED):
    """Another program's window is made active and the close is sent to the window; the box in its
    way must answer it, or the program end. True while the program still runs."""
    d.activate(OTHER_TITLE)
    sent = send(d, window, request)
    table.record(name, request, moment, answered_by(d, app, box_title, window), sent=(window, sent))
    return app.running()


def wizard_up(d):
    """A first start up to its wizard: the program, the main window's X window found by its title,
    the wizard and when it showed."""
    app = first_start(d)
    wizard, at = shown(d, WIZARD_TITLE)
    return app, named_main(d), wizard, at


def first_start_rows(d, table, rep):
    """The program's first start, the wizard modal over a main window that is not yet shown. A
    close sent to the main window as the wizard shows with the splash up, half a second later, once
    settled and 0.5-4 s after the splash has gone is answered by the wizard; a close of the wizard
    brings its box, which then answers the closes sent to the main window and the wizard; once it is
    dismissed the sample profile's main window shows and closes. A start the program ends by itself is followed by another."""
    app, main, wizard, at = wizard_up(d)
    moment = SPLASH_UP if d.window_ids(SPLASH_TITLE) else "as the wizard shows"
    if not close_in_the_way(d, table, app, main, "WM_DELETE_WINDOW", WIZARD_TITLE, moment):
        app, main, wizard, at = wizard_up(d)
    d.activate(OTHER_TITLE)
    until(at + 0.5)
    if not close_in_the_way(d, table, app, main, "WM_DELETE_WINDOW", WIZARD_TITLE, HALF_SECOND):
        app, main, wizard, at = wizard_up(d)
    splash_gone = splash_closed(d)
    d.wait_framed(wizard, 60)
    if not close_in_the_way(d, table, app, main, "WM_DELETE_WINDOW", WIZARD_TITLE, SETTLED):
        app, main, wizard, at = wizard_up(d)
        splash_gone = splash_closed(d)
        d.wait_framed(wizard, 60)
    # a script's close that waits for the splash to go and then a little more
    until(splash_gone + after_the_splash(rep))
    if not close_in_the_way(d, table, app, main, "WM_DELETE_WINDOW", WIZARD_TITLE, AFTER_SPLASH):
        app, main, wizard, at = wizard_up(d)
        d.wait_framed(wizard, 60)
    # the wizard's own close asks through its box
    if not close_in_the_way(d, table, app, wizard, CLOSES[rep % 3], SKIP_TITLE, SETTLED, name="wizard"):
        return
    for window, name, request in ((main, UNMAPPED, "WM_DELETE_WINDOW"), (wizard, "wizard", "_NET_CLOSE_WINDOW")):
        if not close_in_the_way(d, table, app, window, request, SKIP_TITLE, MODAL_UP, name=name):
            return
    d.activate(SKIP_TITLE)  # answered or not, the box is dismissed by its key
    d.key("Return")
    shown_main = d.wait_window(MAIN_TITLE, 60)
    d.wait_framed(shown_main, 60)
    close_main(d, table, app, shown_main, CLOSES[(rep + 1) % 2], SETTLED)
    # the tutorial selector the sample profile opened is another program: it stays until closed
    for selector in d.window_ids(SELECTOR_TITLE):
        d.x.send_delete_window(selector)
        gone(d, selector)


# ---- after a restart: backup, restore and import build the main window anew ----

RESTARTS = ("backup", "restore", "import")
RESTARTED = {"backup": "main window after a backup", "restore": "main window after a restore",
             "import": "main window after an import"}


def restart(d, app, main, kind):
    """A backup, a restore (of a backup made first) or an import from the File menu, its last box
    answered: the program builds its main window anew. Gives the new window and when it showed,
    found by its title as soon as it shows."""
    if kind == "restore":
        main, _ = restart(d, app, main, "backup")
        d.wait_framed(main, 60)
        restore_now(d)
        restore_complete(d)
    elif kind == "backup":
        backup_now(d)
        backup_complete(d)
    else:
        import_now(d, app, import_source(d))
        import_complete(d)
    return wait_for_main_window(d, app.running, replacing=[main], longest_interval=0.02), time.monotonic()


def main_after_restart(d, table, rep):
    """The repetition's restart (backup, restore and import in turn) builds the main window anew: it
    is maximised as it shows and restored half a second later, and, once settled, closed (the three
    closes in turn): the program ends and stores the normal state and the place."""
    kind = RESTARTS[rep % len(RESTARTS)]
    name = RESTARTED[kind]
    app, main, _ = start(d, maximised=False)
    settle(d, main)
    main, at = restart(d, app, main, kind)
    state_request(d, table, name, main, "maximise", AS_IT_SHOWS)
    until(at + 0.5)
    sent = state_request(d, table, name, main, "restore", HALF_SECOND)
    if kind == "import":
        answer_upgrade_notices(d)
    d.wait_framed(main, 60)
    held(d, table, name, main, "restore", HALF_SECOND, sent)
    close_main(d, table, app, main, CLOSES[(rep + rep // len(RESTARTS)) % 3], SETTLED, state="0", name=name)


# ---- the tables ----

def request_table(machine, starts, other_program=False):
    """Each start of starts, REPETITIONS times, on one desktop (with another program's window, to make
    active before a close); fails listing every request not answered."""
    with Desktop() as d:
        table = Table(machine, d)
        record_requests(d)
        if machine == "busy":
            d.busy_cores()
        if other_program:
            start_other_program(d)
        for rep in range(REPETITIONS):
            for run in starts:
                began = time.monotonic()
                run(d, table, rep)
                print(f"{machine} {run.__name__} {rep + 1}: {time.monotonic() - began:.1f} s", flush=True)
        failures = table.print()
    assert not failures, f"{len(failures)} requests not answered ({machine}):\n" + "\n".join(failures)


MAIN_STARTS = (main_full, main_closed_as_it_shows, main_closed_half_a_second_after, main_minimised_then_closed)
EARLY_STATE_STARTS = (main_restored_early, main_maximised_early, main_restored_then_maximised,
                      main_maximised_then_restored)


def journey_request_table():
    """Close, maximise, restore and minimise requests sent by the window manager, a task bar, another
    program and the keyboard to the main window, the quick journal, a magnified chart and a dialog: as
    the window shows with the splash up, half a second after it shows, once settled and with a modal
    box in the way, five times each. Each is answered."""
    request_table("idle", MAIN_STARTS)


def journey_request_table_busy():
    """The request table with every core busy."""
    request_table("busy", MAIN_STARTS)


def journey_request_table_early_states():
    """Maximise and restore sent to the main window by its own id 0, 0.2, 0.5 and 1 s after it first
    shows (opened maximised or normal): each is carried out and still holds once the start has
    settled, and the close stores it; a close after Program Options came and went ends the program.
    Five times each."""
    request_table("idle", EARLY_STATE_STARTS)


def journey_request_table_early_states_busy():
    """The early maximise and restore rows with every core busy."""
    request_table("busy", EARLY_STATE_STARTS)


def journey_request_table_restarts():
    """The main window a backup, a restore and an import built anew: maximised as it shows, restored
    half a second later, then closed, each restart in turn over five repetitions."""
    request_table("idle", (main_after_restart,))


def journey_request_table_restarts_busy():
    """The rows after a restart with every core busy."""
    request_table("busy", (main_after_restart,))


def journey_request_table_first_start():
    """The closes sent at the program's first start, with no data folder, to its main window before it
    shows (found by its title, as a script finds it) and to the wizard in its way, with the splash up,
    half a second after the wizard shows, once settled and with the wizard's box up, five times each.
    Each is answered."""
    request_table("idle", (first_start_rows,), other_program=True)


def journey_request_table_first_start_busy():
    """The first start's closes with every core busy."""
    request_table("busy", (first_start_rows,), other_program=True)
