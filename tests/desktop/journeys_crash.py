"""The program killed (-9) at a random instant of each kind of save: the next start succeeds, the data
file passes its integrity check, every row committed before the kill is still there and the
consistency check finds nothing it did not find before.

Each try starts the program, drives it to the save, kills it at a random delay, then starts it again
and checks. A save of a few milliseconds is rarely met by a delay, so for those kinds every other try
has strace kill the program as it enters its n-th write or flush of the save instead. TRIMLOG_CRASH_SEED
repeats a run's delays; every journey prints its figures."""

import datetime
import os
import random
import signal
import sqlite3
import subprocess
import time

from app import text_of
from desktop import BIN_DIR, Desktop, DesktopError, center_of, wait_for
from journeys_calendar import weight_box
from journeys_first_start import MAIN_TITLE
from journeys_journal import pick_food
from journeys_restart import (CURRENT_FIRST_WEIGHT, FIRST_DAY, TYPED_DAY, answer_upgrade_notices, backup_complete,
                              backup_now, import_complete, import_now, import_source, program_settings, restore_now,
                              start_on_two_profiles, type_weight, wait_for_main_window, weight_in)

CI_TRIES = 2
PLAN_TITLE = "Planned Meals and Snacks"
LONG_TRIES = int(os.environ.get("TRIMLOG_LONG_TRIES", "50"))
# The calls one uninterrupted save of each kind made after its input (strace -c): a kill drawn up to
# these lands inside the save's commit.
ROW_SAVE_WRITES = {"pwrite64": 22, "fdatasync": 4}
PLANNER_WRITES = {"pwrite64": 24, "fdatasync": 8}
IMPORT_WRITES = {"pwrite64": 118, "fdatasync": 10, "fsync": 2}

# The rows each check looks for, by their keys and what the user knows them by (a save may change a
# row's other values: a weight typed again, a planned meal moved into the journal keeps its RecordID,
# an import gives the user's own foods new ids).
KEPT_ROWS = {
    "people": "SELECT PersonID, PersonName FROM people",
    "weight_loss": "SELECT PersonID, ThisDate FROM weight_loss",
    "meals": "SELECT PersonID, RecordID, MealDesc FROM meals LEFT JOIN meals_list USING (MealID)",
    "activities": "SELECT PersonID, RecordID, ActivityDesc FROM activities LEFT JOIN activities_list USING (ActivityID)",
}


# The working files of the saves, each with the journal SQLite keeps beside a file it writes: the
# start after a kill removes them (tlg2x.dat, the conversion's result, stays once it is whole).
WORK_FILES = [name + journal for name in ("tlgimport.tmp", "tlgrestore.tmp", "tlg.cmp", "tlg.dat.part")
              for journal in ("", "-journal")] + ["tlg2x.dat-journal"]


def random_source():
    seed = int(os.environ.get("TRIMLOG_CRASH_SEED", time.time_ns() % 1_000_000))
    print(f"crash seed: {seed}")
    return random.Random(seed)


def data_path(d, name="tlg.dat"):
    return os.path.join(d.data_dir, name)


def read_only(path):
    return sqlite3.connect(f"file:{path}?mode=ro", uri=True)


def integrity(path):
    with read_only(path) as db:
        return db.execute("PRAGMA integrity_check").fetchall()


def data_check(path):
    """The consistency check's findings on the data file (every derived value against its sources);
    [] for a sound file."""
    result = subprocess.run([os.path.join(BIN_DIR, "data_check"), path], capture_output=True, text=True, timeout=60)
    if result.returncode not in (0, 1):
        raise DesktopError(f"data_check: {result.stdout}{result.stderr}")
    return result.stdout.splitlines()


def rows_of(path):
    """The kept tables' rows, each table a set (a table the file lacks is empty)."""
    result = {}
    with read_only(path) as db:
        for table, sql in KEPT_ROWS.items():
            try:
                result[table] = set(db.execute(sql).fetchall())
            except sqlite3.OperationalError:
                result[table] = set()
    return result


def missing(before, after):
    """The rows of before that after lacks, by table."""
    return {table: sorted(rows - after.get(table, set())) for table, rows in before.items()
            if rows - after.get(table, set())}


class Tally:
    """One kind's figures: tries, how many came through whole, rows lost, and how many kills came
    before the save had finished (the others hit just after it)."""

    def __init__(self, kind):
        self.kind, self.tries, self.survived, self.rows_lost, self.during = kind, 0, 0, 0, 0
        self.failures = []

    def record(self, whole, lost, during, detail=""):
        if self.tries == 0:
            print(f"{self.kind}: ", end="", flush=True)
        print("." if whole and not lost else "X", end="", flush=True)
        self.tries += 1
        self.survived += 1 if whole and lost == 0 else 0
        self.rows_lost += lost
        self.during += 1 if during else 0
        if not whole or lost:
            self.failures.append(f"try {self.tries}: {detail} integrity/start ok={whole}, rows lost={lost}")

    def line(self):
        return (f"{self.kind:<12} tries {self.tries:3}  survived {self.survived:3}  rows lost {self.rows_lost:3}  "
                f"killed before the save ended {self.during:3}")


def kill_after(app, delay, finished=lambda: False):
    """Kills the program after delay; tells whether the save had finished just before (by finished)."""
    time.sleep(delay)
    try:
        done = finished()
    except Exception:  # what it reads may be going at that instant
        done = False
    stop(app)
    return done


def stop(app):
    try:
        os.kill(app.pid, signal.SIGKILL)
    except OSError:
        pass
    wait_for(lambda: not app.running(), "the killed program to go", 10)


class WriteKill:
    """strace attached to the program, to kill it (-9) as it enters the n-th call of one of the
    syscalls a commit makes (pwrite64 of a page, fdatasync of the journal or the file); n is drawn up
    to what one save of the kind makes."""

    def __init__(self, app, rng, writes):
        self.app = app
        self.syscall = rng.choice(sorted(writes))
        self.nth = rng.randint(1, writes[self.syscall])
        self.tracer = None

    def arm(self):
        """Attaches just before the input that starts the save, so that only its calls count."""
        self.tracer = subprocess.Popen(
            ["strace", "-p", str(self.app.pid), "-o", "/dev/null", "-e", f"trace={self.syscall}",
             "-e", f"inject={self.syscall}:signal=KILL:when={self.nth}"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        line = self.tracer.stderr.readline()
        if "attached" not in line:
            raise DesktopError(f"strace could not attach: {line.strip()}")

    def struck(self, timeout=5.0):
        """True when the program died of the injected kill; otherwise the save made fewer calls."""
        try:
            wait_for(lambda: not self.app.running(), "the kill in the save", timeout)
            return True
        except DesktopError:
            return False

    def close(self):
        if self.tracer is not None:
            self.tracer.kill()
            self.tracer.wait()


def start_again(d):
    """The next start: the main window must come back (asked of the X server, which is quicker)."""
    app = d.start_trimlog()
    wait_for_main_window(d, app.running)
    answer_upgrade_notices(d)
    return app


def work_files_left(d):
    """The working files of a save that are there, in the data folder and the default backup folder."""
    left = [name for name in WORK_FILES if os.path.exists(data_path(d, name))]
    backup = data_path(d, "Backup")
    if os.path.isdir(backup):
        left += [os.path.join("Backup", name) for name in os.listdir(backup) if name.startswith("tlgbak.zip.part")]
    return left


def check_after_kill(d, tally, before, during, findings_before=()):
    """Starts the program again and judges the file: whole, every row of before kept, no finding of
    the consistency check that was not there before, and nothing left of the killed save's working
    files; gives the running program."""
    whole = True
    detail = ""
    app = None
    try:
        app = start_again(d)
    except DesktopError as error:
        whole, detail = False, f"no start: {error}"
    path = data_path(d)
    lost = 0
    if whole:
        verdict = integrity(path)
        whole = verdict == [("ok",)]
        detail = "" if whole else f"integrity {verdict[:3]}"
        gone = missing(before, rows_of(path))
        lost = sum(len(rows) for rows in gone.values())
        if gone:
            detail = "; ".join(f"{table}: {rows[:3]}" for table, rows in gone.items())
        new_findings = [finding for finding in data_check(path) if finding not in findings_before] if whole else []
        if new_findings:
            whole = False
            detail = f"{detail} consistency: {new_findings[:3]}"
        left = work_files_left(d)
        if left:
            whole, detail = False, "; ".join(filter(None, [detail, f"working files left: {left}"]))
    tally.record(whole, lost, during, detail)
    return app


# ---- the kinds driven through the windows ----

def weight_kind(d, app, rng, round_number, arm):
    """A weight typed and its box left: the day is rewritten in one transaction."""
    weight = 150 + round_number % 400 / 10
    type_weight(d, app, f"{weight:.1f}")
    arm()
    d.xdotool("key", "Tab")
    return rng.uniform(0.0, 0.03), lambda: weight_in(d, "tlg.dat", TYPED_DAY) == weight


def backup_kind(d, app, rng, round_number, arm):
    backup_now(d)
    return rng.uniform(0.0, 0.25), closing_box_shown(d)


def compaction_kind(d, app, rng, round_number, arm):
    """Kills while the backup compacts the data file: once tlg.cmp is being written."""
    compacted = data_path(d, "tlg.cmp")
    backup_now(d)
    wait_for(lambda: os.path.exists(compacted) or not app.running() or d.window_ids("Backup Complete"),
             "the compaction to start", 30, interval=0.002)
    return rng.uniform(0.0, 0.01), lambda: not os.path.exists(compacted)


def restore_kind(d, app, rng, round_number, arm):
    restore_now(d)
    return rng.uniform(0.0, 0.1), closing_box_shown(d)


def exchange_kinds(tries, rng):
    """Backup, the compaction before it, restore and import, each killed at random; gives the tallies."""
    tallies = []
    with Desktop() as d:
        app = start_on_two_profiles(d)
        # a backup to restore from, holding every row: a restore then brings back the same rows
        old = d.window_ids(MAIN_TITLE)
        backup_now(d)
        backup_complete(d)
        wait_for_main_window(d, app.running, replacing=old)
        for kind, action in (("backup", backup_kind), ("compaction", compaction_kind), ("restore", restore_kind)):
            app = run_kind(d, app, tallies, kind, action, tries, rng)
            if app is None:
                return tallies
        # one finished import first, so that every try starts from the rows a finished one leaves
        source = import_source(d)
        old = d.window_ids(MAIN_TITLE)
        import_now(d, app, source)
        import_complete(d)
        wait_for_main_window(d, app.running, replacing=old)
        answer_upgrade_notices(d)
        run_kind(d, app, tallies, "import", import_kind(source), tries, rng, IMPORT_WRITES)
    return tallies


def run_kind(d, app, tallies, kind, action, tries, rng, writes=None):
    """The tries of one kind, its tally added to tallies; gives the running program (None when a start
    failed, which ends the run). With writes ({syscall: calls in one save}), every other try is a
    WriteKill's."""
    tally = Tally(kind)
    tallies.append(tally)
    for round_number in range(tries):
        write_kill = WriteKill(app, rng, writes) if writes and round_number % 2 else None
        app = one_try(d, app, tally, rng, round_number, action, write_kill)
        if app is None:
            break
    return app


def one_try(d, app, tally, rng, round_number, action, write_kill=None):
    """action drives the program up to its save, calling arm just before the input that starts it, and
    gives the delay of the kill and a test of whether the save has finished."""
    wait_for_main_window(d, app.running)
    before = rows_of(data_path(d))
    findings_before = data_check(data_path(d))
    try:
        delay, finished = action(d, app, rng, round_number, write_kill.arm if write_kill else lambda: None)
        if write_kill and write_kill.struck():
            during = True
        else:
            during = not kill_after(app, delay, finished)
    finally:
        if write_kill:
            write_kill.close()
    return check_after_kill(d, tally, before, during, findings_before)


def closing_box_shown(d):
    """The exchange commands' closing boxes come once the save has finished."""
    return lambda: any(d.window_ids(title) for title in ("Backup Complete", "Restore Complete", "Import Complete."))


def import_kind(source):
    """An import of a 2.5 file, which replaces the data: after a kill every row of the data before it
    must be there (the same rows, as the data already came from that file)."""
    def action(d, app, rng, round_number, arm):
        import_now(d, app, source, arm)
        return rng.uniform(0.0, 1.0), closing_box_shown(d)
    return action


def click_now(d, target):
    """A click whose save the kill may meet: no pause after it."""
    x, y = center_of(target)
    d.xdotool("mousemove", str(x), str(y), "sleep", "0.05", "click", "1")


def open_journal_meals(d, app):
    d.click(app.find("push button", "Journal"))
    d.click(app.find("page tab", lambda name: name.strip() == "Meals/Snacks"))


def journal_kind(d, app, rng, round_number, arm):
    """A food added to the day's journal from the picker."""
    meals = rows_of(data_path(d))["meals"]
    open_journal_meals(d, app)
    picker = pick_food(d, app, "banana", "Banana, raw")
    arm()
    click_now(d, app.find("push button", "Add + Close", within=picker))
    return rng.uniform(0.0, 0.05), lambda: len(rows_of(data_path(d))["meals"]) > len(meals)


def planned_meals(count):
    """Bananas planned for today's breakfast in the current profile, one for each try."""
    today = datetime.date.today().isoformat()
    return [f"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {count}) "
            f"INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) "
            f"SELECT 2, 1000 + i, '{today}', 1, (SELECT MealID FROM meals_list WHERE MealDesc = 'Banana, raw'), "
            f"1, 105, 1 FROM n"]


def eaten_meals(d):
    with read_only(data_path(d)) as db:
        return db.execute("SELECT count(*) FROM meals WHERE NOT IsPlanned").fetchone()[0]


def planner_kind(d, app, rng, round_number, arm):
    """A planned meal ticked in the journal's plan of the day and moved into the journal."""
    eaten = eaten_meals(d)
    open_journal_meals(d, app)
    d.click(app.find("push button", "Today's Plan..."))
    dialog = app.window(PLAN_TITLE)
    table = app.find("table", None, within=dialog)
    d.click(table.queryTable().getAccessibleAt(0, 0))
    arm()
    click_now(d, app.find("push button", "OK", within=dialog))
    return rng.uniform(0.0, 0.05), lambda: eaten_meals(d) > eaten


def profile_kind(d, app, rng, round_number, arm):
    """The other profile chosen from the Profiles menu."""
    box = weight_box(app, FIRST_DAY)
    shown = app.wait_text(box, lambda text: text != "")
    other, other_weight = ("Ann", "180") if shown.startswith(CURRENT_FIRST_WEIGHT) else ("Bob", CURRENT_FIRST_WEIGHT)
    app.menu("Profiles", other)
    return rng.uniform(0.0, 0.4), lambda: text_of(box).startswith(other_weight)


def ui_kinds(tries, rng):
    tallies = []
    with Desktop() as d:
        app = start_on_two_profiles(d, planned_meals(tries))
        for kind, action, writes in (("weight", weight_kind, ROW_SAVE_WRITES),
                                     ("journal", journal_kind, ROW_SAVE_WRITES),
                                     ("planner", planner_kind, PLANNER_WRITES), ("profile", profile_kind, None)):
            app = run_kind(d, app, tallies, kind, action, tries, rng, writes)
            if app is None:
                break
    return tallies


# ---- the start-up's upgrade and conversion ----

def startup_kind(kind, fixture, tries, rng):
    """Starts on an old file and kills at a random instant of the start; the next start must finish
    the upgrade with every row of an uninterrupted one."""
    tally = Tally(kind)
    with Desktop() as d:
        d.write_ini(program_settings(ShowTutorial="0"))
        d.prepare_data_file(fixture)
        started = time.monotonic()
        reference_app = start_again(d)
        span = time.monotonic() - started
        print(f"{kind}: the uninterrupted start took {span:.2f} s")
        reference = rows_of(data_path(d))
        reference_findings = data_check(data_path(d))
        stop(reference_app)
        for _ in range(tries):
            d.prepare_data_file(fixture)
            for leftover in ("tlgold.dat", "tlg.cmp"):
                if os.path.exists(data_path(d, leftover)):
                    os.remove(data_path(d, leftover))
            app = d.start_trimlog()
            done = kill_after(app, rng.uniform(0.0, span), lambda: bool(d.window_ids(MAIN_TITLE)))
            app = check_after_kill(d, tally, reference, not done, reference_findings)
            if app is not None:
                stop(app)
    return tally


def startup_kinds(tries, rng):
    return [startup_kind("upgrade", "tlg-2.6.dat", tries, rng),
            startup_kind("conversion", "tlg-2.5.dat", tries, rng)]


def report(tallies):
    print()
    for tally in tallies:
        print(tally.line())
    failures = [f"{t.kind} {f}" for t in tallies for f in t.failures]
    assert not failures, "\n".join(failures)


def journey_crash_ui_saves():
    report(ui_kinds(CI_TRIES, random_source()))


def journey_crash_exchange():
    report(exchange_kinds(CI_TRIES, random_source()))


def journey_crash_startup():
    report(startup_kinds(CI_TRIES, random_source()))


def journey_crash_long_ui_saves():
    """The long runs: 50 tries of each kind."""
    report(ui_kinds(LONG_TRIES, random_source()))


def journey_crash_long_exchange():
    report(exchange_kinds(LONG_TRIES, random_source()))


def journey_crash_long_startup():
    report(startup_kinds(LONG_TRIES, random_source()))
