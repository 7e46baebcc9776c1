"""The profile in use: it always exists, and only the administrator administers the profiles."""

from app import text_of
from desktop import Desktop, wait_for
from journeys_first_start import MAIN_TITLE, WIZARD_TITLE, close_selector

PROGRAM_GROUP = "Software"
PROGRAM_KEY = "Norvale%20Software\\Trimlog\\2.0\\"
OPTIONS_TITLE = "Program Options"
LOGON_TITLE = "Profile Logon"


def program_settings(**values):
    """trimlog.ini's values under the program's key path, as write_ini takes them."""
    return {PROGRAM_GROUP: {PROGRAM_KEY + name: value for name, value in values.items()}}


def shown_profile_weights(app):
    """The weights of the profiles that are not the user's own (the samples)."""
    return app.query("SELECT PersonID, ThisDate, ThisWeight FROM weight_loss WHERE PersonID < 0")


def empty_weight_box(app):
    boxes = wait_for(lambda: app.find_all("text", lambda name: name.startswith("Weight on ")), "the weight boxes")
    return next(box for box in boxes if not text_of(box))


def journey_first_start_escape():
    """Escape on the first start's wizard acts as Skip: a real profile is shown, and a weight typed
    on it is stored."""
    with Desktop() as d:
        app = d.start_trimlog()
        app.window(WIZARD_TITLE, timeout=30)
        d.activate(WIZARD_TITLE)
        d.key("Escape")
        d.wait_window("Skipping the Configuration Wizard...")
        d.key("Return")
        app.window(MAIN_TITLE, timeout=30)
        close_selector(d)

        before = set(shown_profile_weights(app))
        box = empty_weight_box(app)
        d.click(box)
        d.key("ctrl+a")
        d.type_text("171.5")
        d.key("Tab")
        added = wait_for(lambda: set(shown_profile_weights(app)) - before, "the typed weight in the data file")
        assert [row[2] for row in added] == [171.5], added
        person_id = next(iter(added))[0]
        assert app.query("SELECT count(*) FROM people WHERE PersonID = ?", person_id) == [(1,)]


def refuse_deleting_current_profile(d, app, name):
    """Options > Profiles: the profile in use is not deleted, and the user is told why."""
    app.menu("Settings", "Program Options...")
    options = app.window(OPTIONS_TITLE)
    d.click(app.find_cell(app.find("table", None, within=options), name))
    d.click(app.find("push button", "Delete", within=options))
    refusal = app.window("Delete Profile")
    app.find("label", "The profile you are using cannot be deleted. Switch to another profile first.",
             within=refusal)
    d.key("Return")
    d.wait_window_gone("Delete Profile")
    d.click(app.find("push button", "Cancel", within=options))
    d.wait_window_gone(OPTIONS_TITLE)


def log_on(d, app, user_id, password=""):
    logon = app.window(LOGON_TITLE, timeout=30)
    d.click(app.find("text", "Profile ID:", within=logon))
    d.type_text(user_id)
    if password:
        # a box whose typing is masked is read as a password text
        d.click(app.find("password text", "Password:", within=logon))
        d.type_text(password)
    d.click(app.find("push button", "OK", within=logon))
    d.wait_window_gone(LOGON_TITLE)


def start_logged_on(d, user_id):
    """The multi-profile edition in its log-on mode on the shipped data file, logged on as user_id."""
    d.prepare_data_file()
    d.write_ini(program_settings(Crew="-1", CrewLoginMode="-1", ShowTutorial="0"))
    app = d.start_trimlog()
    log_on(d, app, user_id)
    app.window(MAIN_TITLE, timeout=30)
    return app


def log_off(d, app):
    """The menu bar's Log Off from the main window, confirmed: the log-on window shows."""
    d.activate(MAIN_TITLE)
    app.menu("Log Off")
    app.window("Trimlog Vexa")
    d.key("Return")
    return app.window(LOGON_TITLE)


SET_ADMIN_PASSWORD = "Set Administrator Password"


def journey_crew_administrator_only():
    """The multi-profile edition: administration asks the administrator's password with Login Mode
    off; with it on, an ordinary profile is refused the shared settings."""
    with Desktop() as d:
        d.prepare_data_file()
        d.write_ini(program_settings(Crew="-1", CrewLoginMode="0", PersonID="-2", ShowTutorial="0"))
        app = d.start_trimlog()
        # the start wants the administrator, who has no password yet: it is asked, and Cancel loads a
        # sample profile
        d.click(app.find("push button", "Cancel", within=app.window(SET_ADMIN_PASSWORD, timeout=30)))
        app.window(MAIN_TITLE, timeout=30)
        app.menu("Profiles", "Select Profile...")
        select = app.window("Select a Profile")
        d.click(app.find("push button", "Add/Edit", within=select))
        app.window(SET_ADMIN_PASSWORD)
        assert not d.window_ids("Profile Administrator"), "administration opened without the password"
        d.key("Escape")
        d.wait_window_gone(SET_ADMIN_PASSWORD)
        assert not d.window_ids("Profile Administrator")
        app.menu("File", "Exit")
        assert app.wait_exit(30) == 0

        d.write_ini(program_settings(Crew="-1", CrewLoginMode="-1", ShowTutorial="0"))
        app = d.start_trimlog()
        log_on(d, app, "sample1")
        app.window(MAIN_TITLE, timeout=30)
        app.menu("Settings", "Links to Web Sites...")
        refusal = app.window("Administrator Only")
        app.find("label", "Only the administrator can use this command.", within=refusal)
        d.key("Return")
        d.wait_window_gone("Administrator Only")
        assert not d.window_ids("Links Setup")
