"""A screen reader's keyboard side, as every reader registers it: a client that listens for events on
the accessibility bus and for every key, synchronously, so the registry asks it about each key the
programs' bridges are given and waits for its answer. It keeps no key. Run in the desktop's session:
python3 reader_keys.py DELAY_MS LOG. Each key it hears is written to LOG as "press|release KEY TIME";
"listening" once it is registered. DELAY_MS: how long it takes before it answers each key (a slow
reader's speech engine)."""

import sys
import time


def main():
    import pyatspi
    delay = int(sys.argv[1]) / 1000
    log = open(sys.argv[2], "a", buffering=1)

    def heard(event):
        kind = "press" if event.type == pyatspi.KEY_PRESSED_EVENT else "release"
        log.write(f"{kind} {event.event_string} {time.monotonic():.3f}\n")
        if delay:
            time.sleep(delay)
        return False  # the key goes on to the program

    pyatspi.Registry.registerEventListener(lambda event: None, "focus:", "window:", "object:state-changed")
    pyatspi.Registry.registerKeystrokeListener(heard, mask=pyatspi.allModifiers(),
                                               kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
                                               synchronous=True, preemptive=True)
    log.write("listening\n")
    pyatspi.Registry.start()


if __name__ == "__main__":
    main()
