"""The user's data has one owner. Folder (the user's 0700, the user's once 0777, another user's 0777,
another user's 0755) x file (the user's own 0600; the user's own 0666 that another user opened for
writing before the start; another user's; a hard link; a link) x who starts (the user, another user,
both at once): the program runs only in a folder of the user's that no other user can write into,
refuses another user's folder with a box that names it, never takes over the files of a folder that is
not its starter's, and runs only on files no one else reaches; the user is never shut out."""

import gc
import os
import shutil
import sqlite3
import stat
import subprocess
import sys

from desktop import BIN_DIR, Desktop, wait_for
from journeys_first_start import MAIN_TITLE
from journeys_private_folder import weight_typed
from journeys_typed import PROFILE, program_settings, start_on_profile

# A user of the computer who is not the one running the program (a number without an account).
OTHER_USER = 4242
CANNOT_START = "Trimlog Vexa Cannot Start"
# What another user's program may show once started on a folder of the user's.
OTHER_PROGRAM_WINDOWS = (CANNOT_START, MAIN_TITLE, "Could Not Open Database", "Trimlog Vexa Configuration Wizard")
THEIR_NAME = "Changed by another user"
USERS_FILES = ("tlg.dat", "trimlog.ini", "errorlog.txt")
LOG_LINE = "3/1/2004 9:00:00 AM - the user's own line\r\n"

# Another user's program that opened the data file for writing while it was open to all, and writes
# through that connection once told (a line on its input); its journal in memory, as its own choice.
HOLD_OPEN = r"""
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("PRAGMA journal_mode=MEMORY")
db.execute("SELECT count(*) FROM people").fetchall()
open(sys.argv[2], "w").close()
sys.stdin.readline()
try:
    db.execute("UPDATE people SET PersonName = ? WHERE PersonID = 1", (sys.argv[3],))
    print("written")
except sqlite3.Error as error:
    print("refused:", error)
"""


def as_other(*args):
    return ["setpriv", f"--reuid={OTHER_USER}", f"--regid={OTHER_USER}", "--clear-groups", *args]


def running_as_root():
    if os.geteuid() != 0:
        print("skipped: another user's files and programs are made by chown and setpriv, which only root can run")
        return False
    return True


def let_others_through(d):
    """Another user may pass the run's folders to reach the data folder (as a home's parents let them)."""
    for folder in (d.temp, d.data_home):
        os.chmod(folder, 0o755)


def data_folder(d, owner, mode, file_mode=0o600):
    """The data folder with the user's profile, settings and log (the user's own files), given to
    owner with mode."""
    shutil.rmtree(d.data_dir, ignore_errors=True)
    d.prepare_data_file("tlg2x.dat", PROFILE)
    d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0"))
    with open(os.path.join(d.data_dir, "errorlog.txt"), "w", newline="") as f:
        f.write(LOG_LINE)
    for name in USERS_FILES:
        os.chmod(os.path.join(d.data_dir, name), file_mode)
    os.chown(d.data_dir, owner, owner)
    os.chmod(d.data_dir, mode)
    let_others_through(d)


def entries(d):
    """Every entry of the data folder: name -> (owner, inode, mode, bytes of a file)."""
    found = {}
    for name in sorted(os.listdir(d.data_dir)):
        path = os.path.join(d.data_dir, name)
        info = os.lstat(path)
        content = b""
        if stat.S_ISREG(info.st_mode):
            with open(path, "rb") as f:
                content = f.read()
        found[name] = (info.st_uid, info.st_ino, oct(stat.S_IMODE(info.st_mode)), content)
    return found


def profile_name(d):
    with sqlite3.connect(f"file:{os.path.join(d.data_dir, 'tlg.dat')}?mode=ro", uri=True) as db:
        return db.execute("SELECT PersonName FROM people WHERE PersonID = 1").fetchone()[0]


def other_users_program(d):
    """trimlog started by another user whose XDG_DATA_HOME names the user's data folder's parent."""
    home = os.path.join(d.temp, "other-home")
    if not os.path.isdir(home):
        os.mkdir(home, 0o700)
        os.chown(home, OTHER_USER, OTHER_USER)
    variables = [f"HOME={home}", f"XDG_RUNTIME_DIR={home}", f"XDG_CONFIG_HOME={home}/.config",
                 f"XDG_CACHE_HOME={home}/.cache", f"XDG_DATA_HOME={d.data_home}",
                 "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=0"]
    return d.start_system(as_other("env", *variables, os.path.join(BIN_DIR, "trimlog")))


def other_window(d):
    return wait_for(lambda: next((title for title in OTHER_PROGRAM_WINDOWS if d.window_ids(title)), None),
                    "a window of the other user's program", 90)


def refused_box_answered(d, process, what):
    """The other user's program stands refused: its box is answered and it ends."""
    title = other_window(d)
    assert title == CANNOT_START, f"{what}: the other user's program showed {title!r}"
    d.activate(CANNOT_START)
    d.key("Return")
    process.wait(60)


def the_users_alone(d, what):
    """Each file the program runs on is a regular file of the user's, with no other name, closed."""
    for name in USERS_FILES:
        info = os.lstat(os.path.join(d.data_dir, name))
        got = (stat.S_ISREG(info.st_mode), info.st_uid, info.st_nlink, oct(stat.S_IMODE(info.st_mode)))
        assert got == (True, os.geteuid(), 1, oct(0o600)), f"{what}: {name} {got}"
    assert stat.S_IMODE(os.stat(d.data_dir).st_mode) == 0o700, f"{what}: the folder stays open"


def each_case(d, cases):
    """Runs every case in the one desktop, each after the last one's programs ended, and fails at the
    end naming every case that failed."""
    failed = []
    for name, case in cases:
        try:
            case()
        except Exception as error:  # the next case starts from a folder of its own
            failed.append(f"{name}: {type(error).__name__}: {error}")
        d.end_programs("trimlog")
    assert not failed, "\n".join(failed)


def exit_program(app):
    app.menu("File", "Exit")
    app.wait_exit(60)


def user_refused(d, owner_mode):
    """Another user's folder, whatever its mode: the user's start is refused with a box that names it and
    says what to change; nothing in it is read, written or moved (their journal is not rolled in)."""
    mode = owner_mode
    data_folder(d, OTHER_USER, mode)
    journal = os.path.join(d.data_dir, "tlg.dat-journal")
    with open(journal, "wb") as f:
        f.write(b"their journal")
    os.chown(journal, OTHER_USER, OTHER_USER)
    before = entries(d)
    app = d.start_trimlog()
    title = other_window(d)
    assert title == CANNOT_START, f"{oct(mode)}: the user's program showed {title!r} in another user's folder"
    box = app.window(CANNOT_START)
    app.find("label", lambda text: d.data_dir in text and f"another user of this computer (user {OTHER_USER})"
             in text and "XDG_DATA_HOME" in text, within=box)
    assert entries(d) == before, f"{oct(mode)}: the folder changed under the refusal"
    d.click(app.find("push button", "OK", within=box))
    app.wait_exit(60)
    assert not d.window_ids(MAIN_TITLE), f"{oct(mode)}: the program ran in another user's folder"
    assert entries(d) == before, f"{oct(mode)}: the folder changed"


def other_refused_then_user_runs(d, at_once):
    """Another user's program started on the user's once 0777 folder (alone, or at the same instant as
    the user's) takes nothing over; the user's start then runs on the user's own files."""
    what = "both at once" if at_once else "another user first"
    data_folder(d, os.geteuid(), 0o777, 0o666)
    before = entries(d)
    other = other_users_program(d)
    app = d.start_trimlog() if at_once else None
    if not at_once:
        refused_box_answered(d, other, what)
        assert entries(d) == before, f"{what}: the other user's program changed the user's folder"
        app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=90)
    if at_once:
        refused_box_answered(d, other, what)
    the_users_alone(d, what)
    assert profile_name(d) == "Ann"
    assert app.error_log().startswith(LOG_LINE.rstrip()), app.error_log()
    exit_program(app)


def opened_before_the_start(d):
    """The user's own data file, open to all in a once 0777 folder, opened for writing by another user
    before the start: the start runs on a fresh file of the user's, so that what the other user writes
    through that connection reaches only the file set aside; the user's data keeps its name."""
    data_folder(d, os.geteuid(), 0o777, 0o666)
    ready = os.path.join("/tmp", f"trimlog-their-connection-{d.run_id}")
    holder = subprocess.Popen(as_other(sys.executable, "-c", HOLD_OPEN, os.path.join(d.data_dir, "tlg.dat"), ready,
                                       THEIR_NAME),
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        wait_for(lambda: os.path.exists(ready) or holder.poll() is not None, "the other user's connection", 30)
        assert holder.poll() is None, holder.stderr.read().decode()
        before = os.stat(os.path.join(d.data_dir, "tlg.dat")).st_ino
        app = d.start_trimlog()
        app.window(MAIN_TITLE, timeout=90)
        out, err = holder.communicate(b"write\n", timeout=60)
    finally:
        if holder.poll() is None:
            holder.kill()
        if os.path.exists(ready):
            os.remove(ready)
    assert holder.returncode == 0, err.decode()
    assert profile_name(d) == "Ann", f"the other user's write reached the user's data ({out.decode().strip()})"
    assert app.query("SELECT PersonName FROM people WHERE PersonID = 1") == [("Ann",)]
    assert os.stat(os.path.join(d.data_dir, "tlg.dat")).st_ino != before, "the program runs on the file they opened"
    the_users_alone(d, "opened before the start")
    log = app.error_log()
    assert f"{os.path.join(d.data_dir, 'tlg.dat')} is a file open to other users (mode 0666), not the user's own: " \
           "its contents were copied" in log, log
    exit_program(app)


def names_of_others_taken(d, theirs):
    """The user's 0700 folder in which another user's names stand where the program's files belong: the
    data file a hard link (its other name in the other user's folder), the settings another user's file,
    the log another user's link to a file of theirs. The program runs on files of the user's alone, and
    what it writes reaches none of the other user's names."""
    data_folder(d, os.geteuid(), 0o700, 0o666)
    os.makedirs(theirs, exist_ok=True)
    os.chown(theirs, OTHER_USER, OTHER_USER)
    link = os.path.join(theirs, "journal.dat")
    os.link(os.path.join(d.data_dir, "tlg.dat"), link)
    os.chown(os.path.join(d.data_dir, "trimlog.ini"), OTHER_USER, OTHER_USER)
    log = os.path.join(d.data_dir, "errorlog.txt")
    their_log = os.path.join(theirs, "log.txt")
    shutil.move(log, their_log)
    os.chown(their_log, OTHER_USER, OTHER_USER)
    os.symlink(their_log, log)
    os.lchown(log, OTHER_USER, OTHER_USER)
    with open(their_log, "rb") as f:
        their_log_bytes = f.read()
    with open(link, "rb") as f:
        linked_bytes = f.read()
    app = d.start_trimlog()
    app.window(MAIN_TITLE, timeout=90)
    the_users_alone(d, "another user's names")
    exit_program(app)
    with open(their_log, "rb") as f:
        assert f.read() == their_log_bytes, "the program wrote into the other user's log"
    with open(link, "rb") as f:
        assert f.read() == linked_bytes, "the program wrote through the other user's hard link"


def journey_data_owner_folders():
    """Another user's folder (0777, 0755) refused to the user; the user's once 0777 folder refused to
    another user's program, started first or at the same instant as the user's, and the user's start
    runs on the user's own files."""
    if not running_as_root():
        return
    with Desktop() as d:
        each_case(d, [(f"another user's {oct(mode)}, the user starts", lambda mode=mode: user_refused(d, mode))
                      for mode in (0o777, 0o755)]
                  + [("the user's once 0777, " + ("both start at once" if at_once else "another user starts first"),
                      lambda at_once=at_once: other_refused_then_user_runs(d, at_once)) for at_once in (False, True)])


def journey_data_owner_files():
    """The user's own file that another user opened before the start, and another user's names (a hard
    link, their file, their link) in the user's folder: the user's program runs on fresh files of the
    user's alone."""
    if not running_as_root():
        return
    with Desktop() as d:
        theirs = os.path.join("/tmp", f"trimlog-theirs-{d.run_id}")
        try:
            each_case(d, [("the user's own 0666 opened by another user", lambda: opened_before_the_start(d)),
                          ("another user's names in the user's 0700", lambda: names_of_others_taken(d, theirs))])
        finally:
            shutil.rmtree(theirs, ignore_errors=True)


EXPORT_TITLE = "Export Weight Loss Data"


def export_to(d, app, path):
    """File > Other Tools > Export Weight Loss and Notes Data... into path: the box that ends it, its words."""
    app.menu("File", "Other Tools", "Export Weight Loss and Notes Data...")
    app.answer("Export Data", "Yes")
    d.wait_window(EXPORT_TITLE)
    d.activate(EXPORT_TITLE)
    # the chooser opens with its file name box in focus
    d.key("ctrl+a")
    d.type_text(path)
    d.key("Return")
    d.wait_window_gone(EXPORT_TITLE)
    title = wait_for(lambda: next((t for t in ("Export Data", "Export Data Error") if d.window_ids(t)), None),
                     "the export's last box")
    box = app.window(title)
    words = " ".join(label.name for label in app.find_all("label", within=box))
    app.answer(title, "No" if title == "Export Data" else "OK")
    d.wait_window_gone(title)
    return title, words


def journey_data_owner_exports():
    """Export x what stands at its name in a folder every user may write into (like /tmp): the user's
    link to a file elsewhere, another user's world-writable file and another user's link are refused
    with a box that says so, and stay as they were; what a link leads to is never written."""
    if not running_as_root():
        return
    with Desktop() as d, d.shared_folder() as shared:
        app = start_on_profile(d)
        target = os.path.join(d.temp, "kept.txt")

        def users_link(path):
            os.symlink(target, path)

        def their_file(path):
            with open(path, "w") as f:
                f.write("theirs")
            os.chmod(path, 0o666)
            os.chown(path, OTHER_USER, OTHER_USER)

        def their_link(path):
            os.symlink(target, path)
            os.lchown(path, OTHER_USER, OTHER_USER)

        failed = []
        for name, make, reason in [("the user's link", users_link, "is a link"),
                                   ("another user's world-writable file", their_file, "belongs to another user"),
                                   ("another user's link", their_link, "belongs to another user")]:
            path = os.path.join(shared, name.replace(" ", "-").replace("'", "") + ".txt")
            with open(target, "w") as f:
                f.write("kept")
            make(path)
            before = os.lstat(path)
            title, words = export_to(d, app, path)
            with open(target) as f:
                if f.read() != "kept":
                    failed.append(f"{name}: the export wrote through to {target}")
            after = os.lstat(path)
            if title != "Export Data Error" or reason not in words:
                failed.append(f"{name}: not refused ({title}: {words})")
            if (after.st_ino, after.st_uid) != (before.st_ino, before.st_uid):
                failed.append(f"{name}: what stood there was replaced")
            if stat.S_ISREG(after.st_mode) and open(path).read() != "theirs":
                failed.append(f"{name}: written into the other user's file")
        assert not failed, "\n".join(failed)


def own_file(path, mode, content="the user's own"):
    with open(path, "w") as f:
        f.write(content)
    os.chmod(path, mode)


def state_of(path):
    """What stands at path, never followed: its kind, mode, links and text (a link's: where it leads)."""
    if not os.path.lexists(path):
        return ("nothing",)
    info = os.lstat(path)
    if stat.S_ISLNK(info.st_mode):
        return ("link", os.readlink(path))
    with open(path) as f:
        text = f.read()
    return ("file", oct(stat.S_IMODE(info.st_mode)), info.st_uid, info.st_nlink, text)


def export_table_rows(d, shared):
    """(target, how it is made at a path, whether the export writes it, the mode it has after, other
    paths whose state must stay as made)."""
    own = os.path.join(d.temp, "exports")
    closed = os.path.join(d.temp, "closed-folder")
    elsewhere = os.path.join(d.temp, "elsewhere")
    for folder in (own, closed, elsewhere):
        os.makedirs(folder, exist_ok=True)
    mask = os.umask(0)
    os.umask(mask)

    def in_closed_folder(path):
        own_file(path, 0o644)
        os.chmod(closed, 0o555)

    def second_name(path):
        own_file(path, 0o600)
        os.link(path, os.path.join(elsewhere, "second-name.txt"))

    def link_to_own(path):
        own_file(os.path.join(elsewhere, "linked.txt"), 0o600, "kept")
        os.symlink(os.path.join(elsewhere, "linked.txt"), path)

    def link_to_theirs(path):
        their_file(os.path.join(shared, "their-linked.txt"))
        os.symlink(os.path.join(shared, "their-linked.txt"), path)

    def their_file(path):
        own_file(path, 0o666, "theirs")
        os.chown(path, OTHER_USER, OTHER_USER)

    return [
        ("new file", own, lambda p: None, True, 0o666 & ~mask, []),
        ("own 0600", own, lambda p: own_file(p, 0o600), True, 0o600, []),
        ("own 0644", own, lambda p: own_file(p, 0o644), True, 0o644, []),
        ("own 0444", own, lambda p: own_file(p, 0o444), False, 0o444, []),
        ("own 0644 in a folder the user cannot write", closed, in_closed_folder, True, 0o644, []),
        ("own 0600 with a second name", own, second_name, True, 0o600, []),
        ("link to own file", own, link_to_own, False, None, [os.path.join(elsewhere, "linked.txt")]),
        ("link to another's 0666 file", own, link_to_theirs, False, None, [os.path.join(shared, "their-linked.txt")]),
        ("another's 0666 file in a 1777 folder", shared, their_file, False, 0o666, []),
    ]


def exported_as_left(d, app, row):
    """One row of the table: the export's last box, and what stands at the name and around it after."""
    name, folder, make, writes, mode, around = row
    path = os.path.join(folder, name.replace(" ", "-").replace("'", "") + ".txt")
    make(path)
    before, kept = state_of(path), [state_of(p) for p in around]
    title, words = export_to(d, app, path)
    after = state_of(path)
    problems = []
    if [state_of(p) for p in around] != kept:
        problems.append("written through the link")
    if writes:
        if title != "Export Data" or after[0] != "file" or "200" not in after[4]:
            problems.append(f"not written: {title}: {words}")
        elif after[1] != oct(mode):
            problems.append(f"left {after[1]}")
        if name.endswith("second name") and state_of(os.path.join(d.temp, "elsewhere", "second-name.txt")) != after:
            problems.append("its second name keeps the old text")
    else:
        if title != "Export Data Error":
            problems.append(f"not refused: {title}: {words}")
        if after != before:
            problems.append(f"changed: {before} -> {after}")
    shown = f"{title}, {after[1] if after[0] == 'file' else after[0]}"
    print(f"export over {name}: {shown}{'; ' + '; '.join(problems) if problems else ''}", flush=True)
    return [f"{name}: {problem}" for problem in problems]


MEALS_TITLE = "Export Meals Data"


def meals_exported_to(d, app, path):
    """File > Other Tools > Export Current Meals Data... of the open journal into path: the box that
    ends it ("Export Data" when written, its own title when refused), its words."""
    app.menu("File", "Other Tools", "Export Current Meals Data...")
    app.answer(MEALS_TITLE, "Yes")
    chooser = d.wait_window(MEALS_TITLE)
    d.activate(MEALS_TITLE)
    d.key("ctrl+a")
    d.type_text(path)
    d.key("Return")
    wait_for(lambda: chooser not in d.window_ids(MEALS_TITLE), "the chooser to close")
    # the refusal's box bears the chooser's title; a progress window may too, without an OK
    box = wait_for(lambda: next((w for w in app.windows() if w.name == "Export Data" or (
        w.name == MEALS_TITLE and app.find_all("push button", "OK", within=w))), None), "the meals export's last box")
    title = box.name
    words = " ".join(label.name for label in app.find_all("label", within=box))
    app.answer(title, "No" if title == "Export Data" else "OK")
    d.wait_window_gone(title)
    return title, words


def meals_export_keeps(d, app):
    """The journal's meals export over the user's own 0600 file (written, still 0600) and 0444 file
    (refused, unchanged)."""
    d.click(app.find("push button", "Journal"))
    failed = []
    for mode, writes in ((0o600, True), (0o444, False)):
        path = os.path.join(d.temp, "exports", f"meals-{mode:o}.txt")
        own_file(path, mode)
        before = state_of(path)
        title, words = meals_exported_to(d, app, path)
        after = state_of(path)
        print(f"meals export over own {mode:o}: {title}, {after[1]}", flush=True)
        if writes and (title != "Export Data" or "Meals Data" not in after[4] or after[1] != oct(mode)):
            failed.append(f"meals, own {mode:o}: {title}: {words}; {after[:2]}")
        if not writes and (title != MEALS_TITLE or after != before):
            failed.append(f"meals, own {mode:o}: not refused: {title}: {words}; {before} -> {after}")
    return failed


def journey_data_owner_export_modes():
    """Export x what stands at its name, the program going by file permissions as any user but root
    does: a new file gets the user's mask; the user's own file keeps its mode (written into in place
    when its folder is closed to the user or it has a second name, which then shows the export too);
    a read-only file, a link (to the user's file or another's) and another user's file are refused with
    "Export Data Error" and stay as they were. The journal's meals export over the user's own 0600
    and 0444 files alike. One start; the table is printed."""
    if not running_as_root():
        return
    with Desktop() as d, d.shared_folder() as shared:
        d.plain_user_rights()
        app = start_on_profile(d)
        failed = []
        try:
            for row in export_table_rows(d, shared):
                failed += exported_as_left(d, app, row)
            failed += meals_export_keeps(d, app)
        finally:
            os.chmod(os.path.join(d.temp, "closed-folder"), 0o755)
        assert not failed, "\n".join(failed)


# ---- where the user keeps the data ----

UNFINISHED = "Unfinished Change Not Used"
START_WINDOWS = (MAIN_TITLE, "Data File Damaged", "Data File Not Usable", "Database File Corrupt",
                 "Could Not Open Database", UNFINISHED, CANNOT_START)
CHANGED = "SELECT count(*) FROM weight_loss WHERE PersonID = 1 AND ThisWeight = 181"


def first_window(d):
    return wait_for(lambda: next((title for title in START_WINDOWS if d.window_ids(title)), None),
                    "the start's first window", 90)


def main_window_first(d, what):
    title = first_window(d)
    assert title == MAIN_TITLE, f"{what}: the start showed {title!r}"


def set_aside_in(folder):
    return sorted(name for name in os.listdir(folder) if ".set-aside-" in name)


def read_weight(path, day):
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
        rows = db.execute("SELECT ThisWeight FROM weight_loss WHERE PersonID = 1 AND ThisDate = ?",
                          (f"2004-03-{day:02d}",)).fetchall()
    return rows[0][0] if rows else None


def weight_stored(d, app, path):
    """A weight typed on the calendar reaches the file at path."""
    weight_typed(d, app)
    wait_for(lambda: read_weight(path, 5) == 170.0, f"the weight stored in {path}")
    app.answer("Daily Reward", "OK")
    d.wait_window_gone("Daily Reward")


def own_file_others_read(d):
    """The user's own data file, settings and log, 0644 as a copy made with umask 022 leaves them: each
    stays where it is (the same file), closed to others, and the program runs on it."""
    data_folder(d, os.geteuid(), 0o700, 0o644)
    before = {name: os.lstat(os.path.join(d.data_dir, name)).st_ino for name in USERS_FILES}
    app = d.start_trimlog()
    main_window_first(d, "the user's own 0644")
    log = app.error_log()
    for name in USERS_FILES:
        path = os.path.join(d.data_dir, name)
        info = os.lstat(path)
        # the settings Qt writes anew through a file that keeps the mode; the others are written in place
        same = name == "trimlog.ini" or info.st_ino == before[name]
        assert (same, oct(stat.S_IMODE(info.st_mode))) == (True, oct(0o600)), \
            f"{name}: the same file {same}, mode {oct(stat.S_IMODE(info.st_mode))}"
        assert f"{path} was open to other users of this computer (mode 0644); it is now closed" in log, log
    assert set_aside_in(d.data_dir) == [], set_aside_in(d.data_dir)
    weight_stored(d, app, os.path.join(d.data_dir, "tlg.dat"))
    exit_program(app)


def own_file_through_own_link(d):
    """tlg.dat the user's link to the user's own sync/real.dat, 0644 (as a file-sync tool leaves it):
    the link stays, its target is closed to others where it is, and what the user types reaches it."""
    data_folder(d, os.geteuid(), 0o700)
    sync = os.path.join(d.temp, "synced")
    if not os.path.isdir(sync):
        os.mkdir(sync, 0o755)
    real = os.path.join(sync, "real.dat")
    shutil.move(os.path.join(d.data_dir, "tlg.dat"), real)
    os.chmod(real, 0o644)
    link = os.path.join(d.data_dir, "tlg.dat")
    os.symlink(real, link)
    inode = os.stat(real).st_ino
    app = d.start_trimlog()
    main_window_first(d, "the user's own link")
    assert os.path.islink(link) and os.readlink(link) == real, "the user's link was replaced"
    info = os.stat(real)
    assert (info.st_ino, oct(stat.S_IMODE(info.st_mode))) == (inode, oct(0o600)), \
        f"the link's target: the same file {info.st_ino == inode}, mode {oct(stat.S_IMODE(info.st_mode))}"
    assert set_aside_in(d.data_dir) == [], set_aside_in(d.data_dir)
    weight_stored(d, app, real)
    exit_program(app)
    assert os.path.islink(link) and read_weight(real, 5) == 170.0


def cut_off_change(path, image):
    """A change of every weighing before March, cut off after part of it reached the file: the file and
    its journal as the cut left them."""
    with sqlite3.connect(path) as db:
        db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                   "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) "
                   "SELECT 1, date('2004-03-01', '-' || i || ' days'), 180 FROM n")
    db = sqlite3.connect(path, isolation_level=None)
    for statement in ("PRAGMA cache_size = 1", "PRAGMA cache_spill = 1", "BEGIN",
                      "UPDATE weight_loss SET ThisWeight = 181 WHERE ThisDate < '2004-03-01'"):
        db.execute(statement)
    shutil.copyfile(path, image)
    shutil.copyfile(path + "-journal", image + "-journal")
    db.execute("ROLLBACK")
    db.close()
    shutil.copyfile(image, path)
    shutil.copyfile(image + "-journal", path + "-journal")
    os.chmod(path, 0o600)
    os.chmod(path + "-journal", 0o600)
    with sqlite3.connect(f"file:{image}?mode=ro&immutable=1", uri=True) as cut:
        return cut.execute(CHANGED).fetchone()[0]


def own_journal_with_second_name(d, backup):
    """The user's own hot journal (0600, in the user's 0700 folder) after the user made a hard-link copy
    of the folder as a backup: the start rolls it back, the data file whole, and the main window comes."""
    data_folder(d, os.geteuid(), 0o700)
    data = os.path.join(d.data_dir, "tlg.dat")
    half = cut_off_change(data, os.path.join(d.temp, "cut.dat"))
    assert half > 0, "the cut-off change reached the file"
    shutil.rmtree(backup, ignore_errors=True)
    os.mkdir(backup, 0o700)
    for name in os.listdir(d.data_dir):
        os.link(os.path.join(d.data_dir, name), os.path.join(backup, name))
    app = d.start_trimlog()
    main_window_first(d, "the user's own journal with a second name")
    assert app.query(CHANGED) == [(0,)], f"the data file holds part of the change: {app.query(CHANGED)}"
    assert not os.path.exists(data + "-journal"), "the journal stays"
    assert not [name for name in set_aside_in(d.data_dir) if "journal" in name], set_aside_in(d.data_dir)
    exit_program(app)


def journal_others_could_write(d, backup):
    """The same journal, but open to the writes of every user while another name of it stands elsewhere:
    it is set aside, never rolled in, and the user is told with a box that names it before the main
    window comes."""
    data_folder(d, os.geteuid(), 0o700)
    journal = os.path.join(d.data_dir, "tlg.dat-journal")
    cut_off_change(os.path.join(d.data_dir, "tlg.dat"), os.path.join(d.temp, "cut.dat"))
    os.chmod(journal, 0o666)
    shutil.rmtree(backup, ignore_errors=True)
    os.mkdir(backup, 0o755)
    os.link(journal, os.path.join(backup, "tlg.dat-journal"))
    app = d.start_trimlog()
    title = first_window(d)
    assert title == UNFINISHED, f"the start showed {title!r}"
    box = app.window(UNFINISHED)
    words = " ".join(label.name for label in app.find_all("label", within=box))
    assert journal in words and "a file with another name (a hard link)" in words, words
    d.click(app.find("push button", "OK", within=box))
    d.wait_window_gone(UNFINISHED)
    main_window_first(d, "a journal others could write")
    assert [name for name in set_aside_in(d.data_dir) if name.startswith("tlg.dat-journal")], set_aside_in(d.data_dir)
    exit_program(app)


def cut_off_take_over(d):
    """What a start killed while it took the settings over left: the found settings, open to all, under
    trimlog.ini.part beside the user's copy. The next start clears it."""
    data_folder(d, os.geteuid(), 0o700)
    part = os.path.join(d.data_dir, "trimlog.ini.part")
    shutil.copyfile(os.path.join(d.data_dir, "trimlog.ini"), part)
    os.chmod(part, 0o666)
    app = d.start_trimlog()
    main_window_first(d, "a cut-off take-over's copy")
    assert not os.path.exists(part), f"{part} stays, {oct(stat.S_IMODE(os.lstat(part).st_mode))}"
    exit_program(app)


def read_only_disk(d):
    """The user's folder, open to others, on a disk mounted read only: the box says the folder is on a
    disk that can only be read and what to do, not to close it with chmod, which cannot work there."""
    shutil.rmtree(d.data_dir, ignore_errors=True)
    os.makedirs(d.data_dir)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=0777,size=8m", "tmpfs", d.data_dir],
                             capture_output=True)
    if mounted.returncode != 0:
        print("skipped a read-only disk: mount refused", mounted.stderr.decode().strip())
        return
    try:
        d.prepare_data_file("tlg2x.dat", PROFILE)
        d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0"))
        gc.collect()  # the fixture's connection to the data file, which keeps the disk from going read only
        subprocess.run(["mount", "-o", "remount,ro", d.data_dir], check=True, timeout=60)
        app = d.start_trimlog()
        title = first_window(d)
        assert title == CANNOT_START, f"the start showed {title!r}"
        box = app.window(CANNOT_START)
        words = " ".join(label.name for label in app.find_all("label", within=box))
        d.click(app.find("push button", "OK", within=box))
        app.wait_exit(60)
        assert d.data_dir in words and "on a disk that can only be read" in words and "chmod" not in words, words
    finally:
        d.end_programs("trimlog")
        subprocess.run(["umount", "-l", d.data_dir], capture_output=True, timeout=60)


def journey_data_owner_places():
    """Where the user keeps the data x the start: the user's own 0644 files, directly and through the
    user's link into another folder of the user's, stay where they are, closed to others; the user's own
    hot journal with a second name (a hard-link backup of the folder) is rolled back; what a cut-off
    take-over left goes, and one others could write is set aside and told; a folder on a read-only disk
    is told as such."""
    if not running_as_root():
        return
    with Desktop() as d:
        backup = os.path.join("/tmp", f"trimlog-backup-{d.run_id}")
        try:
            each_case(d, [("the user's own 0644", lambda: own_file_others_read(d)),
                          ("the user's own 0644 through the user's link", lambda: own_file_through_own_link(d)),
                          ("the user's own journal with a second name",
                           lambda: own_journal_with_second_name(d, backup)),
                          ("the user's journal with a second name, others may write",
                           lambda: journal_others_could_write(d, backup)),
                          ("a cut-off take-over's copy of the settings", lambda: cut_off_take_over(d)),
                          ("an open folder on a read-only disk", lambda: read_only_disk(d))])
        finally:
            shutil.rmtree(backup, ignore_errors=True)
