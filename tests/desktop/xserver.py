"""Starts an Xvfb on a free display, for the desktop tier and the layout sweep.

Xvfb picks the display itself (-displayfd). When many tests start and end servers at once, a new
server can take the number of one that is still ending, whose exit then removes the new server's
socket: the display is named but nobody can connect. Such a server is ended and another started.
"""

import os
import select
import subprocess
import time

SCREEN = "1280x1024x24"
START_TIMEOUT = 20.0
ATTEMPTS = 3


def read_line(fd, what, timeout=START_TIMEOUT):
    """The first line a starting program writes to fd; fails naming what after timeout."""
    text = b""
    deadline = time.monotonic() + timeout
    while not text.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise RuntimeError(f"timed out waiting for {what}")
        chunk = os.read(fd, 256)
        if not chunk:
            raise RuntimeError(f"{what}: the program ended without giving it")
        text += chunk
    return text.decode().strip()


def answers(display, env):
    """True when a client can connect to the display and read its root window."""
    try:
        return subprocess.run(["xprop", "-root", "-display", display, "_NET_SUPPORTED"], env=env,
                              capture_output=True, timeout=10).returncode == 0
    except subprocess.TimeoutExpired:
        return False


def start_xvfb(spawn, end, env):
    """Starts Xvfb through spawn(args, pass_fds=...) and returns (process, ":N") once clients can
    connect twice in a row; a server that cannot be reached is ended with end(process) and replaced."""
    for _ in range(ATTEMPTS):
        read_end, write_end = os.pipe()
        try:
            process = spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
                            pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            display = ":" + read_line(read_end, "Xvfb's display number")
        finally:
            if write_end is not None:
                os.close(write_end)
            os.close(read_end)
        # the second look catches a socket removed by the previous owner's exit just after the first
        if answers(display, env) and (time.sleep(0.3) or answers(display, env)):
            return process, display
        end(process)
    raise RuntimeError(f"no Xvfb could be reached in {ATTEMPTS} tries")
