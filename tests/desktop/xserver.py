"""Starts an Xvfb on a display of its own, for the desktop tier and the layout sweep.

Xvfb's -displayfd picks a number by whether its sockets can be made and skips the lock file, so when
many servers start and end at once, a new one can take the number of one still ending, whose exit
then removes the new one's socket. So the number is chosen here, at random from a range no one else
uses, and Xvfb takes it through its lock file (/tmp/.X<n>-lock), which an ending server holds until
its sockets are gone; a number in use makes Xvfb end at once, and another is tried.

An X server resets when its last client leaves, and a client that connects during the reset is
refused: the check that the server answers is such a client, and the window manager, started just
after it, was refused on a loaded machine. So the server never resets (-noreset).
"""

import os
import random
import subprocess
import time

SCREEN = "1280x1024x24"
START_TIMEOUT = 20.0
ATTEMPTS = 20
FIRST_NUMBER, LAST_NUMBER = 1000, 29999


def answers(display, env):
    """True when a client can connect to the display and read its root window."""
    try:
        return subprocess.run(["xprop", "-root", "-display", display, "_NET_SUPPORTED"], env=env,
                              capture_output=True, timeout=10).returncode == 0
    except subprocess.TimeoutExpired:
        return False


def holds_lock(number, pid):
    """True when the display's lock file names pid: the number is that server's."""
    try:
        with open(f"/tmp/.X{number}-lock") as f:
            return f.read().strip() == str(pid)
    except OSError:
        return False


def start_xvfb(spawn, end, env, screen=SCREEN):
    """Starts Xvfb through spawn(args) and returns (process, ":N") once it holds its number's lock
    and a client can connect; a server that cannot be reached in time is ended with end(process)."""
    numbers = random.Random(os.urandom(8))
    for _ in range(ATTEMPTS):
        number = numbers.randint(FIRST_NUMBER, LAST_NUMBER)
        display = f":{number}"
        # -r: no key repeat. A journey taps keys; on a loaded machine a release can come later than
        # the server's repeat delay, and the key would be typed twice.
        process = spawn(["Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp", "-noreset", "-r"])
        deadline = time.monotonic() + START_TIMEOUT
        while process.poll() is None:
            # the lock first, so that the client below cannot reach another server of that number
            if holds_lock(number, process.pid) and answers(display, env):
                return process, display
            if time.monotonic() > deadline:
                end(process)
                raise RuntimeError(f"Xvfb on {display} could not be reached in {START_TIMEOUT:.0f} s")
            time.sleep(0.05)
    raise RuntimeError(f"no free display number in {ATTEMPTS} tries")
