"""One data file, one program, whatever the environment and however its folder is named: a second copy
started on the data folder by every spelling of its path ends, and the running copy comes to the front,
with another temporary folder, none, one too long for a socket, after a cleaner removed the lock files
of the temporary folder, and while the running copy is stopped; one that cannot reach it says so in a
box; copies started at the same instant leave one running; a killed copy's lock frees itself. The
running copy's work files stay while a second copy comes and goes. Another user of the computer can
neither keep the program from starting nor hear its call to the front."""

import glob
import os
import signal
import subprocess
import sys

from desktop import wait_for, Desktop, DesktopError
from journeys_first_start import MAIN_TITLE
from journeys_typed import start_on_profile
from journeys_window_places import wm_state

ALREADY_RUNNING = "Trimlog Vexa Is Already Running"
# A user of the computer who is not the one running the program (a number without an account).
OTHER_USER = 4242
# Work files of the running copy that a second copy must leave alone.
WORK_FILES = ("tlg.cmp", "tlg.cmp-journal", "trimlog.ini.pending", "trimlog.ini.pending.lock")


def spellings(d):
    """The data folder's home by its own path, through a link to it, through a folder holding a link to
    the data folder, and with "/./" in it."""
    linked_home = os.path.join(d.temp, "linked-data-home")
    linked_folder = os.path.join(d.temp, "linked-folder-home")
    if not os.path.exists(linked_home):
        os.symlink(d.data_home, linked_home)
        os.mkdir(linked_folder)
        os.symlink(d.data_dir, os.path.join(linked_folder, "trimlog"))
    return [d.data_home, linked_home, linked_folder, d.data_home + "/./"]


def start_with(d, home, **variables):
    """trimlog on the data folder under home, with environment variables changed (None removes one)."""
    saved = dict(d.env)
    d.env["XDG_DATA_HOME"] = home
    for name, value in variables.items():
        if value is None:
            d.env.pop(name, None)
        else:
            d.env[name] = value
    try:
        return d.start("trimlog")
    finally:
        d.env.clear()
        d.env.update(saved)


def minimise(d):
    d.xdotool("windowminimize", "--sync", str(d.wait_window_any_state(MAIN_TITLE)))
    wait_for(lambda: "_NET_WM_STATE_HIDDEN" in wm_state(d, MAIN_TITLE), "the window minimised", 30)


def came_to_front(d, what):
    wait_for(lambda: "_NET_WM_STATE_HIDDEN" not in wm_state(d, MAIN_TITLE),
             f"the running copy to come to the front ({what})", 60)


def only_copy(d, first, what):
    assert first.running(), f"the running copy ended ({what})"
    live = d.live_pids("trimlog")
    assert live == [first.pid], f"{len(live)} copies run ({what})"


def leave_work_files(d):
    for name in WORK_FILES:
        with open(os.path.join(d.data_dir, name), "w") as f:
            f.write("the running copy's work\n")


def work_files_kept(d, what):
    gone = [name for name in WORK_FILES if not os.path.exists(os.path.join(d.data_dir, name))]
    assert not gone, f"a second copy removed the running copy's {gone} ({what})"


def remove_lock_files(temporary):
    """What a cleaner of the temporary folder removes: every lock file in it."""
    for path in glob.glob(os.path.join(temporary, "*.lock")):
        os.remove(path)


def refused(d, first, home, what, **variables):
    """A second copy on home ends and the running copy comes to the front."""
    minimise(d)
    second = start_with(d, home, **variables)
    second.wait_exit(timeout=90)
    came_to_front(d, what)
    only_copy(d, first, what)


def journey_one_copy_table():
    with Desktop() as d:
        # the running copy's temporary folder is too long for a socket's path: it must still be reached
        long_temporary = os.path.join(d.temp, "t" * 110)
        other_temporary = os.path.join(d.temp, "other-tmp")
        other_runtime = os.path.join(d.temp, "other-run")
        for folder in (long_temporary, other_temporary, other_runtime):
            os.makedirs(folder, mode=0o700)
        d.env["TMPDIR"] = long_temporary
        first = start_on_profile(d)
        before = first.query("SELECT count(*) FROM weight_loss")
        leave_work_files(d)
        rows = [
            ("the same TMPDIR, too long for a socket's path", {}),
            ("another TMPDIR", {"TMPDIR": other_temporary}),
            ("no TMPDIR", {"TMPDIR": None}),
            ("the temporary folder's lock files removed", {}),
        ]
        for name, variables in rows:
            for home in spellings(d):
                what = f"{name}, by {home}"
                if name == "the temporary folder's lock files removed":
                    remove_lock_files(long_temporary)
                refused(d, first, home, what, **variables)
                work_files_kept(d, what)

        # stopped, the running copy still holds the data folder; it comes to the front once it goes on
        for home in spellings(d):
            what = f"the running copy stopped, by {home}"
            minimise(d)
            os.kill(first.pid, signal.SIGSTOP)
            try:
                second = start_with(d, home)
                second.wait_exit(timeout=90)
                only_copy(d, first, what)
            finally:
                os.kill(first.pid, signal.SIGCONT)
            came_to_front(d, what)
        work_files_kept(d, "the running copy stopped")

        # a copy that cannot reach the running one (its private folder is elsewhere) says so and ends
        for home in spellings(d):
            what = f"no way to reach the running copy, by {home}"
            second = start_with(d, home, XDG_RUNTIME_DIR=other_runtime)
            box = second.window(ALREADY_RUNNING, timeout=90)
            second.find("label", lambda text: "Another copy of Trimlog Vexa is already using this data folder" in text,
                        within=box)
            d.click(second.find("push button", "OK", within=box))
            second.wait_exit(timeout=60)
            only_copy(d, first, what)
        work_files_kept(d, "no way to reach the running copy")
        assert first.query("SELECT count(*) FROM weight_loss") == before

        # killed, its lock goes with it: the next copy runs, and removes what the killed one left
        os.kill(first.pid, signal.SIGKILL)
        first.wait_exit(timeout=30)
        first = start_with(d, spellings(d)[2])
        first.window(MAIN_TITLE, timeout=90)
        left = [name for name in WORK_FILES if os.path.exists(os.path.join(d.data_dir, name))]
        assert not left, f"the killed copy's work files stayed: {left}"

        # copies started at the same instant, two by each spelling: one runs
        minimise(d)
        os.kill(first.pid, signal.SIGTERM)
        first.wait_exit(timeout=60)
        copies = [start_with(d, home) for home in spellings(d) * 2]
        wait_for(lambda: sum(copy.running() for copy in copies) == 1, "all but one copy to end", 120)
        survivor = next(copy for copy in copies if copy.running())
        survivor.window(MAIN_TITLE, timeout=90)
        assert d.live_pids("trimlog") == [survivor.pid]
        # the log holds only the refusals told in a box
        lines = survivor.error_log().splitlines()
        assert len(lines) == len(spellings(d)) and all("did not answer" in line for line in lines), lines


class OtherUsersNames:
    """Another user takes every name of the data folder they can reach in a shared temporary folder: the
    lock and the socket named after the folder as the program named them there, and a folder of the
    program's name for the user's copies to meet in, with a socket in it; what reaches their sockets is
    kept in a file of theirs."""

    SCRIPT = r"""
import os, select, socket, sys
shared, name, uid, heard = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
os.mkdir(os.path.join(shared, name + ".lock"))
meeting = os.path.join(shared, "trimlog-" + uid)
os.mkdir(meeting, 0o700)
listeners = []
for path in (os.path.join(shared, name), os.path.join(meeting, name), os.path.join(meeting, name[len("trimlog-"):])):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.bind(path)
    os.chmod(path, 0o777)
    s.listen(8)
    listeners.append(s)
open(os.path.join(shared, "ready"), "w").close()
while True:
    for s in select.select(listeners, [], [])[0]:
        caller, _ = s.accept()
        with open(heard, "ab") as f:
            f.write(caller.recv(256))
        caller.close()
"""

    def __init__(self, d, shared):
        import hashlib
        info = os.stat(d.data_dir)
        digest = hashlib.sha256(f"inode:{info.st_dev}:{info.st_ino}".encode()).hexdigest()[:24]
        self.heard = os.path.join(shared, "heard")
        self.process = d.start_system(["setpriv", f"--reuid={OTHER_USER}", f"--regid={OTHER_USER}", "--clear-groups",
                                       sys.executable, "-c", self.SCRIPT, shared, "trimlog-" + digest,
                                       str(os.geteuid()), self.heard])

    def wait_ready(self, shared):
        wait_for(lambda: os.path.exists(os.path.join(shared, "ready")) or self.process.poll() is not None,
                 "the other user's names", 30)
        assert self.process.poll() is None, "the other user's program ended"

    def what_was_heard(self):
        return open(self.heard, "rb").read() if os.path.exists(self.heard) else b""


def journey_one_copy_other_user():
    if os.geteuid() != 0:
        print("skipped: another user's names are made by a program of another user, which only root can start")
        return
    with Desktop() as d, d.shared_folder() as shared:
        d.prepare_data_file("tlg2x.dat")
        others = OtherUsersNames(d, shared)
        others.wait_ready(shared)
        d.env["TMPDIR"] = shared
        first = start_on_profile(d)
        for home in spellings(d):
            refused(d, first, home, f"the other user's names, by {home}")
        # with no private folder of the user's, the copies meet in the temporary folder, whose
        # meeting folder the other user holds: a second copy cannot reach the first and says so
        for home in spellings(d):
            second = start_with(d, home, XDG_RUNTIME_DIR=None)
            second.answer(ALREADY_RUNNING, "OK")
            second.wait_exit(timeout=60)
            only_copy(d, first, f"no XDG_RUNTIME_DIR, by {home}")
        assert others.what_was_heard() == b"", others.what_was_heard()
