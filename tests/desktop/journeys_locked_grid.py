"""A journal grid cell typed while another program holds the data file locked."""

from app import App
from desktop import Desktop, wait_for
from journeys_bad_input import dismiss, hold_write_lock
from journeys_typed import start_on_profile

# Two bananas and two slow walks on the day the journal opens on.
ROWS = [
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories) "
    "VALUES (1, 1, '2004-03-02', 1, 2815, 1, 105), (1, 2, '2004-03-02', 2, 2815, 1, 105)",
    "INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Calories) "
    "VALUES (1, 1, '2004-03-02', 2, 30, 90), (1, 2, '2004-03-02', 2, 20, 60)",
]


def cell_of(grid, row, caption):
    """The grid's cell in that row under the column of that caption."""
    table = grid.queryTable()
    column = next(c for c in range(table.nColumns) if table.getColumnDescription(c) == caption)
    return table.getAccessibleAt(row, column)


def dump(app):
    with app.db() as db:
        return "\n".join(db.iterdump())


def typed_while_locked(d, app, grid_name, caption, text, question, answer):
    """Types text over the grid's first cell under caption while the file is locked and leaves the
    row, answering the question the cell asks: the save is refused with a box, and the cell still
    shows the text. Gives the lock."""
    grid = app.find("table", grid_name)
    d.click(cell_of(grid, 0, caption))
    lock = hold_write_lock(app)
    d.key("ctrl+a")
    d.type_text(text)
    d.key("Down")  # leaves the row, which stores it
    app.answer(question, answer)
    message = dismiss(d, app, "Error Saving Data")
    assert "in use by another program" in message, message
    wait_for(lambda: cell_of(grid, 0, caption).name == text, f'"{text}" still shown under {caption}')
    return lock


def journey_locked_grid_cell():
    """A serving count and minutes typed while another program holds the data file locked: the user
    is told they were not saved and still sees them; once the lock goes, the next commit stores them
    and nothing else in the file changed."""
    with Desktop() as d:
        app = start_on_profile(d, ROWS)
        d.click(app.find("push button", "Journal"))
        App.table_rows(app.find("table", "Meals"))
        before = dump(app)

        lock = typed_while_locked(d, app, "Meals", "Amount", "3", "Adjust Nutrients?", "Yes")
        lock.rollback()
        lock.close()
        assert dump(app) == before, "nothing was written while the file was locked"
        d.key("Down")  # leaving the row again stores what it holds
        wait_for(lambda: app.query("SELECT Amount, Calories FROM meals WHERE PersonID = 1 AND RecordID = 1") == [(3.0, 315.0)],
                 "the serving count and its calories to be stored")

        d.click(app.find("page tab", lambda name: name.strip() == "Exercises/Workouts"))
        lock = typed_while_locked(d, app, "Exercises", "Minutes", "45", "Adjust Calories Burned", "No")
        lock.rollback()
        lock.close()
        d.click(app.find("push button", "Calendar"))  # leaving the window stores it
        wait_for(lambda: app.query("SELECT Duration FROM activities WHERE PersonID = 1 ORDER BY RecordID") == [(45.0,), (20.0,)],
                 "the minutes to be stored")
        assert app.query("SELECT Amount, Calories FROM meals WHERE PersonID = 1 ORDER BY RecordID") == [(3.0, 315.0), (1.0, 105.0)]
        assert app.query("SELECT Calories FROM activities WHERE PersonID = 1 ORDER BY RecordID") == [(90.0,), (60.0,)]
        assert app.query("PRAGMA integrity_check") == [("ok",)]
