"""The recipe window in the table of doors: the recipe's servings box and an ingredient's servings
cell ("Srv"). The window is modal, so the main window's doors (its menus, navigation buttons, close
box, a profile switch) cannot be reached while it is open. One start of the program; a case types a
valid or an invalid value, leaves by its door and judges by the data file and the screen."""

from desktop import Desktop, wait_for
from journeys_bad_input import dismiss, hold_write_lock
from journeys_catalogue_refusals import RECIPES_TITLE, start_set_up
from journeys_leave_windows import away_and_back, print_table, start_other_program, type_over
from journeys_locked_grid import cell_of

STEW, TEA = 90010, 90011
ROWS = [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, RecordTypeID) "
    f"VALUES ({STEW}, 'Aa stew', 24, '2', 0), ({TEA}, 'Bb tea', 24, '1', 0)",
    f"INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES ({STEW}, 2815, 2), ({STEW}, 2816, 1), "
    f"({TEA}, 2815, 1)",
]


def stored_servings(app):
    return app.query("SELECT Amount FROM meals_list WHERE MealID = ?", STEW)[0][0]


def stored_srv(app):
    return app.query("SELECT Servings FROM recipe_detail WHERE RecipeID = ? AND MealID = 2815", STEW)[0][0]


def open_recipes(d, app):
    """The recipe window on the stew (the first recipe by name), opened when it is not open."""
    if not d.window_ids(RECIPES_TITLE):
        app.menu("Settings", "Recipes...")
    window = app.window(RECIPES_TITLE)
    app.wait_text(app.find("text", "Recipe Name:", within=window), "Aa stew")
    return window


def servings_box(app, window):
    return app.find("text", "This recipe makes a total of", within=window)


def srv_cell(app, window):
    return cell_of(app.find("table", None, within=window), 0, "Srv")


def recipe_list(app, window):
    """The recipe list's box, which shows the chosen recipe's name."""
    return app.find("text", "Recipe", within=window)


def choose_other_recipe(d, app, window):
    """The next recipe chosen in the list, then the stew again."""
    name = app.find("text", "Recipe Name:", within=window)
    for key, shown in (("Down", "Bb tea"), ("Up", "Aa stew")):
        d.click(recipe_list(app, window))
        d.key("alt+Down", key, "Return")
        app.wait_text(name, shown)


def copy_declined(d, app, window):
    d.click(app.find("push button", "Copy", within=window))
    app.answer("Copy Selected Recipe?", "No")
    d.wait_window_gone("Copy Selected Recipe?")


def button(name):
    return lambda d, app, window: d.click(app.find("push button", name, within=window))


# Each door: its name, what it does once the typed box or cell is to be left, and whether the window
# goes with it.
SERVINGS_DOORS = [
    ("Tab", lambda d, app, w: d.key("Tab"), False),
    ("Enter", lambda d, app, w: d.key("Return"), False),
    ("click the name box", lambda d, app, w: d.click(app.find("text", "Recipe Name:", within=w)), False),
    ("click the ingredients", lambda d, app, w: d.click(srv_cell(app, w)), False),
    ("another recipe chosen", choose_other_recipe, False),
    ("Copy, declined", copy_declined, False),
    ("another program and back, Tab", lambda d, app, w: (away_and_back(d, RECIPES_TITLE), d.key("Tab")), False),
    ("OK button", button("OK"), True),
    ("Escape", lambda d, app, w: d.key("Escape"), True),
    ("close box (Alt+F4)", lambda d, app, w: d.key("alt+F4"), True),
    ("another program and back, OK", lambda d, app, w: (away_and_back(d, RECIPES_TITLE), button("OK")(d, app, w)),
     True),
]

# What the box refuses to keep: no number, a number below 0, nothing. Each becomes "1" as it is left.
NOT_SERVINGS = ["abc", "-2", ""]


def leave(d, app, window, door):
    """The door taken; a window it closes is gone before the file is read."""
    name, go, closes = door[:3]
    go(d, app, window)
    if closes:
        d.wait_window_gone(RECIPES_TITLE)


def type_servings(d, app, box, text):
    """type_over, with a leading minus pressed as a key (xdotool would read it as an option)."""
    if not text.startswith("-"):
        return type_over(d, app, box, text)
    type_over(d, app, box, "")
    d.key("minus")
    d.type_text(text[1:])
    app.wait_text(box, text)


def servings_case(d, app, door, typed, expected):
    """typed over the recipe's servings and left by the door: expected is shown (while the window
    stays) and stored exactly, at once."""
    window = open_recipes(d, app)
    box = servings_box(app, window)
    type_servings(d, app, box, typed)
    leave(d, app, window, door)
    if not door[2]:
        app.wait_text(servings_box(app, window), expected)
    try:
        wait_for(lambda: stored_servings(app) == expected, "the servings stored", timeout=5)
    except Exception:
        raise AssertionError(f"{typed!r} by {door[0]}: {stored_servings(app)!r} stored, not {expected!r}")
    return "stored" if typed == expected else f"-> {expected}"


def servings_cases(d, app):
    rows = []
    for k, door in enumerate(SERVINGS_DOORS):
        valid = try_case(d, app, lambda: servings_case(d, app, door, str(3 + k), str(3 + k)))
        invalid = try_case(d, app, lambda: servings_case(d, app, door, NOT_SERVINGS[k % len(NOT_SERVINGS)], "1"))
        rows.append((door[0], valid, invalid))
        print(rows[-1], flush=True)
    return rows


def servings_locked_at_close(d, app, door, typed):
    """Servings typed and the window closed by the door while another program holds the file's write
    lock: asked, and Stay keeps the window with the text; closed again once the lock went, stored."""
    window = open_recipes(d, app)
    box = servings_box(app, window)
    type_servings(d, app, box, typed)
    lock = hold_write_lock(app)
    try:
        door[1](d, app, window)
        # A close asks what to do, and Stay keeps the window; a button that takes the focus leaves
        # the box first, and that write is told on its own.
        title = wait_for(lambda: next((t for t in ("Not Saved", "Error Saving Data") if d.window_ids(t)), None),
                         "a box about the servings")
        message = " ".join(label.name for label in app.find_all("label", within=app.window(title)))
        app.answer(title, "Stay" if title == "Not Saved" else "OK")
        d.wait_window_gone(title)
        assert "in use by another program" in message, message
        assert title != "Not Saved" or "Recipe Setup did not close" in message, message
        assert d.window_ids(RECIPES_TITLE), f"the window closed ({door[0]})"
        app.wait_text(box, typed)
    finally:
        lock.rollback()
        lock.close()
    leave(d, app, window, door)
    wait_for(lambda: stored_servings(app) == typed, f"{typed} stored once the file is free ({door[0]})")
    return "told, kept"


CLOSING_DOORS = [door for door in SERVINGS_DOORS if door[0] in ("OK button", "Escape", "close box (Alt+F4)")]


def locked_close_cases(d, app):
    rows = []
    for k, door in enumerate(CLOSING_DOORS):
        rows.append((f"{door[0]}, file locked", try_case(d, app, lambda: servings_locked_at_close(d, app, door, str(20 + k))),
                     "-"))
        print(rows[-1], flush=True)
    return rows


# ---- an ingredient's servings: a grid cell, stored with its row as the row is left ----

# The last of each: the step that leaves the cell, where the door goes on past it (a text refused as
# the cell is left stops the door there).
CELL_DOORS = [
    ("another row (Down)", lambda d, app, w: d.key("Down"), False, None),
    ("Tab, then another row", lambda d, app, w: d.key("Tab", "Down"), False, None),
    ("click the servings box", lambda d, app, w: d.click(servings_box(app, w)), False, None),
    ("another recipe chosen", choose_other_recipe, False, lambda d, app, w: d.click(recipe_list(app, w))),
    ("another program and back, click", lambda d, app, w: (away_and_back(d, RECIPES_TITLE),
                                                           d.click(servings_box(app, w))), False, None),
    ("OK button", button("OK"), True, None),
    ("close box (Alt+F4)", lambda d, app, w: d.key("alt+F4"), True, None),
]


def type_into_cell(d, app, window, text):
    d.click(srv_cell(app, window))
    d.key("ctrl+a")
    d.type_text(text)


def srv_case_valid(d, app, door, k):
    window = open_recipes(d, app)
    type_into_cell(d, app, window, str(3 + k))
    leave(d, app, window, door)
    try:
        wait_for(lambda: stored_srv(app) == 3.0 + k, "the ingredient's servings stored", timeout=5)
    except Exception:
        raise AssertionError(f"{3 + k} by {door[0]}: {stored_srv(app)!r} stored")
    return "stored"


def srv_case_invalid(d, app, door, k):
    """A text that is no number: refused with its message as the row is left, the stored value kept;
    a window the door would close stays open."""
    before = stored_srv(app)
    window = open_recipes(d, app)
    type_into_cell(d, app, window, "abc")
    (door[3] or door[1])(d, app, window)
    message = dismiss(d, app, "Invalid Entry")
    assert "previous value" in message, message
    assert d.window_ids(RECIPES_TITLE), f"the window closed ({door[0]})"
    assert stored_srv(app) == before, (stored_srv(app), before)
    return "refused"


def try_case(d, app, case):
    """A case that loses its value is recorded and the next goes on, so that one run gives the whole table."""
    try:
        return case()
    except AssertionError as error:
        recover(d, app)
        return f"LOST ({str(error)[:50]})"
    except Exception as error:  # a control or a window that never showed
        recover(d, app)
        return f"FAILED ({str(error)[:50]})"


def recover(d, app):
    """After a case that failed: any box answered and the recipe window closed (a box its closing
    raises answered too)."""
    for _ in range(3):
        for title, key in (("Invalid Entry", "Return"), ("Error Saving Data", "Return"),
                           ("Copy Selected Recipe?", "Escape"), ("Not Saved", "Escape")):
            if d.window_ids(title):
                d.activate(title)
                d.key(key)
        if not d.window_ids(RECIPES_TITLE):
            return
        d.activate(RECIPES_TITLE)
        d.key("alt+F4")
        try:
            d.wait_window_gone(RECIPES_TITLE, timeout=3)
            return
        except Exception:
            continue


def srv_cases(d, app):
    rows = []
    for k, door in enumerate(CELL_DOORS):
        valid = try_case(d, app, lambda: srv_case_valid(d, app, door, k))
        invalid = try_case(d, app, lambda: srv_case_invalid(d, app, door, k))
        rows.append((door[0], valid, invalid))
        print(rows[-1], flush=True)
    return rows


def journey_leave_recipe_servings():
    """The recipe's servings and an ingredient's servings, by every door of the recipe window: a
    number is stored exactly; a servings text that is no number of 0 or more becomes "1", shown and
    stored, never the text itself; an ingredient's text that is no number is refused with a message.
    A close whose write the file refuses is told and keeps the window and the text."""
    with Desktop() as d:
        app = start_set_up(d, ROWS)
        start_other_program(d)
        servings = servings_cases(d, app)
        locked = locked_close_cases(d, app)
        cells = srv_cases(d, app)
        print_table("recipe servings", servings + locked)
        print_table("ingredient servings (Srv)", cells)
        assert all(row[1] == "stored" and row[2] == "-> 1" for row in servings), servings
        assert all(row[1] == "told, kept" for row in locked), locked
        assert all(row[1] == "stored" and row[2] == "refused" for row in cells), cells
        # the writes the lock refused are logged in SQLite's words; nothing else may be
        unexpected = [line for line in app.error_log().splitlines() if line and "database is locked" not in line]
        assert not unexpected, unexpected
