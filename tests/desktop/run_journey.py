"""Runs one journey by name: python3 run_journey.py <journey>. Journeys live in journeys_*.py as
functions named journey_<name>."""

import glob
import importlib
import os
import sys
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


def print_processor_time():
    """The processor time the journey and every program it started took (they are all waited for),
    for scripts/test-times."""
    times = os.times()
    print(f"processor time: {times.user + times.children_user:.2f} s user, "
          f"{times.system + times.children_system:.2f} s system", flush=True)


if __name__ == "__main__":
    sys.exit(main())
