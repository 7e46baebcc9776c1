"""Runs one journey by name: python3 run_journey.py <journey>. Journeys live in journeys_*.py as
functions named journey_<name>."""

import ctypes
import glob
import importlib
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def find_journey(name):
    here = os.path.dirname(os.path.abspath(__file__))
    for path in sorted(glob.glob(os.path.join(here, "journeys_*.py"))):
        module = importlib.import_module(os.path.splitext(os.path.basename(path))[0])
        function = getattr(module, "journey_" + name, None)
        if function is not None:
            return function
    raise SystemExit(f"no journey named {name}")


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: run_journey.py <journey>")
    journey = find_journey(sys.argv[1])
    os.environ["TRIMLOG_JOURNEY"] = sys.argv[1]
    adopt_orphans()
    try:
        journey()
    except Exception:
        traceback.print_exc()
        print(f"FAILED: {sys.argv[1]}")
        return 1
    finally:
        print_processor_time()
    print(f"passed: {sys.argv[1]}")
    return 0


def adopt_orphans():
    """A program's children whose parent ends before them (the bus launcher's buses, a detached
    lesson) come to the journey rather than to init, so that their processor time is counted too."""
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1)


def reap_orphans(grace=5.0):
    """Waits for the adopted processes, which the desktop's end has ended."""
    deadline = time.monotonic() + grace
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            if time.monotonic() > deadline:
                return
            time.sleep(0.05)


def print_processor_time():
    """The processor time the journey and every program of its tree took, orphans adopted on the
    way included, for scripts/test-times."""
    reap_orphans()
    times = os.times()
    print(f"processor time: {times.user + times.children_user:.2f} s user, "
          f"{times.system + times.children_system:.2f} s system", flush=True)


if __name__ == "__main__":
    sys.exit(main())
