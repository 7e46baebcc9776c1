"""What a screen reader can read after Log Off in the multi-profile edition: nothing of the profile that
was logged on. The whole accessibility tree of the program is read, every object of every window, shown
or hidden, table cells included, with its name, description and text."""

import datetime
import time

from desktop import Desktop, DesktopError, accessible_children, wait_for
from journeys_profile_in_use import log_off, log_on, program_settings
from journeys_first_start import MAIN_TITLE

TODAY = datetime.date.today().isoformat()
# Ann's own words and figures, none of which the shipped file or the program holds otherwise
ANN = {"name": "Ann Quillfeather", "goal": "163.5", "weight": "181.25", "note": "heron loop at dawn",
       "journal": "Quillfeather"}
ANN_SQL = [
    "INSERT INTO people (PersonID, PersonName, Goal, HeightFeet, HeightInches, BirthDate, GenderID, UserID) "
    "VALUES (2, 'Ann Quillfeather', 163.5, 5, 6, '1980-04-12', 2, 'ann')",
    f"INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (2, '{TODAY}', 181.25)",
    f"INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (2, 1, '{TODAY}', 'Walked the heron loop at dawn')",
]
TREE_LIMIT = 200_000  # objects: a bound on the walk, far above what the program shows


def _texts(node):
    """Everything a reader can read of one object."""
    texts = [node.name or "", node.description or ""]
    try:
        text = node.queryText()
        texts.append(text.getText(0, text.characterCount))
    except Exception:  # no text, or gone meanwhile
        pass
    return texts


def whole_tree(app):
    """(path, text) for every object of the program over AT-SPI: every window, shown or not, every
    object under it, table cells too."""
    found, queue, seen = [], [(app.accessible(), "")], 0
    while queue:
        node, path = queue.pop()
        seen += 1
        if seen > TREE_LIMIT:
            raise DesktopError(f"more than {TREE_LIMIT} accessible objects")
        try:
            role = node.getRoleName()
        except Exception:  # gone meanwhile
            continue
        here = f"{path}/{role}"
        found += [(here, text) for text in _texts(node) if text]
        queue += [(child, here) for child in accessible_children(node)]
    return found


def traces_of(tree, words):
    return [(path, text) for path, text in tree if any(word in text for word in words)]


def journey_log_off_leaves_nothing_on_the_bus():
    """Ann logs on, opens her journal on today's note, and logs off: while the log-on window waits,
    nothing of hers (her name, goal, weight, note) is left for a screen reader, in any window, shown or
    hidden. Read before the log-off, the same walk finds each of them (the walk sees what it looks for)."""
    with Desktop() as d:
        d.prepare_data_file("tlg2x.dat", ANN_SQL)
        d.write_ini(program_settings(Crew="-1", CrewLoginMode="-1", ShowTutorial="0"))
        app = d.start_trimlog()
        log_on(d, app, "ann")
        app.window(MAIN_TITLE, timeout=30)
        d.click(app.find("push button", "Journal"))
        d.click(app.find("page tab", lambda name: name.strip() == "Notes"))
        # the day's note shows in its box
        before = wait_for(lambda: (lambda tree: tree if traces_of(tree, [ANN["note"]]) else None)(whole_tree(app)),
                          "Ann's note in her journal")
        unseen = [word for word in (ANN["name"], ANN["goal"], ANN["note"]) if not traces_of(before, [word])]
        assert not unseen, f"the walk did not find {unseen} while Ann was logged on"

        log_off(d, app)
        started = time.monotonic()
        after = whole_tree(app)
        print(f"read {len(after)} texts of the program after Log Off in {time.monotonic() - started:.1f} s")
        left = traces_of(after, ANN.values())
        assert not left, f"Ann's data on the bus after Log Off: {left[:8]}"
