"""Runs the layout sweep on an X server of its own: an Xvfb at 1280x1024x24 that picks a free
display (-displayfd), with the program on Qt's xcb platform. A server that does not start fails
the run; it is never skipped."""

import os
import select
import subprocess
import sys
import tempfile
import time

START_TIMEOUT = 20


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    text = b""
    deadline = time.monotonic() + START_TIMEOUT
    try:
        while not text.endswith(b"\n"):
            if time.monotonic() > deadline or server.poll() is not None:
                raise RuntimeError("Xvfb did not start")
            ready, _, _ = select.select([read_end], [], [], 0.2)
            if ready:
                chunk = os.read(read_end, 64)
                if not chunk:
                    raise RuntimeError("Xvfb ended before naming its display")
                text += chunk
    except BaseException:
        server.kill()
        server.wait()
        raise
    finally:
        os.close(read_end)
    return server, ":" + text.decode().strip()


def main():
    program = sys.argv[1]
    try:
        server, display = start_xvfb()
    except (OSError, RuntimeError) as error:
        print(f"layout sweep: no X server: {error}", file=sys.stderr)
        return 1
    try:
        with tempfile.TemporaryDirectory(prefix="trimlog-layout-") as home:
            env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", LANG="en_US.UTF-8",
                       LC_ALL="en_US.UTF-8", HOME=home, XDG_RUNTIME_DIR=home)
            env.pop("WAYLAND_DISPLAY", None)
            return subprocess.run([program] + sys.argv[2:], env=env).returncode
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
