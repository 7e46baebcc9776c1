"""Closing the program with a weight still being typed stores it and shows no reward, whichever way
the main window is closed."""

import subprocess
import time

from desktop import Desktop, DesktopError
from journeys_first_start import MAIN_TITLE
from journeys_profile_in_use import program_settings
from journeys_typed import march_box, stored_weight

# Ann lost 2 pounds in the week of 29 February 2004 (200 on Monday the 1st, 198 on Friday the 5th).
WEIGHTS = [
    "INSERT INTO people (PersonID, PersonName, Goal, GoalMethodID, GoalMethodLbsWeek, BirthDate, HeightFeet, "
    "HeightInches, GenderID, NutTargetID) VALUES (1, 'Ann', 150, 1, 1, '1980-04-12', 5, 7, 2, 23)",
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (1, '2004-03-01', 200, 0)",
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (1, '2004-03-05', 198, 2)",
]

REWARD_TITLES = ("Weekly Reward", "Daily Reward")


def rewards(kind, pounds):
    return [f"INSERT INTO rewards (PersonID, RewardType, RewardWeight, RewardMessage, RewardSound) "
            f"VALUES (1, {kind}, {pounds}, 'Great job!', '')"]


def close_box(d):
    """Clicks the close button at the right end of the main window's title bar, which openbox draws in
    the frame above the window's own area."""
    window = str(d.wait_window(MAIN_TITLE))

    def ask(*args):
        return subprocess.run(args, env=d.env, capture_output=True, text=True, timeout=10, check=True).stdout
    info = dict(line.strip().split(":", 1) for line in ask("xwininfo", "-id", window).splitlines() if ":" in line)
    x, y, width = (int(info[name]) for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width"))
    _, right, top, _ = (int(v) for v in ask("xprop", "-id", window, "_NET_FRAME_EXTENTS").split("=")[1].split(","))
    d.click((x + width + right - top // 2 - 2, y - top // 2))


# Each way of closing, with the profile's reward rule and the weight typed on Monday 8 March: a weekly
# rule that last week's 2 pounds meets although the new weight is 14.4 pounds up, and a daily rule met
# by a 2-pound loss.
CASES = [
    ("File > Exit", lambda d, app: app.menu("File", "Exit"), rewards(3, 2), "212.4", -14.4),
    ("the close box", lambda d, app: close_box(d), rewards(2, 2), "196", 2.0),
    ("Alt+F4", lambda d, app: d.key("alt+F4"), rewards(3, 2), "212.4", -14.4),
]


def close_and_watch(d, app, close):
    """Closes the main window and waits for the program to end; answers the reward titles that showed
    meanwhile (each is dismissed, so the program can end)."""
    close(d, app)
    shown = []
    deadline = time.monotonic() + 30
    while app.running():
        for title in REWARD_TITLES:
            if d.window_ids(title):
                texts = [label.name for label in app.find_all("label", within=app.window(title)) if label.name]
                shown.append(f"{title} {texts}")
                d.activate(title)
                d.key("Return")
        if time.monotonic() > deadline:
            raise DesktopError("the program did not end after its main window was closed")
        time.sleep(0.1)
    return shown


def journey_shutdown_shows_no_reward():
    """A weight typed into the calendar and the main window closed by File > Exit, the close box or
    Alt+F4: the weight is stored and no reward window shows, even where the weight meets the rule."""
    failures = []
    with Desktop() as d:
        for way, close, reward, weight, loss in CASES:
            d.prepare_data_file("tlg2x.dat", WEIGHTS + reward)
            d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0"))
            app = d.start_trimlog()
            app.window(MAIN_TITLE, timeout=30)
            log_before = app.error_log()
            box = march_box(app, 8)
            d.click(box)
            app.type_exactly(box, weight)
            shown = close_and_watch(d, app, close)
            if shown:
                failures.append(f"{way}: {', '.join(shown)} showed")
            if app.wait_exit(5) != 0:
                failures.append(f"{way}: exit code {app.wait_exit(5)}")
            if stored_weight(app, 8) != (float(weight), loss):
                failures.append(f"{way}: stored {stored_weight(app, 8)}")
            if app.error_log() != log_before:
                failures.append(f"{way}: error log {app.error_log()[len(log_before):]!r}")
    assert not failures, failures
