"""A screen reader hears every move of a grid's current cell. A client listens on the accessibility bus as
a screen reader does (focus, focused state, active descendant, children changed) while the current cell
of each grid is moved by the mouse and by keys (Down, Right, Tab inside the grid, a click on another
row): each move must be heard as the new cell, the last cell heard being the one now current, and a cell's
editor taking the focus by its column's caption and its row. One start
of the program for the whole table: the picker's two lists, the exercise picker's list, the journal's
grids, and the food, exercise and recipe set-up grids. Another turns the wheel over the journal's meals
grid with the focus in it, on a day of forty rows: a reader is told only of a cell in sight."""

from desktop import Desktop, DesktopError, wait_for
from journeys_first_start import MAIN_TITLE
from journeys_keyboard import PICKER_TITLE, SEARCH_FOODS, tab_until
from journeys_leave_windows import JOURNAL_DAY, show_journal
from journeys_typed import start_on_profile

READER_EVENTS = ("focus:", "object:state-changed:focused", "object:active-descendant-changed",
                 "object:children-changed")
# s: how long a move may take to be heard on a machine whose every core is busy
HEAR_TIMEOUT = 30
EXERCISE_PICKER_TITLE = "Add an Exercise or Workout to Your Journal"
FOOD_SETUP_TITLE = "Food Setup"
EXERCISE_SETUP_TITLE = "Exercise Setup"
RECIPES_TITLE = "Recipe Setup"

ROWS = SEARCH_FOODS + [
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Fat, RecordTypeID) VALUES "
    "(90004, 'Galette au sarrasin', 19, '1 galette', 180, 5, 2), (90010, 'Aa stew', 24, '2', NULL, NULL, 0), "
    "(90011, 'Aa stew (1 Serv)', 24, '90010', 125, 7.5, 3)",
    "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 2815, 1), (90010, 90001, 2), (90010, 90002, 1)",
    f"INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories) "
    f"VALUES (1, 1, '{JOURNAL_DAY}', 1, 2815, 1, 105), (1, 2, '{JOURNAL_DAY}', 2, 2815, 1, 105), "
    f"(1, 3, '{JOURNAL_DAY}', 3, 2815, 2, 210)",
    f"INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Calories) "
    f"VALUES (1, 1, '{JOURNAL_DAY}', 2, 30, 90), (1, 2, '{JOURNAL_DAY}', 2, 20, 60), (1, 3, '{JOURNAL_DAY}', 2, 10, 30)",
    f"INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (1, 1, '{JOURNAL_DAY}', 'first'), "
    f"(1, 2, '{JOURNAL_DAY}', 'second'), (1, 3, '{JOURNAL_DAY}', 'third')",
    f"INSERT INTO measurements (PersonID, RecordID, ThisDate, Waist, Hips) VALUES (1, 1, '{JOURNAL_DAY}', 34, 40), "
    f"(1, 2, '{JOURNAL_DAY}', 33, 39), (1, 3, '{JOURNAL_DAY}', 32, 38)",
]


class Reader:
    """Hears what a screen reader hears: for each event, the grid cell it is about (the table's name,
    the cell's row and column) or the other object's role and name."""

    def __init__(self):
        import pyatspi
        self.heard = []
        self.told = None  # the object the reader was told of last
        pyatspi.Registry.registerEventListener(self._hear, *READER_EVENTS)

    def _hear(self, event):
        try:
            if event.type.startswith("object:state-changed:focused") and not event.detail1:
                return  # the focus leaving an object says nothing of where it went
            if event.type.startswith("object:children-changed"):
                return
            source = event.source
            if event.type.startswith("object:active-descendant-changed"):
                source = event.any_data
            self.told = source
            self.heard.append(place_of(source))
        except Exception as error:  # an object going while it is read
            self.heard.append(("gone", str(error)))

    def pump(self):
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def clear(self):
        self.pump()
        self.heard.clear()
        self.told = None

    def cells(self, table):
        return [h[1:] for h in self.heard if h[0] == "cell" and h[1] == table]


def place_of(accessible):
    if accessible.getRoleName() != "table cell":
        return (accessible.getRoleName(), accessible.name)
    table = accessible.parent
    columns = table.queryTable().nColumns
    index = accessible.getIndexInParent()
    return ("cell", table.name, index // columns, index % columns)


def heard_move(reader, name, expected, what):
    """Waits until the reader has heard the cell (row, column), or the cell expected() gives, and the
    last cell it heard of the grid is that one."""
    def look():
        reader.pump()
        cells = reader.cells(name)
        want = (name, *(expected() if callable(expected) else expected))
        return cells and cells[-1] == want
    try:
        wait_for(look, what, HEAR_TIMEOUT)
    except DesktopError as error:
        raise DesktopError(f"{error}; heard {reader.heard[-6:]}") from None


def first_shown_row(grid):
    """The first row the grid shows (a long list opens scrolled to its current row) and the height
    of a point in it: the cell at the grid's middle, from the top down."""
    import pyatspi
    box = grid.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    columns = grid.queryTable().nColumns
    for dy in range(4, box.height, 4):
        found = grid.queryComponent().getAccessibleAtPoint(box.x + box.width // 2, box.y + dy, pyatspi.DESKTOP_COORDS)
        if found is not None and found.getRoleName() == "table cell":
            return found.getIndexInParent() // columns, box.y + dy
    raise DesktopError(f'the grid "{grid.name}" shows no row')


def point_of(grid, y, column=None):
    """A point of the screen on the cell of that column (the leftmost shown one by default) at that
    height, and the cell's column."""
    import pyatspi
    box = grid.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    columns = grid.queryTable().nColumns
    for dx in range(2, box.width, 6):
        found = grid.queryComponent().getAccessibleAtPoint(box.x + dx, y, pyatspi.DESKTOP_COORDS)
        if found is not None and found.getRoleName() == "table cell" and (
                column is None or found.getIndexInParent() % columns == column):
            return (box.x + dx + 3, y), found.getIndexInParent() % columns
    raise DesktopError(f'the grid "{grid.name}" shows no cell of column {column}')


def focused_column(grid, row):
    """The column of the row's cell the grid tells as focused (a grid may park its column on a row
    move: the reader is told the row's first shown cell then)."""
    import pyatspi
    table = grid.queryTable()
    for column in range(table.nColumns):
        if table.getAccessibleAt(row, column).getState().contains(pyatspi.STATE_FOCUSED):
            return column
    return -1


def grid_moves(d, grid):
    """The moves of the table, each with the cell it must land on: a click on the first shown row's
    leftmost shown cell, Right (End first: in a cell being edited Right moves the caret until its
    end), Tab inside the grid, Down, a click on the first shown row's next cell."""
    table = grid.queryTable()
    columns = table.nColumns
    top, y = first_shown_row(grid)
    point, first = point_of(grid, y)
    moves = [("mouse: click on a row", lambda: d.click(point), (top, first))]
    row, column = top, first
    if column + 1 < columns:
        column += 1
        moves.append(("key: Right", lambda: d.key("End", "Right"), (row, column)))
    row, column = (row, column + 1) if column + 1 < columns else (row + 1, 0)
    moves.append(("key: Tab inside the grid", lambda: d.key("Tab"), (row, column)))
    below = row + 1
    moves.append(("key: Down", lambda: d.key("Down"), lambda: (below, focused_column(grid, below))))
    if first + 1 < columns:
        moves.append(("mouse: click on another row", lambda: d.click(point_of(grid, y, first + 1)[0]), (top, first + 1)))
    return moves


def check_grid(d, app, reader, label, grid, rows):
    """Every move of the grid's current cell heard as its new cell."""
    name = grid.name
    if grid.queryTable().nRows < 3:
        rows.append((label, "-", f"FAILED: {grid.queryTable().nRows} rows, three needed"))
        return
    for move, act, expected in grid_moves(d, grid):
        reader.clear()
        try:
            act()
            heard_move(reader, name, expected, f"{label}: {move} heard")
            row, column = reader.cells(name)[-1][1:]
            outcome = f"heard: row {row + 1}, column {column + 1}"
        except DesktopError as error:
            outcome = f"FAILED: {str(error)[:160]}"
        rows.append((label, move, outcome))


def check_editor(d, app, reader, label, grid, caption, rows):
    """A click on a cell of the column opens its editor, which takes the focus: the reader is told of
    it by what it edits, the column's caption and the row, as it is told of the cell."""
    table = grid.queryTable()
    column = next(c for c in range(table.nColumns) if table.getColumnDescription(c) == caption)
    top, y = first_shown_row(grid)
    want = ("text", f"{' '.join(caption.split())}, row {top + 1}")
    reader.clear()
    try:
        d.click(point_of(grid, y, column)[0])

        def told():
            reader.pump()
            return want in reader.heard
        wait_for(told, f"{label}: the editor heard as {want[1]}", HEAR_TIMEOUT)
        outcome = f"heard: {want[0]} \"{want[1]}\""
    except DesktopError as error:
        outcome = f"FAILED: {str(error)[:120]}; heard {[h for h in reader.heard if h[0] != 'cell'][-3:]}"
    rows.append((label, "mouse: a click opens its editor", outcome))


def page(d, app, within, name):
    d.click(app.find("page tab", lambda n: n.strip().startswith(name), within=within))


def journal_grids(d, app, reader, rows):
    """The day's meals and exercises; the notes and measurements are grids in the all-dates view."""
    show_journal(d, app)
    for tab, grid_name in (("Meals", "Meals"), ("Exercises", "Exercises")):
        page(d, app, None, tab)
        check_grid(d, app, reader, f"journal: {grid_name}", app.find("table", grid_name), rows)
        if grid_name == "Meals":
            check_editor(d, app, reader, "journal: Meals", app.find("table", grid_name), "Amount", rows)
    d.click(app.find("radio button", lambda n: n.strip() == "View All Dates"))
    for tab, grid_name in (("Notes", "Notes"), ("Body Measurements", "Body Measurements")):
        page(d, app, None, tab)
        check_grid(d, app, reader, f"journal, all dates: {grid_name}", app.find("table", grid_name), rows)
    d.click(app.find("radio button", lambda n: n.strip().startswith("View Single Date")))


def keys_into_food_list(d, app, reader, rows):
    """By the keys alone, as the report had it: Tab to the food list, then Down eight times from the
    row the list opened on (its current column a hidden one)."""
    label = "food picker: Food List"
    reader.clear()
    tab_until(d, app, "table", "Food List", 15, "the food list")
    try:
        wait_for(lambda: (reader.pump(), reader.cells("Food List"))[1], f"{label}: the focus's arrival heard as a cell",
                 HEAR_TIMEOUT)
        row, column = reader.cells("Food List")[-1][1:]
        rows.append((label, "key: Tab into the list", f"heard: row {row + 1}, column {column + 1}"))
    except DesktopError as error:
        rows.append((label, "key: Tab into the list", f"FAILED: {str(error)[:160]}; heard {reader.heard[-4:]}"))
        row, column = first_shown_row(app.find("table", "Food List"))[0], 0
    for step in range(1, 9):
        reader.clear()
        try:
            d.key("Down")
            heard_move(reader, "Food List", (row + step, column), f"{label}: Down {step} heard")
            outcome = f"heard: row {row + step + 1}, column {column + 1}"
        except DesktopError as error:
            outcome = f"FAILED: {str(error)[:160]}"
        rows.append((label, f"key: Down ({step} of 8)", outcome))


def picker_grids(d, app, reader, rows):
    page(d, app, None, "Meals")
    d.click(app.find("push button", "New"))
    picker = app.window(PICKER_TITLE)
    keys_into_food_list(d, app, reader, rows)
    check_grid(d, app, reader, "food picker: Food List", app.find("table", "Food List", within=picker), rows)
    page(d, app, picker, "Find Food by Name Search")
    d.type_text("galette")
    d.key("Return")
    results = app.find("table", "Foods Found", within=picker)
    wait_for(lambda: results.queryTable().nRows == 3, "the three galettes found", HEAR_TIMEOUT)
    check_grid(d, app, reader, "food picker: Foods Found", results, rows)
    d.click(app.find("push button", "Close", within=picker))
    d.wait_window_gone(PICKER_TITLE)


def exercise_picker_grid(d, app, reader, rows):
    page(d, app, None, "Exercises")
    d.click(app.find("push button", "New"))
    window = app.window(EXERCISE_PICKER_TITLE)
    check_grid(d, app, reader, "exercise picker: Exercise List", app.find("table", "Exercise List", within=window), rows)
    d.click(app.find("push button", "Cancel", within=window))
    d.wait_window_gone(EXERCISE_PICKER_TITLE)


def set_up_grid(d, app, reader, rows, item, title, grid_name, close="OK"):
    d.wait_active(MAIN_TITLE, HEAR_TIMEOUT)
    app.menu("Settings", item)
    window = app.window(title, HEAR_TIMEOUT)
    check_grid(d, app, reader, f"{title}: {grid_name}", app.find("table", grid_name, within=window), rows)
    d.click(app.find("push button", close, within=window))
    d.wait_window_gone(title)


def recipe_grid(d, app, reader, rows):
    d.wait_active(MAIN_TITLE, HEAR_TIMEOUT)
    app.menu("Settings", "Recipes...")
    window = app.window(RECIPES_TITLE)
    app.wait_text(app.find("text", "Recipe Name:", within=window), "Aa stew")
    check_grid(d, app, reader, "Recipe Setup: Ingredients/Foods Used",
               app.find("table", "Ingredients/Foods Used", within=window), rows)
    d.click(app.find("push button", "OK", within=window))
    d.wait_window_gone(RECIPES_TITLE)


def journey_reader_events_grids():
    rows = []
    with Desktop() as d:
        reader = Reader()  # listening before the program starts, as a reader already running is
        app = start_on_profile(d, ROWS)
        for label, part in (("journal", journal_grids), ("food picker", picker_grids),
                            ("exercise picker", exercise_picker_grid),
                            ("food set-up", lambda *a: set_up_grid(*a, "Foods and Meals...", FOOD_SETUP_TITLE, "Food List")),
                            ("exercise set-up", lambda *a: set_up_grid(*a, "Exercises and Activities...", EXERCISE_SETUP_TITLE, "Exercises")),
                            ("recipes", recipe_grid)):
            try:
                part(d, app, reader, rows)
            except DesktopError as error:
                rows.append((label, "-", f"FAILED: {str(error)[:160]}"))
                break  # the windows are in no known state for the next part
    print("reader events: each move of a grid's current cell")
    for label, move, outcome in rows:
        print(f"  {label:45} {move:32} {outcome}")
    failed = [row for row in rows if row[2].startswith("FAILED")]
    assert not failed, failed


def heard_after(d, app, reader, act):
    """What the reader is told of the act: the objects, the program having answered over the bus
    after the events it sent."""
    reader.clear()
    act()
    app.window(MAIN_TITLE).getState()
    reader.pump()
    return list(reader.heard), reader.told


def journey_reader_events_wheel():
    """The wheel turned over the journal's meals grid while the focus is in it, on a day of forty rows:
    the grid parks its current cell on the row's food as the view moves. A reader is told only of a
    cell in sight, the last object told having the keys: of the park at once when the row stays in
    sight, else once the wheel brings the row back."""
    import pyatspi
    from journeys_follow import FORTY_FOODS, calories_cell
    from journeys_profile_in_use import program_settings
    from journeys_typed import PROFILE
    rows = []
    with Desktop() as d:
        reader = Reader()
        d.prepare_data_file("tlg2x.dat", PROFILE + FORTY_FOODS)
        d.write_ini(program_settings(PersonID="1", ShowTutorial="0", OpenToday="0"))
        app = d.start_trimlog()
        app.window(MAIN_TITLE, timeout=30)
        d.click(app.find("push button", "Journal"))
        table = app.find("table", "Meals", within=app.window(MAIN_TITLE))
        wait_for(lambda: table.queryTable().nRows == 40, "forty rows")
        food = next(c for c in range(table.queryTable().nColumns)
                    if table.queryTable().getColumnDescription(c).startswith("Food"))
        for label, row in (("its row stays in sight", 5), ("its row scrolled away", 0)):
            d.click(calories_cell(table, row))
            park = ("cell", "Meals", row, food)
            faults = []
            for turn, button in (("down", 5), ("back", 4)):
                heard, told = heard_after(d, app, reader, lambda: d.click(table, button=button))
                cell = table.queryTable().getAccessibleAt(row, food)
                if heard and not told.getState().contains(pyatspi.STATE_FOCUSED):
                    faults.append(f"{turn}: the reader is told {place_of(told)} without the keys")
                if park in heard and not cell.getState().contains(pyatspi.STATE_SHOWING):
                    faults.append(f"{turn}: the reader is told the park out of sight")
                if turn == "down":
                    told_at_once = park in heard
                elif told_at_once == (park in heard):
                    faults.append(f"the park told {'twice' if told_at_once else 'never'}")
            rows.append((label, f"FAILED: {'; '.join(faults)}" if faults else
                         f"the park told {'at once' if told_at_once else 'once scrolled back'}"))
    print("reader events: the wheel turned with the focus in the meals grid")
    for label, outcome in rows:
        print(f"  {label:30} {outcome}")
    failed = [row for row in rows if row[1].startswith("FAILED")]
    assert not failed, failed
