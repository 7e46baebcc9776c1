"""The desktop tier's harness: the real programs on a display and a bus of their own.

    with Desktop() as d:
        app = d.start_trimlog()
        main = app.window("Trimlog Vexa 2.7")
        d.click(app.find("push button", "OK"))

Everything reaches the programs through the X server (xdotool); what a window shows is read over
AT-SPI. Every process started, the programs' own children included, ends when the block ends.
"""

import configparser
import contextlib
import ctypes
import os
import select
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time
import uuid

import xserver

BUILD_DIR = os.environ.get("TRIMLOG_BUILD_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build"))
BIN_DIR = os.path.join(BUILD_DIR, "bin")
SHIPPED_DIR = os.path.join(BUILD_DIR, "share", "trimlog")
FIXTURES_DIR = os.path.join(BUILD_DIR, "fixtures")
START_TIMEOUT = xserver.START_TIMEOUT
WM_ATTEMPTS = 3
WAIT_TIMEOUT = 15.0
# How long the programs may take to handle the input sent so far before the journey goes on anyway
# (the next wait then decides); a loaded machine's start-up can hold the program that long.
SYNC_TIMEOUT = 60.0
# The cores a busy case is held to, each kept busy: as many as the smallest machine the tests run on.
BUSY_CORES = 2
# How far a busy case, its load included, stands back for the machine's other work: among its own
# programs every core is busy, while the tests run beside it keep their pace (the load takes only
# what they leave) and it meets a machine that is busier still.
BUSY_NICE = 5
MARKER = "TRIMLOG_DESKTOP_RUN"
# Qt's double-click time (400 ms) with room to spare, and the distance within which two clicks count
DOUBLE_CLICK_TIME = 0.5
DOUBLE_CLICK_DISTANCE = 8
# The buttons X sends for the wheel's turns (up, down, left, right)
WHEEL_BUTTONS = (4, 5, 6, 7)
SYNC_VARIABLE = "TRIMLOG_INPUT_SYNC"
SYNC_PROPERTY = "_TRIMLOG_SYNC"


# Set once a desktop of this process has started: its accessibility bus is the only one the process reaches.
_bus_reached = False



def _hold_to_cores(pid, cores):
    """Every thread of the process runs only on the cores from now on, behind the machine's other work
    (_stand_back); what it starts inherits that."""
    try:
        threads = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return
    for thread in threads:
        try:
            os.sched_setaffinity(int(thread), cores)
            os.setpriority(os.PRIO_PROCESS, int(thread), max(BUSY_NICE, os.getpriority(os.PRIO_PROCESS, int(thread))))
        except OSError:
            pass  # ended meanwhile
    _stand_back(pid)


def _stand_back(pid):
    """A kernel that shares the processor out by session first (autogroup) weighs a process that
    leads a session of its own (every program the harness starts does) by its session's nice value,
    not its own: that one is set too. A process in a session of another (the harness in the test
    run's) is weighed by its own."""
    try:
        if os.getsid(pid) == pid:
            with open(f"/proc/{pid}/autogroup", "w") as f:
                f.write(str(BUSY_NICE))
    except OSError:
        pass  # gone, or a kernel without it


# Keeps one core busy. A core is kept busy by one such program at a time, whichever busy run's it is:
# the spinner of a second run on the core waits on the core's lock and takes over once the first
# one's run ends, so two busy runs on one core meet the same load as one. It spins only while the
# core's other work leaves room: when that work kept the spinner waiting for most of a stretch, the
# core is busy without it, and it rests until the core is seen idle again. The programs of its own
# run weigh as much as it does, so one of them working alone does not make it rest.
SPIN = """import fcntl, os, sys, time
core = int(sys.argv[1])
os.sched_setaffinity(0, {core})
fcntl.flock(os.open(f"/tmp/trimlog-busy-core-{core}.lock", os.O_RDONLY | os.O_CREAT, 0o666), fcntl.LOCK_EX)
TICK = 1 / os.sysconf("SC_CLK_TCK")


def idle():
    with open("/proc/stat") as f:
        fields = next(line for line in f if line.startswith(f"cpu{core} ")).split()
    return (int(fields[4]) + int(fields[5])) * TICK


def waited():
    try:
        with open("/proc/self/schedstat") as f:
            return int(f.read().split()[1]) / 1e9
    except OSError:  # a kernel that does not tell: spin all along
        return 0.0


while True:
    began, waited_before = time.monotonic(), waited()
    while time.monotonic() - began < 0.2:
        pass
    if waited() - waited_before < 0.7 * (time.monotonic() - began):
        continue
    while True:
        idle_before = idle()
        time.sleep(0.05)
        if idle() - idle_before >= 0.01:
            break
"""


def _busy_core_group():
    """The cores a busy run is held to: the group CTest gave the journey (scripts/busy-cores), else
    the first BUSY_CORES this process may use."""
    given = os.environ.get("CTEST_RESOURCE_GROUP_0_BUSY_CORES", "")
    group = dict(part.split(":", 1) for part in given.split(",") if ":" in part).get("id")
    if group:
        return {int(core) for core in group.split("_")[1:]}
    return set(sorted(os.sched_getaffinity(0))[:BUSY_CORES])


def _processor_seconds(pid):
    """The processor time the process and the children it has waited for have taken so far (user and
    system), 0 once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return 0.0
    return sum(int(field) for field in fields[11:15]) / os.sysconf("SC_CLK_TCK")


class DesktopError(AssertionError):
    """The journey failed: what was waited for never came, or the desktop could not start."""


# The most of a wait's time its looks may take: a look that walks a window over the bus costs the
# program and both buses as much as the harness, and takes longer the busier the machine is, so on
# a loaded machine the looks come less often instead of taking the processor from what they wait for.
LOOK_SHARE = 0.25
LONGEST_PAUSE = 2.0


def wait_for(condition, what, timeout=WAIT_TIMEOUT, interval=0.02, longest_interval=0.4):
    """Calls condition until it gives something true and returns that; fails naming what after timeout.
    The pause between calls grows from interval to longest_interval, and is at least three times as
    long as the last look took (up to LONGEST_PAUSE): most conditions hold at once, since the input
    before them has been handled, and a long wait costs the machine little. The last look comes at
    the deadline."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        began = time.monotonic()
        try:
            result = condition()
            if result:
                return result
        except Exception as error:  # the window may be rebuilding while it is read
            last_error = error
        now = time.monotonic()
        if now > deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise DesktopError(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        pause = max(interval, min((now - began) * (1 - LOOK_SHARE) / LOOK_SHARE, LONGEST_PAUSE))
        time.sleep(min(pause, deadline - now))
        interval = min(interval * 2, max(longest_interval, interval))


def run_apart(function, *args):
    """Runs function(*args) in a process of its own and fails when it fails. Each desktop has its own
    accessibility bus, and a process reaches only the first it meets, so a journey that needs more
    than one desktop (another screen size) runs each in a process of its own."""
    import multiprocessing
    if _bus_reached:
        raise DesktopError("run_apart must come before any desktop of the journey's own process")

    def child():
        _end_with_parent()
        function(*args)
    process = multiprocessing.get_context("fork").Process(target=child)
    process.start()
    process.join()
    if process.exitcode != 0:
        raise DesktopError(f"{function.__name__}{args} failed (exit code {process.exitcode})")


def _run(args, env, timeout=10.0):
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=timeout)


def _end_with_parent():
    """Runs in each child before it starts: it is sent SIGTERM when the journey's process dies, even
    by SIGKILL (ctest's timeout), so nothing outlives a journey."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def _exit_on_signal(signum, frame):
    raise SystemExit(f"ended by signal {signum}")


def process_state(pid):
    """The process's state letter (Z: a zombie), None when it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except OSError:
        return None


class Desktop:
    """One Xvfb with openbox, one D-Bus session with the accessibility bus, and a temporary home."""

    def __init__(self, screen=xserver.SCREEN):
        """screen: the display's size and depth, as Xvfb takes it ("1280x1024x24")."""
        self.screen = screen
        self.run_id = uuid.uuid4().hex
        self.temp = tempfile.mkdtemp(prefix="trimlog-desktop-")
        self.data_home = os.path.join(self.temp, "data")
        self.data_dir = os.path.join(self.data_home, "trimlog")
        self._processes = []
        self._spawned = 0
        self._infrastructure = []  # the display, window manager and buses, ended last
        self._load = []  # the programs that keep the cores busy (busy_cores)
        self._busy = False  # whether busy_cores has held the run to its cores
        self._plain_rights = False  # whether programs of the build start without root's override
        self._stood_back = set()  # the processes of a busy run seen to stand back
        self.env = None
        self.display = None
        self._sync_socket = None
        self._listening = set()  # programs that answer the input sync
        self._sync_token = 0
        self._last_click = (0.0, None)  # when and where the last click was
        self.x = None  # the journey's own connection to the X server

    # ---- set-up and clean-up ----

    def __enter__(self):
        # a terminated journey still leaves the with block, which ends what it started
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, _exit_on_signal)
        try:
            self._start()
        except BaseException:
            self._print_program_logs()
            self.close()
            raise
        return self

    @contextlib.contextmanager
    def shared_folder(self):
        """A folder every user may make entries in and each removes only their own, like /tmp."""
        path = os.path.join("/tmp", f"trimlog-shared-{self.run_id}")
        os.mkdir(path)
        os.chmod(path, 0o1777)
        try:
            yield path
        finally:
            shutil.rmtree(path, ignore_errors=True)

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None and self.display:
            self._leave_picture()
        if exc_type is not None:
            self._print_program_logs()
        self.close()
        return False

    def _start(self):
        home = os.path.join(self.temp, "home")
        runtime = os.path.join(self.temp, "run")
        for folder in (home, runtime):
            os.makedirs(folder, mode=0o700)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "QT_", "DBUS_", "AT_SPI"))}
        env.update({
            "HOME": home, "XDG_RUNTIME_DIR": runtime, "XDG_DATA_HOME": self.data_home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"), "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "LANG": "en_US.UTF-8", "LANGUAGE": "en_US", "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1", "NO_AT_BRIDGE": "0",
            # a print server that is never there: no printer, whatever the machine has, so prints offer a PDF
            "CUPS_SERVER": os.path.join(runtime, "no-print-server"),
            MARKER: self.run_id,
            SYNC_VARIABLE: self._open_sync_socket(),
        })
        env.pop("DISPLAY", None)
        self.env = env
        self.display = self._start_display()
        from xclient import XClient
        self.x = XClient(self.display)
        env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        # asks who owns the name rather than calling it, which would have the bus start a second launcher
        wait_for(lambda: "boolean true" in _run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                                 "string:org.a11y.Bus"], env).stdout,
                 "the accessibility bus", START_TIMEOUT)
        # pyatspi finds the bus through these when it is first used
        global _bus_reached
        _bus_reached = True
        os.environ["DISPLAY"] = self.display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"]

    def _start_display(self):
        """An X server with openbox on it. Should openbox end as it starts, both are ended and the pair
        started again, a few times."""
        for _ in range(WM_ATTEMPTS):
            try:
                server, display = xserver.start_xvfb(self._spawn, self._discard, self.env, self.screen)
            except RuntimeError as error:
                raise DesktopError(str(error)) from error
            self.env["DISPLAY"] = display
            manager = self._spawn(["openbox", "--sm-disable"])
            wait_for(lambda: manager.poll() is not None or "window id" in _run(
                         ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], self.env).stdout,
                     "the window manager", START_TIMEOUT)
            if manager.poll() is None:
                return display
            self._discard(manager)
            self._discard(server)
        raise DesktopError(f"the window manager did not start in {WM_ATTEMPTS} tries")

    def _discard(self, process):
        """Ends a process of the desktop that failed to start; its log stays for the failure report."""
        self._end([process.pid])
        process.wait(1)
        self._processes.remove(process)
        self._infrastructure.remove(process)

    def _start_session_bus(self):
        read_end, write_end = os.pipe()
        try:
            self._spawn(["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
                        pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            return self._read_line(read_end, "the session bus's address")
        finally:
            if write_end is not None:
                os.close(write_end)
            os.close(read_end)

    @staticmethod
    def _read_line(fd, what):
        text = b""
        deadline = time.monotonic() + START_TIMEOUT
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise DesktopError(f"timed out waiting for {what}")
            chunk = os.read(fd, 256)
            if not chunk:
                raise DesktopError(f"{what}: the program ended without giving it")
            text += chunk
        return text.decode().strip()

    def _spawn(self, args, infrastructure=True, **kwargs):
        # each process's output goes to a file of its own, shown when the journey fails
        log = open(os.path.join(self.temp, f"{self._spawned}-{os.path.basename(args[0])}.log"), "wb")
        self._spawned += 1
        with log:
            process = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                       start_new_session=True, preexec_fn=self._child_set_up, **kwargs)
        self._processes.append(process)
        if infrastructure:
            self._infrastructure.append(process)
        return process

    def _child_set_up(self):
        """Runs in each child before it starts, in its new session: it ends with the journey, and once
        the cores are busy it stands back as every process of the run does."""
        _end_with_parent()
        if self._busy:
            _stand_back(os.getpid())

    def _window_manager(self):
        return next((p for p in self._infrastructure if os.path.basename(p.args[0]) == "openbox"), None)

    def _window_manager_handled(self, timeout):
        """Returns once the window manager, while it runs, has handled every event that reached it."""
        manager = self._window_manager()
        if manager is not None and manager.poll() is None:
            self.x.window_manager_sync(timeout)

    def window_manager_pid(self):
        """The window manager's process."""
        return self._window_manager().pid

    def marked_pids(self, program=None):
        """Every process of this run still there (zombies included): ours carry the run's marker.
        With program, only the live ones of that program, whose name is looked at first: it costs a
        call where a process's environment costs three, and most processes are not ours."""
        needle = f"{MARKER}={self.run_id}".encode()
        pids = []
        for name in os.listdir("/proc"):
            if not name.isdigit() or int(name) == os.getpid():
                continue
            try:
                if program is not None and os.path.basename(os.readlink(f"/proc/{name}/exe")) != program:
                    continue
                with open(f"/proc/{name}/environ", "rb") as f:
                    if needle in f.read().split(b"\0"):
                        pids.append(int(name))
            except OSError:
                pass
        if self._busy:
            # a program's detached child (the selector, a lesson) leads a session of its own
            for pid in set(pids) - self._stood_back:
                _stand_back(pid)
            self._stood_back.update(pids)
        return pids

    def live_pids(self, program=None):
        """The live processes of this run, optionally only those of one program (zombies do not count)."""
        return [pid for pid in self.marked_pids(program) if process_state(pid) not in (None, "Z")]

    def close(self):
        """Ends every process of the run: the programs first, so that they do not see their display
        or bus go, then the desktop's own, then whatever is left."""
        infrastructure = {p.pid for p in self._infrastructure}
        self._print_processor_times()
        try:
            self._end([pid for pid in self.live_pids() if pid not in infrastructure])
        finally:
            self._end([p.pid for p in reversed(self._infrastructure)])
            self._end(self.live_pids())
        for process in self._processes:
            try:
                process.wait(1)
            except subprocess.TimeoutExpired:
                pass
        self._processes.clear()
        self._infrastructure.clear()
        self._load.clear()
        if self._sync_socket is not None:
            self._sync_socket.close()
            self._sync_socket = None
        if self.x is not None:
            try:
                self.x.close()
            except Exception:  # the server went first
                pass
            self.x = None
        if os.environ.get("TRIMLOG_DESKTOP_KEEP"):
            print(f"kept {self.temp}")
        else:
            shutil.rmtree(self.temp, ignore_errors=True)

    def _print_processor_times(self):
        """The processor time each program of the run still there has taken, the harness's own and
        that of the load (busy_cores), for scripts/test-times."""
        load = {p.pid for p in self._load}
        by_program = {"harness": sum(os.times()[:2])}
        for pid in self.marked_pids():
            try:
                with open(f"/proc/{pid}/comm") as f:
                    name = "load" if pid in load else f.read().strip()
            except OSError:
                continue
            by_program[name] = by_program.get(name, 0.0) + _processor_seconds(pid)
        print("processor time by program: " + ", ".join(
            f"{name} {seconds:.1f} s" for name, seconds in sorted(by_program.items(), key=lambda kv: -kv[1])),
            flush=True)

    def end_programs(self, *programs):
        """Ends the live processes of these programs, as the end of the run would."""
        self._end([pid for program in programs for pid in self.live_pids(program)])

    def _print_program_logs(self):
        for name in sorted(os.listdir(self.temp)):
            if name.endswith(".log") and os.path.getsize(os.path.join(self.temp, name)):
                with open(os.path.join(self.temp, name), errors="replace") as f:
                    print(f"---- {name}\n{f.read()[-3000:]}")

    @staticmethod
    def _end(pids, grace=5.0):
        for pid in pids:
            try:
                os.kill(pid, signal.SIGTERM)
            except OSError:
                pass
        deadline = time.monotonic() + grace
        while time.monotonic() < deadline and any(process_state(pid) not in (None, "Z") for pid in pids):
            time.sleep(0.05)
        for pid in pids:
            if process_state(pid) not in (None, "Z"):
                try:
                    os.kill(pid, signal.SIGKILL)
                except OSError:
                    pass

    # ---- the data folder ----

    def make_data_folder(self):
        """The data folder as the program makes it: closed to other users."""
        os.makedirs(self.data_home, exist_ok=True)
        if not os.path.isdir(self.data_dir):
            os.mkdir(self.data_dir, 0o700)

    def prepare_data_file(self, source="tlg2x.dat", sql=()):
        """Puts a data file in place before the program starts: a shipped file or a fixture by name (or
        a path), then each SQL statement of sql run on it."""
        path = source
        if not os.path.isabs(path):
            shipped = os.path.join(SHIPPED_DIR, source)
            path = shipped if os.path.exists(shipped) else os.path.join(FIXTURES_DIR, source)
        self.make_data_folder()
        target = os.path.join(self.data_dir, "tlg.dat")
        shutil.copyfile(path, target)
        os.chmod(target, 0o600)  # as the program makes it: the user's alone
        if sql:
            with sqlite3.connect(target) as db:
                for statement in ([sql] if isinstance(sql, str) else sql):
                    db.execute(statement)
        return target

    def write_ini(self, values):
        """Writes trimlog.ini before the start: {"Group": {"Name": "value"}}."""
        self.make_data_folder()
        ini = configparser.ConfigParser(interpolation=None)
        ini.optionxform = str
        ini.read_dict(values)
        path = os.path.join(self.data_dir, "trimlog.ini")
        with open(path, "w") as f:
            ini.write(f, space_around_delimiters=False)
        os.chmod(path, 0o600)

    # ---- programs ----

    def start(self, program, args=()):
        """Starts a program of the build (trimlog, lessonpick, lesson1..lesson5)."""
        from app import App
        command = [os.path.join(BIN_DIR, program), *args]
        if self._plain_rights:
            caps = "-dac_override,-dac_read_search"
            command = ["setpriv", f"--inh-caps={caps}", f"--bounding-set={caps}", *command]
        process = self._spawn(command, infrastructure=False)
        return App(self, process, program)

    def plain_user_rights(self):
        """Programs of the build started from now on go by file permissions, as any user but root
        does (tests run as root): they lose root's power to pass over them, and so do the programs
        they start, while they stay the user the accessibility bus knows."""
        self._plain_rights = True

    def start_system(self, args):
        """Starts a program of the system (another program the user has open); it ends with the run."""
        return self._spawn(list(args), infrastructure=False)

    def busy_cores(self):
        """Holds every program of the run, the harness included, to its cores from now on and keeps
        each of them busy until the run ends: they meet a machine whose every core is busy, while a
        parallel test run keeps the machine's other cores."""
        cores = _busy_core_group()
        self._busy = True
        for pid in [os.getpid(), *self.marked_pids()]:
            _hold_to_cores(pid, cores)
        self._load += [self._spawn([sys.executable, "-c", SPIN, str(core)], infrastructure=False)
                       for core in sorted(cores)]

    def attach(self, program, timeout=WAIT_TIMEOUT):
        """The one live process of a program that another program of the run started (the selector
        starts lessons), once it runs."""
        from app import App
        pids = wait_for(lambda: self.live_pids(program), f"{program} to run", timeout)
        if len(pids) != 1:
            raise DesktopError(f"{len(pids)} processes of {program} run")
        return App(self, None, program, pids[0])

    def start_trimlog(self, data_file=None, sql=(), args=()):
        """Starts trimlog; with data_file, on a copy of that file (see prepare_data_file)."""
        if data_file is not None:
            self.prepare_data_file(data_file, sql)
        return self.start("trimlog", args)

    # ---- the X server: keys, text, pointer, windows ----

    def xdotool(self, *args, timeout=10.0):
        result = _run(["xdotool", *args], self.env, timeout)
        if result.returncode != 0:
            raise DesktopError(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout

    def search_windows(self, *args):
        """The window ids xdotool's search finds, none when it finds none. A window that goes while
        the search walks the tree (the splash screen, a tool tip) ends xdotool with an X error, which
        is no answer: the search is made again."""
        for _ in range(20):
            result = _run(["xdotool", "search", *args], self.env)
            if result.returncode == 0:
                return result.stdout.split()
            if "X Error" not in result.stderr:
                return []
        raise DesktopError(f"xdotool search {' '.join(args)}: {result.stderr.strip()}")

    def key(self, *keys):
        """Presses keys in turn, in xdotool's names: "Tab", "Return", "alt+f", "ctrl+s"."""
        from xclient import NoKey
        self._focus_given()
        for key in keys:
            try:
                self.x.key(key)
            except NoKey:
                self.xdotool("key", key)
        self.sync()

    def type_text(self, text):
        """Types text; a character no key of the keyboard map types is typed on a spare key mapped to
        it for the moment."""
        from xclient import NoKey
        self._focus_given()
        try:
            self.x.type_text(text)
        except NoKey:
            for c in text:
                try:
                    self.x.type_text(c)
                except NoKey:
                    self._type_on_spare_key(c)
        self.sync()

    def _type_on_spare_key(self, c):
        """The key is pressed only once every program has taken in the changed map: a key that came
        before the change was read by the old map, and its character was lost on a busy machine."""
        from xclient import X, char_keysym
        keycode = self.x.spare_keycode()
        self.x.map_key(keycode, char_keysym(c))
        try:
            self.sync()
            self.x.type_char_on(keycode)
            self.sync()
        finally:
            self.x.map_key(keycode, X.NoSymbol)

    def _focus_given(self, timeout=10.0):
        """A key goes to the window that has the focus when the server reads it. A window a program
        has just shown gets it once the window manager has handled the window's map request, which
        may still wait in its queue: a key sent meanwhile went to the window the new one covers (a
        box's owner, which drops it). So the window manager handles what reached it first. Once a
        window closes, it gives the focus to another a moment later; a key pressed meanwhile reaches
        no window. Waits for a window to be active (not failing when none becomes so: a key may be
        meant for no window)."""
        self._window_manager_handled(timeout)
        pause, deadline = 0.02, time.monotonic() + timeout
        while not self.x.focus_is_given() and time.monotonic() < deadline:
            time.sleep(pause)
            pause = min(pause * 2, 0.4)

    def click(self, target, button=1):
        """Clicks the middle of an accessible object, or a point (x, y) on the screen."""
        x, y = target if isinstance(target, tuple) else center_of(target)
        self._clear_of_splash(x, y)
        wheel = button in WHEEL_BUTTONS
        if not wheel:  # a turn of the wheel is never part of a double click
            self._apart_from_last_click(x, y)
        self.x.click(x, y, button)
        if not wheel:
            self._last_click = (time.monotonic(), (x, y))
        self.sync()

    def double_click(self, target):
        x, y = target if isinstance(target, tuple) else center_of(target)
        self._clear_of_splash(x, y)
        self._apart_from_last_click(x, y)
        self.x.click(x, y, 1, times=2)
        self._last_click = (time.monotonic(), (x, y))
        self.sync()

    def _clear_of_splash(self, x, y):
        """The splash stands over the windows for its few seconds, and a click on it closes it instead
        of reaching the window below: a click there waits for it to go, as a user does."""
        wait_for(lambda: not self.x.splash_at(x, y), "the splash screen over the point to close")

    def _apart_from_last_click(self, x, y):
        """Two clicks on one spot within the desktop's double-click time are a double click, however
        fast the program: a click meant as a single one comes that much after the last one there."""
        at, where = self._last_click
        if where is not None and abs(where[0] - x) <= DOUBLE_CLICK_DISTANCE and abs(where[1] - y) <= DOUBLE_CLICK_DISTANCE:
            left = at + DOUBLE_CLICK_TIME - time.monotonic()
            if left > 0:
                time.sleep(left)

    def drag(self, start, end, steps=6):
        """Presses the left button at one point of the screen, moves to the other in steps and lets go."""
        (x0, y0), (x1, y1) = start, end
        self._clear_of_splash(x0, y0)
        self.x.move(x0, y0)
        self.x.button(1, True)
        for i in range(1, steps + 1):
            self.x.move(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        self.x.button(1, False)
        self.sync()

    def window_ids(self, title):
        """The windows of exactly that title that the window manager shows."""
        return self.x.windows_titled(title)

    def wait_window(self, title, timeout=WAIT_TIMEOUT):
        return wait_for(lambda: self.window_ids(title), f'a window titled "{title}"', timeout)[0]

    def wait_framed(self, window, timeout=WAIT_TIMEOUT):
        """Waits until the window manager has told the window its frame and the program has handled
        that: a window placed by its frame moves then, and a click taken from its place before
        would miss."""
        wait_for(lambda: self.x.framed(window), "the window manager to frame the window", timeout)
        self.sync()

    def wait_window_any_state(self, title, timeout=WAIT_TIMEOUT):
        """The X window of that title that the window manager manages (shown or minimised)."""
        return wait_for(lambda: next(iter(self.x.windows_titled(title, shown=False)), None),
                        f'a window titled "{title}"', timeout)

    def wait_window_gone(self, title, timeout=WAIT_TIMEOUT):
        try:
            wait_for(lambda: not self.window_ids(title), f'the window "{title}" to close', timeout)
        except DesktopError as error:
            raise self.failure(error, f"shown: {self.shown_titles()}") from None

    def failure(self, error, *seen):
        """A failed wait told with what the screen showed instead: what the caller saw, and the active
        window."""
        return DesktopError("; ".join([str(error), *seen, f"active window: {self.active_title()!r}"]))

    def activate(self, title):
        """Has the window manager activate the window of that title; returns once it is active."""
        window = self.wait_window(title)
        # never asked while active: the window manager would take the focus away and give it back
        # later, which closes a drop-down list opened meanwhile
        if self.x.active_window() != window:
            self.x.request_activation(window)
            wait_for(lambda: self._activated(window), f'the window "{title}" to be active')
        self.sync()
        return window

    def _activated(self, window):
        """Whether the window is active; when not, once the window manager has handled the request
        and the focus it gave (that comes back to it as an event: two syncs), asks again: a program
        that activates its own new window as it shows can do so just after the request."""
        if self.x.active_window() == window:
            return True
        self.x.window_manager_sync(SYNC_TIMEOUT)
        self.x.window_manager_sync(SYNC_TIMEOUT)
        if self.x.active_window() == window:
            return True
        self.x.request_activation(window)
        return False

    def wait_active(self, title, timeout=WAIT_TIMEOUT):
        """Waits until the window manager has made the window of that title the active one (as it
        does for a window whose dialog closed)."""
        wait_for(lambda: self.active_title() == title, f'the window "{title}" to be active', timeout)
        self.sync()

    def shown_titles(self):
        """The titles of the top-level windows the programs show, as they tell over AT-SPI: a window
        the program has shown is there at once, before the window manager maps it."""
        import pyatspi
        titles = []
        for app in accessible_children(pyatspi.Registry.getDesktop(0)):
            titles += _shown_window_titles(app)
        return titles

    def active_title(self):
        return self.x.title(self.x.active_window()) or ""

    def screenshot(self, path):
        """A picture of the screen (ImageMagick's import); gives what went wrong, or None."""
        if not shutil.which("import"):
            return "ImageMagick's import is not installed (scripts/setup installs it)"
        try:
            result = _run(["import", "-window", "root", path], self.env, timeout=20)
        except subprocess.TimeoutExpired:
            return "import took more than 20 s"
        return None if result.returncode == 0 and os.path.exists(path) else f"import: {result.stderr.strip()}"

    def _leave_picture(self):
        """The screen of a failing journey, to look at afterwards."""
        folder = os.path.join(BUILD_DIR, "Testing", "desktop")
        os.makedirs(folder, exist_ok=True)
        shot = os.path.join(folder, os.environ.get("TRIMLOG_JOURNEY", self.run_id) + ".png")
        trouble = self.screenshot(shot)
        print(f"no picture of the screen: {trouble}" if trouble else f"screen at failure: {shot}")

    # ---- waiting for the programs ----

    def _open_sync_socket(self):
        """The socket on which the programs say they listen and answer each sync (see sync)."""
        path = os.path.join(self.temp, "sync")
        self._sync_socket = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
        self._sync_socket.bind(path)
        return path

    def _sync_message(self, timeout):
        """One message of a program, (pid, word), or None when none comes within timeout."""
        if not select.select([self._sync_socket], [], [], max(timeout, 0))[0]:
            return None
        pid, _, word = self._sync_socket.recv(256).decode(errors="replace").partition(" ")
        return int(pid), word

    def sync(self, timeout=SYNC_TIMEOUT):
        """Returns once every program of the run has handled all the input sent to it so far: the
        root window's _TRIMLOG_SYNC property changes after that input, through the same X server,
        and each program answers the change once it has handled every event before it. A program
        that ends is not waited for; one that stays busy past timeout is left to the next wait.
        The window manager is waited for first: it holds a click on a window until it has run its own
        actions, and a program that had not yet been given the click would answer before it."""
        deadline = time.monotonic() + timeout
        self._window_manager_handled(timeout)
        while (message := self._sync_message(0)) is not None:
            if message[1] == "ready":
                self._listening.add(message[0])
        waiting = {pid for pid in self._listening if process_state(pid) not in (None, "Z")}
        self._listening = set(waiting)
        if not waiting:
            return
        self._sync_token += 1
        token = str(self._sync_token)
        self.x.set_root_text(SYNC_PROPERTY, token)
        while waiting and time.monotonic() < deadline:
            # woken now and then to see whether a program waited for has ended meanwhile
            message = self._sync_message(min(deadline - time.monotonic(), 0.5))
            if message is not None:
                pid, word = message
                if word == "ready":
                    self._listening.add(pid)
                elif word == token:
                    waiting.discard(pid)
            waiting = {pid for pid in waiting if process_state(pid) not in (None, "Z")}


def pdf_pages(path):
    """The number of pages of a PDF file and the first page's size in points (poppler's pdfinfo)."""
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, timeout=20, check=True).stdout
    fields = dict(line.split(":", 1) for line in info.splitlines() if ":" in line)
    width, _, height = fields["Page size"].split()[:3]
    return int(fields["Pages"]), (float(width), float(height))


def pdf_lines(path, page=1):
    """The text lines of one page of a PDF file, blank ones left out (poppler's pdftotext)."""
    text = subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), path, "-"],
                          capture_output=True, text=True, timeout=20, check=True).stdout
    return [line.strip() for line in text.splitlines() if line.strip()]


def pdf_images(path):
    """The pictures in a PDF file, as (width, height) in their own pixels (poppler's pdfimages)."""
    listing = subprocess.run(["pdfimages", "-list", path], capture_output=True, text=True, timeout=20,
                             check=True).stdout.splitlines()[2:]
    return [(int(fields[3]), int(fields[4])) for fields in (line.split() for line in listing)]


def _shown_window_titles(app, tries=20):
    """The titles of the app's shown windows, read again while a window goes during the read (its
    place in the list is taken by the next, or it answers no more): a list read then lacks a window
    that stays. After tries such reads, the last is taken."""
    import pyatspi
    for _ in range(tries):
        titles, whole = [], True
        try:
            count = app.childCount
            for window in (app.getChildAtIndex(i) for i in range(count)):
                if window is None:
                    whole = False
                elif window.getState().contains(pyatspi.STATE_SHOWING):
                    titles.append(window.name)
            whole = whole and app.childCount == count
        except Exception:  # the app or a window going while it is read
            whole = False
        if whole:
            break
    return titles


def accessible_children(accessible, count=None):
    """The object's children; count: how many it has, when asked already."""
    try:
        count = accessible.childCount if count is None else count
        return [c for c in (accessible.getChildAtIndex(i) for i in range(count)) if c is not None]
    except Exception:
        return []


def center_of(accessible):
    import pyatspi
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if extents.width <= 0 or extents.height <= 0:
        raise DesktopError(f'"{accessible.name}" has no place on the screen')
    return extents.x + extents.width // 2, extents.y + extents.height // 2
