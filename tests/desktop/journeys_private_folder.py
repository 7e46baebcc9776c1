"""The user's data is the user's alone: every file the program makes in its data folder is closed to
other users of the computer, and so is the folder, made so or closed at the start with a line in the
error log; the program runs only on files the user owns, taking another user's file (one with a link
of theirs elsewhere too) over as the user's own copy, and the user's own that were open to others
too; another user who opened the folder before it was closed and holds its lock is named, not
taken for a running copy; a save that another program's read keeps out says so and is logged. What
stands under a name the start opens and would keep it waiting (a FIFO, a link to one) is set aside,
and a copy whose folder was moved away writes nothing into the folder now at its path."""

import os
import shutil
import sqlite3
import stat
import subprocess
import sys

from desktop import Desktop, wait_for
from journeys_bad_input import dismiss
from journeys_first_start import MAIN_TITLE, finish_wizard
from journeys_leave_options import open_options
from journeys_typed import PROFILE, march_box, program_settings, start_on_profile

# A user of the computer who is not the one running the program (a number without an account).
OTHER_USER = 4242
CANNOT_START = "Trimlog Vexa Cannot Start"
IN_USE = "in use by another program"


def as_other_user(d, *args):
    return d.start_system(["setpriv", f"--reuid={OTHER_USER}", f"--regid={OTHER_USER}", "--clear-groups", *args])


def other_user_reaches(d):
    """What another user of the computer gets of the data folder once its parents let them through:
    the data file's first bytes, and the folder opened to hold its lock."""
    for folder in (d.temp, d.data_home):
        os.chmod(folder, 0o755)
    probe = ("import fcntl, os, sys\n"
             "got = []\n"
             "try:\n    got.append(open(sys.argv[1] + '/tlg.dat', 'rb').read(6))\nexcept OSError:\n    pass\n"
             "try:\n    fd = os.open(sys.argv[1], os.O_RDONLY | os.O_DIRECTORY)\n"
             "    fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)\n    got.append(b'lock')\nexcept OSError:\n    pass\n"
             "sys.stdout.write(repr(got))\n")
    result = subprocess.run(["setpriv", f"--reuid={OTHER_USER}", f"--regid={OTHER_USER}", "--clear-groups",
                             sys.executable, "-c", probe, d.data_dir], capture_output=True, timeout=60)
    return result.stdout.decode()


def modes_open_to_others(folder):
    """Every entry of the folder, and the folder, that another user may read, write or enter."""
    found = []
    for root, folders, files in os.walk(folder):
        for path in [root] + [os.path.join(root, name) for name in files]:
            mode = stat.S_IMODE(os.lstat(path).st_mode)
            if mode & 0o077:
                found.append(f"{os.path.relpath(path, folder)} {oct(mode)}")
    return found


def running_as_root():
    if os.geteuid() != 0:
        print("skipped: another user's program is started by setpriv, which only root can run")
        return False
    return True


HOLD_FOLDER = r"""
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_DIRECTORY)
fcntl.flock(fd, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(600)
"""


def open_folder_of_an_earlier_version(d):
    """The data folder as an earlier version left it: open to every user, its data file too."""
    shutil.rmtree(d.data_dir, ignore_errors=True)
    d.prepare_data_file("tlg2x.dat", PROFILE)
    os.chmod(d.data_dir, 0o755)
    os.chmod(os.path.join(d.data_dir, "tlg.dat"), 0o644)


THEIR_LOG_LINE = "3/1/2004 9:00:00 AM - written by another user's program\r\n"

READ_THROUGH_LINK = ("import sqlite3, sys\n"
                     "db = sqlite3.connect('file:' + sys.argv[1] + '?mode=ro&immutable=1', uri=True)\n"
                     "sys.stdout.write(repr(db.execute('SELECT ThisDate, ThisWeight FROM weight_loss "
                     "WHERE PersonID = 1 ORDER BY ThisDate').fetchall()))\n")


def folder_another_user_wrote_in(d, theirs):
    """A folder once open to all, in which another user left the data file (open to all, with a hard
    link of theirs in their own folder) and the error log, and the user's settings are open to all.
    The link's path."""
    shutil.rmtree(d.data_dir, ignore_errors=True)
    d.prepare_data_file("tlg2x.dat", PROFILE)
    d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0"))
    with open(os.path.join(d.data_dir, "errorlog.txt"), "w", newline="") as f:
        f.write(THEIR_LOG_LINE)
    for name in ("tlg.dat", "errorlog.txt"):
        os.chown(os.path.join(d.data_dir, name), OTHER_USER, OTHER_USER)
    for name in ("tlg.dat", "errorlog.txt", "trimlog.ini"):
        os.chmod(os.path.join(d.data_dir, name), 0o666)
    os.chmod(d.data_dir, 0o777)
    for folder in (d.temp, d.data_home):
        os.chmod(folder, 0o755)
    os.mkdir(theirs)
    os.chown(theirs, OTHER_USER, OTHER_USER)
    link = os.path.join(theirs, "journal.dat")
    subprocess.run(["setpriv", f"--reuid={OTHER_USER}", f"--regid={OTHER_USER}", "--clear-groups",
                    "ln", os.path.join(d.data_dir, "tlg.dat"), link], check=True, timeout=60)
    return link


def read_by_other_user(link):
    """The weighings the other user reads through their link."""
    result = subprocess.run(["setpriv", f"--reuid={OTHER_USER}", f"--regid={OTHER_USER}", "--clear-groups",
                             sys.executable, "-c", READ_THROUGH_LINK, link], capture_output=True, timeout=60)
    assert result.returncode == 0, result.stderr.decode()
    return result.stdout.decode()


def the_users_own_closed(path):
    info = os.lstat(path)
    return (stat.S_ISREG(info.st_mode), info.st_uid, info.st_nlink, oct(stat.S_IMODE(info.st_mode)))


def set_aside_of(d, name):
    return [os.path.join(d.data_dir, entry) for entry in os.listdir(d.data_dir)
            if entry.startswith(name + ".set-aside-")]


def runs_on_the_users_own_copy(d, theirs):
    """The start takes another user's data file and log, and the user's settings open to all, over as
    the user's own copies, and says so; what the user types then never reaches the other user's link."""
    link = folder_another_user_wrote_in(d, theirs)
    assert other_user_reaches(d) == "[b'SQLite', b'lock']", "the fixture is not open to others"
    weighings = read_by_other_user(link)
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=60)
    assert stat.S_IMODE(os.stat(d.data_dir).st_mode) == 0o700
    log = app.error_log()
    assert f"{d.data_dir} was open to other users" in log, log
    own = (True, os.geteuid(), 1, oct(0o600))
    for path in (os.path.join(d.data_dir, name) for name in ("tlg.dat", "errorlog.txt", "trimlog.ini")):
        assert the_users_own_closed(path) == own, (path, the_users_own_closed(path))
    for name in ("tlg.dat", "errorlog.txt"):
        path = os.path.join(d.data_dir, name)
        assert f"{path} is a file of another user, not the user's own: its contents were copied" in log, log
        aside = set_aside_of(d, name)
        assert len(aside) == 1 and os.stat(aside[0]).st_uid == OTHER_USER, aside
    # the user's own, open to all: any of them may have opened it, so it is replaced by a fresh copy too
    assert f"{os.path.join(d.data_dir, 'trimlog.ini')} is a file open to other users (mode 0666), not the user's " \
           "own: its contents were copied" in log, log
    # the contents are kept; the other user's log gets nothing the user's program writes
    assert log.startswith(THEIR_LOG_LINE.rstrip()), log
    assert open(set_aside_of(d, "errorlog.txt")[0], newline="").read() == THEIR_LOG_LINE
    assert app.query("SELECT ThisDate, ThisWeight FROM weight_loss WHERE PersonID = 1") == [("2004-03-01", 200.0)]

    weight_typed(d, app)
    wait_for(lambda: app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = 1 AND ThisDate = '2004-03-05'")
             == [(170.0,)], "the weight stored")
    assert read_by_other_user(link) == weighings, f"the other user read {read_by_other_user(link)}"
    assert other_user_reaches(d) == "[]", f"another user reached the data folder: {other_user_reaches(d)}"
    app.answer("Daily Reward", "OK")
    d.wait_window_gone("Daily Reward")
    settings = os.path.join(d.data_dir, "trimlog.ini")
    before_exit = os.stat(settings).st_ino
    app.menu("File", "Exit")
    app.wait_exit(60)
    # Qt writes the settings (the window places) through a new file that copies the old one's mode
    assert os.stat(settings).st_ino != before_exit, "the exit saved no setting"
    for path in (os.path.join(d.data_dir, name) for name in ("tlg.dat", "errorlog.txt", "trimlog.ini")):
        assert the_users_own_closed(path) == own, (path, the_users_own_closed(path))


def journey_private_data_folder():
    if not running_as_root():
        return
    # one desktop for every start: the accessibility bus is the first one this process met
    with Desktop() as d:
        # a new user's first start: the folder and every file made in it, by the wizard, a save of
        # the options (the settings' pending copy) and the exit (the window places) are theirs alone
        app = d.start_trimlog()
        finish_wizard(d, app)
        options_saved(d, app)
        d.wait_window_gone("Program Options")
        app.menu("File", "Exit")
        app.wait_exit(60)
        assert modes_open_to_others(d.data_dir) == [], modes_open_to_others(d.data_dir)
        assert other_user_reaches(d) == "[]", f"another user reached the data folder: {other_user_reaches(d)}"

        # a folder once open to all, in which another user left files: closed at the start, with a
        # line in the log, and the program runs on the user's own copies
        theirs = os.path.join("/tmp", f"trimlog-theirs-{d.run_id}")
        try:
            runs_on_the_users_own_copy(d, theirs)
        finally:
            shutil.rmtree(theirs, ignore_errors=True)

        # another user who opened such a folder before the start holds its lock: named, not taken
        # for a copy of the user's, logged; the program does not start beside it
        open_folder_of_an_earlier_version(d)
        held = os.path.join("/tmp", f"trimlog-held-{d.run_id}")
        holder = as_other_user(d, sys.executable, "-c", HOLD_FOLDER, d.data_dir, held)
        try:
            wait_for(lambda: os.path.exists(held) or holder.poll() is not None, "the other user's lock", 30)
            assert holder.poll() is None, "the other user's program ended"
            app = d.start_trimlog()
            box = app.window(CANNOT_START, timeout=90)
            app.find("label", lambda text: f"another user of this computer (user {OTHER_USER}" in text, within=box)
            d.click(app.find("push button", "OK", within=box))
            app.wait_exit(60)
            assert f"A program of another user (user {OTHER_USER}" in app.error_log(), app.error_log()
        finally:
            holder.kill()
            if os.path.exists(held):
                os.remove(held)


def hold_read(app):
    """Another program of the user's that reads the data file and keeps its read open."""
    other = sqlite3.connect(app.data_file(), isolation_level=None)
    other.execute("BEGIN")
    other.execute("SELECT count(*) FROM people").fetchall()
    return other


def weight_typed(d, app):
    d.click(march_box(app, 5))
    d.key("ctrl+a")
    d.type_text("170")
    d.key("Tab")


def options_saved(d, app):
    window = open_options(d, app, "Display")
    d.click(app.find("check box", lambda n: n.strip() == "Show Daily Weight Loss", within=window))
    d.click(app.find("push button", "OK", within=window))
    # the window stays with what was not saved, for Cancel
    return lambda: (d.click(app.find("push button", "Cancel", within=window)), d.wait_window_gone("Program Options"))


def journey_save_kept_out_by_a_read():
    """Door x a read another program keeps open on the data file: each save says the file is in use
    and adds a line to the error log; once the read ends, the save goes through."""
    # the options first: a weight left in its box is stored by the next command
    doors = [("the options' OK", options_saved), ("a weight typed into the calendar", weight_typed)]
    with Desktop() as d:
        app = start_on_profile(d)
        for name, door in doors:
            before = app.error_log().count("\n")
            reader = hold_read(app)
            after = door(d, app)
            message = dismiss(d, app, "Error Saving Data")
            assert IN_USE in message, f"{name}: {message}"
            wait_for(lambda: app.error_log().count("\n") > before, f"{name}: a line in the error log")
            assert "database is locked" in app.error_log().splitlines()[-1], app.error_log()
            reader.rollback()
            reader.close()
            if after:
                after()
        weight_typed(d, app)
        wait_for(lambda: app.query("SELECT ThisWeight FROM weight_loss WHERE PersonID = 1 AND ThisDate = '2004-03-05'")
                 == [(170.0,)], "the weight stored once the read ended")


SPECIAL_NAMES = ("trimlog.ini", "errorlog.txt", "import_log.txt", "foodexer_log.txt", "tlg.dat-journal")


def leave_special(d, name, kind):
    path = os.path.join(d.data_dir, name)
    if kind == "a FIFO":
        os.mkfifo(path)
    else:
        fifo = os.path.join(d.temp, f"fifo-{name}")
        if not os.path.exists(fifo):
            os.mkfifo(fifo)
        os.symlink(fifo, path)


def journey_start_special_files():
    """Kind x each name the start opens or a log is appended to: a FIFO, or a link to one, where the
    settings file, the error log, the import's and the food updates' logs or the data file's journal
    belong; the start neither waits on it nor reads it: the main
    window comes, the entry is set aside and the error log says what it was."""
    with Desktop() as d:
        for kind in ("a FIFO", "a link to a FIFO"):
            shutil.rmtree(d.data_dir, ignore_errors=True)
            d.prepare_data_file("tlg2x.dat")
            for name in SPECIAL_NAMES:
                leave_special(d, name, kind)
            app = d.start_trimlog()
            app.window("Trimlog Vexa Configuration Wizard", timeout=90)
            log = app.error_log()
            for name in SPECIAL_NAMES:
                path = os.path.join(d.data_dir, name)
                what = f"{kind} at {name}"
                aside = [entry for entry in os.listdir(d.data_dir) if entry.startswith(name + ".set-aside-")]
                assert len(aside) == 1, f"{what}: set aside {aside}"
                assert not os.path.exists(path) or stat.S_ISREG(os.stat(path).st_mode), f"{what} stayed"
                assert f"{path} is {'a link to ' if kind != 'a FIFO' else ''}a special file" in log, f"{what}: {log}"
            app.process.kill()
            app.wait_exit(60)


def journey_moved_data_folder():
    """A copy whose data folder is moved away while it runs, a new folder made at its path: a weight
    typed is refused with why, and neither its log line nor the window places of the exit reach the
    new folder."""
    with Desktop() as d:
        app = start_on_profile(d)
        moved = d.data_dir + "-moved"
        os.rename(d.data_dir, moved)
        os.mkdir(d.data_dir, 0o700)
        weight_typed(d, app)
        message = dismiss(d, app, "Error Saving Data")
        assert "its folder was moved or renamed while the program was running" in message, message
        d.key("Escape")
        app.menu("File", "Exit")
        app.answer("Not Saved", "Close Without Saving")
        app.wait_exit(60)
        assert os.listdir(d.data_dir) == [], f"written into the new folder: {os.listdir(d.data_dir)}"
        with sqlite3.connect(os.path.join(moved, "tlg.dat")) as db:
            assert db.execute("SELECT count(*) FROM weight_loss WHERE ThisDate = '2004-03-05'").fetchone() == (0,)
