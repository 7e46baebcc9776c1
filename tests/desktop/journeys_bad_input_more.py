"""Hostile input typed through the real windows that journeys_bad_input.py leaves out: the wizard's
number and date boxes, the tools window's calculators, the exercise list's grid and the food picker."""

import datetime

from app import has_focus, text_of
from desktop import Desktop, wait_for
from journeys_bad_input import HOSTILE_NAME, dismiss
from journeys_catalogue_refusals import EXERCISES_TITLE, start_set_up
from journeys_first_start import MAIN_TITLE, WIZARD_TITLE, close_selector, fill_box
from journeys_journal import PICKER_TITLE, pick_food
from journeys_tools_logoff import TOOLS_TITLE, goal_box

OWN_EXERCISE = "A home routine"


def short_date(day):
    return f"{day.month}/{day.day}/{day.year}"


def years_before(day, years):
    try:
        return day.replace(year=day.year - years)
    except ValueError:  # 29 February
        return day.replace(year=day.year - years, day=28)


def wizard_with_bad_entries(d, app, today):
    """The wizard's pages with "NaN" for the inches and days that do not exist for both dates:
    each box shows its correction once left, and Finish stores what the boxes show."""
    wizard = app.window(WIZARD_TITLE, timeout=30)
    d.click(app.find("push button", "Next >", within=wizard))
    fill_box(d, app, "Name", "Dana Example", wizard)
    fill_box(d, app, "Height", "5", wizard)
    inches = fill_box(d, app, lambda name: name.lower() == "inches", "NaN", wizard)
    assert app.wait_text(inches, "0"), "no number is no height"
    birth = fill_box(d, app, "Birth Date", "2/30/1980", wizard)
    assert app.wait_text(birth, short_date(years_before(today, 30)))
    d.click(app.find("radio button", "Female", within=wizard))
    d.click(app.find("push button", "Next >", within=wizard))
    fill_box(d, app, "Goal Weight", "150", wizard)
    fill_box(d, app, "Starting Weight", "182.5", wizard)
    start = fill_box(d, app, "Starting Date", "13/1/2026", wizard)
    assert app.wait_text(start, short_date(today))
    next_button = app.find("push button", "Next >", within=wizard)
    while not app.find_all("push button", "Finish", within=wizard):
        d.click(next_button)
    d.click(app.find("push button", "Finish", within=wizard))
    d.wait_window_gone(WIZARD_TITLE)
    app.window(MAIN_TITLE, timeout=30)
    close_selector(d)


def refused_tools_goal(d, app):
    """The planner's goal box given "NaN": refused with a message, the box keeps it and the focus;
    a goal typed over it is taken, and closing the window changes no profile."""
    # the planner keeps its method, weekly amount and target date in the profile; nothing else changes
    profiles = ("SELECT PersonID, PersonName, Goal, HeightFeet, HeightInches, BirthDate, GenderID, NutTargetID "
                "FROM people ORDER BY PersonID")
    people = app.query(profiles)
    d.click(app.find("push button", "Tools"))
    app.answer("Please Remember...", "OK")
    tools = app.window(TOOLS_TITLE)
    box = goal_box(tools)
    d.click(box)
    d.key("ctrl+a")
    d.type_text("NaN")
    app.wait_text(box, "NaN")
    d.key("Tab")
    message = dismiss(d, app, "Invalid Goal")
    assert "numeric value" in message, message
    assert app.wait_text(box, "NaN")
    wait_for(lambda: has_focus(box), "the goal box to keep the focus")
    d.key("ctrl+a")
    d.type_text("160")
    d.key("Tab")
    wait_for(lambda: not has_focus(box), "the goal box to let the focus go")
    d.click(app.find("push button", "Close", within=tools))
    d.wait_window_gone(TOOLS_TITLE)
    assert app.query(profiles) == people, app.query(profiles)


def journey_bad_input_wizard_and_tools():
    today = datetime.date.today()
    with Desktop() as d:
        app = d.start_trimlog()
        wizard_with_bad_entries(d, app, today)
        assert app.query("SELECT HeightFeet, HeightInches, BirthDate FROM people WHERE PersonID = 1") == [
            (5, 0.0, years_before(today, 30).isoformat())]
        assert app.query("SELECT ThisDate, ThisWeight FROM weight_loss WHERE PersonID = 1") == [
            (today.isoformat(), 182.5)]
        refused_tools_goal(d, app)
        assert app.error_log() == "", app.error_log()


def choose_own_exercises(d, app, window):
    """The list box (named by its caption, showing its entry) dropped down with F4, its third
    entry "My Exercises" taken with the keyboard; the grid then lists the own exercises only."""
    box = wait_for(lambda: next((c for c in app.find_all("text", within=window) if text_of(c) == "All Exercise Lists"),
                                None), "the exercise list box")
    d.click(box)
    d.key("F4")
    d.key("Down", "Down", "Return")
    app.wait_text(box, "My Exercises")


def exercise_cells(d, app):
    """An own exercise's description typed over with quotes and an SQL fragment: stored as typed; its
    minutes given "NaN": refused with a message, the minutes stored stay. (Emoji and right-to-left
    text in the cells are the offscreen table's: xdotool's remapped keys may drop one in a grid.)"""
    others = app.query("SELECT * FROM activities_list WHERE ActivityID <> 9001 ORDER BY ActivityID")
    app.menu("Settings", "Exercises and Activities...")
    window = app.window(EXERCISES_TITLE)
    choose_own_exercises(d, app, window)
    table = app.find("table", "Exercises", within=window)
    wait_for(lambda: table.queryTable().nRows == 1, "the grid to list the own exercise only")
    d.click(app.find_cell(table, OWN_EXERCISE))
    d.key("ctrl+a")
    d.type_text(HOSTILE_NAME)
    d.key("Tab")
    d.key("ctrl+a")
    d.type_text("NaN")
    d.key("Tab")
    # OK writes the row: the minutes are refused with a message
    d.click(app.find("push button", "OK", within=window))
    message = dismiss(d, app, "Invalid Entry")
    assert "NaN" in message, message
    if d.window_ids(EXERCISES_TITLE):
        d.click(app.find("push button", "OK", within=window))
    d.wait_window_gone(EXERCISES_TITLE)
    row = app.query("SELECT ActivityDesc, Duration FROM activities_list WHERE ActivityID = 9001")
    assert row == [(HOSTILE_NAME, 30.0)], row
    assert app.query("SELECT * FROM activities_list WHERE ActivityID <> 9001 ORDER BY ActivityID") == others


def picker_servings(d, app):
    """The food picker's servings box given 1e308: refused with the servings message and nothing
    added; 99999 typed over it is added as typed."""
    d.click(app.find("push button", "Journal"))
    picker = pick_food(d, app, "banana", "Banana, raw")
    # the servings box shows beside the row clicked, with one serving
    servings = wait_for(lambda: next((box for box in app.find_all("text", within=picker) if text_of(box) == "1"), None),
                        "the servings box")
    d.click(servings)
    d.key("ctrl+a")
    d.type_text("1e308")
    app.wait_text(servings, "1e308")
    d.click(app.find("push button", "Add + Close", within=picker))
    message = dismiss(d, app, "Invalid Number of Servings")
    assert "number of servings" in message, message
    wait_for(lambda: has_focus(servings), "the servings box to have the focus again")
    assert app.query("SELECT count(*) FROM meals WHERE PersonID = 1") == [(0,)]
    d.key("ctrl+a")
    d.type_text("99999")
    d.click(app.find("push button", "Add + Close", within=picker))
    d.wait_window_gone(PICKER_TITLE)
    rows = app.query("SELECT MealDesc, meals.Amount FROM meals JOIN meals_list USING (MealID) WHERE PersonID = 1")
    assert rows == [("Banana, raw", 99999.0)], rows


def journey_bad_input_exercises_and_picker():
    with Desktop() as d:
        app = start_set_up(d, [
            f"INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
            f"VALUES (9001, '{OWN_EXERCISE}', 30, 150, 2)"])
        tables = app.query("SELECT count(*) FROM sqlite_schema WHERE type = 'table'")
        exercise_cells(d, app)
        picker_servings(d, app)
        assert app.query("SELECT count(*) FROM sqlite_schema WHERE type = 'table'") == tables
        assert app.error_log() == "", app.error_log()
