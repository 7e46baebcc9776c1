"""What a user types into the calendar reaches the data file, however the focus came and went."""

from desktop import Desktop, wait_for
from journeys_first_start import MAIN_TITLE
from journeys_profile_in_use import PROGRAM_KEY, program_settings, refuse_deleting_current_profile

QUICK_TITLE = "Quick Journal for This Day"
MIN_QUICK_WIDTH, MIN_QUICK_HEIGHT = 8235, 2760  # twips: the quick journal's least size

# One profile weighing 200 on 1 March 2004, with a daily reward for a loss of 1 pound or more.
PROFILE = [
    "INSERT INTO people (PersonID, PersonName, Goal, GoalMethodID, GoalMethodLbsWeek, BirthDate, HeightFeet, "
    "HeightInches, GenderID, NutTargetID) VALUES (1, 'Ann', 150, 1, 1, '1980-04-12', 5, 7, 2, 23)",
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (1, '2004-03-01', 200, 0)",
    "INSERT INTO rewards (PersonID, RewardType, RewardWeight, RewardMessage, RewardSound) "
    "VALUES (1, 2, 1, 'Well done', '')",
    # the journal's nutrients: those of the first sample profile
    "CREATE TEMP TABLE chosen AS SELECT * FROM selected_nutrients WHERE PersonID = -2",
    "UPDATE chosen SET PersonID = 1",
    "INSERT INTO selected_nutrients SELECT * FROM chosen",
]


def start_on_profile(d, sql=()):
    d.prepare_data_file("tlg2x.dat", PROFILE + list(sql))
    d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0"))
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=30)
    return app


def march_box(app, day):
    return app.find("text", f"Weight on 3/{day}/2004")


def stored_weight(app, day):
    rows = app.query("SELECT ThisWeight, ThisLoss FROM weight_loss WHERE PersonID = 1 AND ThisDate = ?",
                     f"2004-03-{day:02d}")
    return rows[0] if rows else None


def wait_stored(app, day, weight, loss):
    wait_for(lambda: stored_weight(app, day) is not None, f"a weight stored on 3/{day}/2004")
    assert stored_weight(app, day) == (weight, loss), stored_weight(app, day)


def journey_calendar_weights_kept():
    """Weights typed first thing after the start, after a reward window and after a message box are
    stored with their loss; the Charts button stores one without a reward; the quick journal's place
    and real size are kept when the program closes."""
    with Desktop() as d:
        app = start_on_profile(d)
        # the cursor stands in the day after the last weigh-in; nothing moved it there
        d.type_text("198")
        d.key("Tab")
        wait_stored(app, 2, 198.0, 2.0)
        app.window("Daily Reward")
        d.key("Return")
        d.wait_window_gone("Daily Reward")

        # the focus comes back from the reward window to the next day's box
        d.type_text("197.5")
        d.key("Tab")
        wait_stored(app, 3, 197.5, 0.5)

        d.type_text("0")
        d.key("Tab")
        app.window("Invalid Weight")
        d.key("Return")
        d.wait_window_gone("Invalid Weight")
        d.type_text("196.5")
        d.key("Tab")
        wait_stored(app, 4, 196.5, 1.0)
        app.window("Daily Reward")
        d.key("Return")
        d.wait_window_gone("Daily Reward")

        refuse_deleting_current_profile(d, app, "Ann")
        assert app.query("SELECT count(*) FROM weight_loss WHERE PersonID = 1") == [(4,)]

        # the quick journal, moved and shrunk below its least size, is remembered where it stands and at
        # the size it really takes when the program closes with it open
        d.click(app.find("push button", "Click here to open your Quick Journal for this day"))
        quick = d.wait_window(QUICK_TITLE)
        # the window manager keeps the least size, so no resize may come: the move after it, which
        # it handles in turn and which does come, tells that it has handled the resize
        d.xdotool("windowsize", str(quick), "400", "133")
        d.xdotool("windowmove", "--sync", str(quick), "300", "200")
        d.sync()

        # leaving by the Charts button stores the weight and shows no reward over the charts
        d.click(march_box(app, 6))
        d.type_text("195")
        d.click(app.find("push button", "Charts"))
        wait_stored(app, 6, 195.0, 1.5)
        app.find("label", "1. Weight Lost by Week")
        assert not d.window_ids("Daily Reward"), "a reward showed over the charts"

        # the main window's close box, by the window manager's key, with the quick journal still open
        d.key("alt+F4")
        assert app.wait_exit(30) == 0
        stored = {name: int(app.ini()["Software"][PROGRAM_KEY + name]) for name in ("QDLeft", "QDTop", "QDWidth", "QDHeight")}
        assert stored["QDWidth"] >= MIN_QUICK_WIDTH and stored["QDHeight"] >= MIN_QUICK_HEIGHT, stored
        assert (stored["QDLeft"], stored["QDTop"]) == (300 * 15, 200 * 15), stored

