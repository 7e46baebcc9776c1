"""Data files of another user of the computer that the user may only read, brought in by the
import window's first and third choices (a trial's 2.6 file taken whole, an earlier version's 2.5
file converted) and by Restore Now of another user's archive, in one start of the program, idle
and with every core busy: each ends in "Import Complete." or "Restore Complete", with the import
log written, and the data file the user's own, closed to others and holding the file's rows. A
source its owner's program is writing, or left half written, is refused before anything is let
go of, with a box that says so rather than calling it damaged, and no log. The same again with the
program going by file permissions as any user but root does, every core busy."""

import os
import shutil
import stat
import sys
import time
import zipfile

from desktop import FIXTURES_DIR, SHIPPED_DIR, Desktop, wait_for
from journeys_old_files import older_file
from journeys_restart import (TWO_PROFILES, answer_upgrade_notices, press_return_in, restore_now,
                              start_on_two_profiles, wait_for_main_window)

# A user of the computer who is not the one running the program (a number without an account).
OTHER_USER = 4242
OUTCOMES = ("Import Complete.", "Import Not Completed", "Nothing Imported", "Restore Complete", "Restore Not Completed",
            "Invalid Backup File")


def two_profiles_of(folder, version):
    """The two profiles the program starts on, in a data file of that version."""
    return older_file(folder, version, os.path.join(SHIPPED_DIR, "tlg2x.dat"), TWO_PROFILES, "two")


def theirs(path, mode):
    """The file becomes the other user's, with that mode; so does the folder it stands in."""
    os.chmod(path, mode)
    os.chown(path, OTHER_USER, OTHER_USER)
    os.chown(os.path.dirname(path), OTHER_USER, OTHER_USER)


def import_source(d, name, version, mode):
    folder = os.path.join(d.temp, name)
    os.makedirs(folder)
    shutil.copyfile(two_profiles_of(d.temp, version) if version != "2.5" else os.path.join(FIXTURES_DIR, "tlg-2.5.dat"),
                    os.path.join(folder, "tlg.dat"))
    theirs(os.path.join(folder, "tlg.dat"), mode)
    return folder


# The owner's program on the source, run as that user: a write under way (its changed pages spilled
# into the file, the old ones in the journal beside it), or one that ended half way (the journal left).
OWNERS_WRITE = r"""
import os, sqlite3, sys, time
how, path, ready = sys.argv[1:4]
db = sqlite3.connect(path, isolation_level=None)
db.execute("PRAGMA cache_size = 1")
db.execute("BEGIN EXCLUSIVE")
for table, in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'").fetchall():
    db.execute(f'DELETE FROM "{table}"')
open(ready, "w").close()
if how == "left half written":
    os._exit(0)
time.sleep(600)
"""


def owners_write(d, folder, how):
    """The owner's program writing the source (it stays for the import), or ended half way."""
    for reached in (d.temp, os.path.dirname(folder)):
        os.chmod(reached, 0o755)
    ready = os.path.join(folder, "written")  # in their folder: theirs to write
    writer = d.start_system(["setpriv", f"--reuid={OTHER_USER}", f"--regid={OTHER_USER}", "--clear-groups",
                             sys.executable, "-c", OWNERS_WRITE, how, os.path.join(folder, "tlg.dat"), ready])
    wait_for(lambda: os.path.exists(ready), "the owner's write", 60)
    assert os.path.exists(os.path.join(folder, "tlg.dat-journal")), os.listdir(folder)
    return writer


CHOICES = {1: "I have used the Trial version and want to import this data.",
           3: "I own a previous version of Trimlog Vexa and want to import this data."}


def import_by(d, app, choice, version, mode, owner=None):
    """File > Other Tools > Import..., the choice picked, the folder typed, OK and Yes; with owner,
    the owner's program writing the source meanwhile (given back), or having left it half written."""
    folder = import_source(d, f"choice{choice}-{version}-{mode:o}{'-' + owner.replace(' ', '-') if owner else ''}",
                           version, mode)
    writer = owners_write(d, folder, owner) if owner else None
    app.menu("File", "Other Tools", "Import From Trial/Previous Version...")
    window = app.window("Import Data")
    d.click(app.find("radio button", CHOICES[choice], within=window))
    box = app.find("text", None, within=window)
    d.click(box)
    d.key("ctrl+a")
    d.type_text(folder)
    app.wait_text(box, folder)
    d.click(app.find("push button", "OK", within=window))
    press_return_in(d, "Continue with Import?")
    return writer


def restore_of_theirs(d, app, version, mode):
    folder = os.path.join(d.data_dir, "Backup")
    os.makedirs(folder, exist_ok=True)
    archive = os.path.join(folder, "tlgbak.zip")
    if os.path.exists(archive):
        os.remove(archive)
    with zipfile.ZipFile(archive, "w") as made:
        made.write(two_profiles_of(d.temp, version), "tlg.dat")
    theirs(archive, mode)
    restore_now(d)


IN_USE = "could not be read: another program is changing it, or left a change in it unfinished"

# (door, version, the source's mode, the owner's program on it, what the door's last box says)
CASES = [
    ("import, choice 1", "2.6", 0o644, None, "Import Complete."),
    ("import, choice 1", "2.6", 0o444, None, "Import Complete."),
    ("import, choice 3", "2.5", 0o444, None, "Import Complete."),
    ("restore", "2.6", 0o444, None, "Restore Complete"),
    ("import, choice 1", "2.6", 0o644, "writing", "Import Not Completed"),
    ("import, choice 1", "2.6", 0o644, "left half written", "Import Not Completed"),
]


def data_file_state(d):
    info = os.stat(os.path.join(d.data_dir, "tlg.dat"))
    return info.st_uid, oct(stat.S_IMODE(info.st_mode))


def others_readable_import_table(busy, plain_user=False):
    with Desktop() as d:
        if busy:
            d.busy_cores()
        if plain_user:
            d.plain_user_rights()
        app = start_on_two_profiles(d)
        main = wait_for_main_window(d, app.running)
        failures = []
        for door, version, mode, owner, expected in CASES:
            began = time.monotonic()
            log = os.path.join(d.data_dir, "import_log.txt")
            if os.path.exists(log):
                os.remove(log)
            writer = None
            if door == "restore":
                restore_of_theirs(d, app, version, mode)
            else:
                writer = import_by(d, app, 1 if door.endswith("1") else 3, version, mode, owner)
            told = wait_for(lambda: next((t for t in OUTCOMES if d.window_ids(t)), None), f"{door}'s last box", 120)
            logged = os.path.exists(log) if door != "restore" else True
            # a refused source: the box says it is in use, the import window stays, nothing restarts
            refused = owner is not None
            said = IN_USE in " ".join(label.name for label in app.find_all("label", within=app.window(told)))
            d.xdotool("windowactivate", "--sync", str(d.wait_window(told)), "key", "--clearmodifiers", "Return")
            if writer is not None:
                writer.kill()
            if refused:
                d.click(app.find("push button", "Cancel", within=app.window("Import Data")))
                d.wait_window_gone("Import Data")
            else:
                main = wait_for_main_window(d, app.running, replacing=[main])
                answer_upgrade_notices(d)
            state = data_file_state(d)
            seen = (told, logged, said, state)
            wanted = (expected, not refused, refused, (os.geteuid(), oct(0o600)))
            print(f"import_theirs: {door}, {version} file of mode {mode:o}{', ' + owner if owner else ''}: {seen} "
                  f"({time.monotonic() - began:.1f} s)", flush=True)
            if seen != wanted:
                failures.append(f"{door}, {version}, {mode:o}, {owner}: {seen}, wanted {wanted}")
        assert not failures, "\n".join(failures)


def journey_import_theirs():
    others_readable_import_table(busy=False)


def journey_import_theirs_busy():
    """The same with every core busy."""
    others_readable_import_table(busy=True)


def journey_import_theirs_plain_user():
    """Read through the permissions the other user gave, not over them as root reads."""
    others_readable_import_table(busy=True, plain_user=True)
