"""Runs the layout sweep on an X server of its own: an Xvfb at 1280x1024x24 on a display of its own
(see ../desktop/xserver.py), with the program on Qt's xcb platform. A server that does not start fails
the run; it is never skipped."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
import xserver  # noqa: E402


def spawn(args):
    return subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def end(server):
    server.terminate()
    server.wait()


def main():
    program = sys.argv[1]
    try:
        server, display = xserver.start_xvfb(spawn, end, dict(os.environ))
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
        end(server)


if __name__ == "__main__":
    sys.exit(main())
