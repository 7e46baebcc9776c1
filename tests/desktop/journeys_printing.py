"""Printing where no printer is installed: the same pages are offered as a PDF file."""

import datetime
import os
import re

from desktop import Desktop, pdf_images, pdf_lines, pdf_pages, wait_for
from journeys_catalogue_refusals import start_set_up

PDF_TITLE = "No Printer Installed - Save as PDF"
LESSON_TITLE = "Trimlog Vexa: Introduction and Feature Overview"
# No printer and the locale en_US: every print is on Letter paper, in points
LETTER = (612, 792)
NUTRIENTS = "Calories, Carbs, Fat, Protein, Fiber, Sodium, SatFat, Cholesterol, Sugar, NetCarbs"


def save_pdf(d, app, name):
    """Answers the save chooser of a print without a printer with a file in the run's folder; its path."""
    path = os.path.join(d.temp, name)
    d.wait_window(PDF_TITLE)
    d.activate(PDF_TITLE)
    # the chooser opens with its file name box in focus
    d.key("ctrl+a")
    d.type_text(path)
    d.key("Return")
    d.wait_window_gone(PDF_TITLE)
    wait_for(lambda: os.path.exists(path) and pdf_pages(path)[0] > 0, f"the PDF file {path}")
    return path


def assert_one_page(path, landscape=False):
    pages, (width, height) = pdf_pages(path)
    assert pages == 1, f"{path}: {pages} pages"
    size = (round(height), round(width)) if landscape else (round(width), round(height))
    assert size == LETTER, f"{path}: a page of {width} x {height} points"


def print_the_journal_day(d, app, day):
    d.click(app.find("push button", "Journal"))
    app.find_cell(app.find("table", "Meals"), "Banana, raw")
    d.click(app.find("push button", "Print"))
    path = save_pdf(d, app, "journal.pdf")
    assert_one_page(path, landscape=True)
    lines = pdf_lines(path)
    assert lines[0] == f"Dana Example: Meals Eaten on {day.month}/{day.day}/{day.year}", lines[:3]
    assert any(line.startswith("Breakfast") and "Banana, raw" in line for line in lines), lines


def print_the_weight_chart(d, app):
    d.click(app.find("push button", "Charts"))
    d.click(app.find("push button", "Print chart 1"))
    app.answer("Print Chart", "OK")
    path = save_pdf(d, app, "chart.pdf")
    assert_one_page(path, landscape=True)
    lines = pdf_lines(path)
    # the range is the one the chart shows
    assert re.fullmatch(r"Weight Lost by Week +\d+/\d+/\d{4} - \d+/\d+/\d{4}", lines[0]), lines[:3]


def journey_print_journal_and_chart():
    today = datetime.date.today()
    weeks = [(today - datetime.timedelta(weeks=w)).isoformat() for w in range(1, 6)]
    with Desktop() as d:
        app = start_set_up(d, [
            "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES " +
            ", ".join(f"(1, '{day}', {182.5 + w})" for w, day in enumerate(weeks, 1)),
            f"INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, IsPlanned, {NUTRIENTS}) "
            f"SELECT 1, 1, '{today.isoformat()}', 1, MealID, 1, 0, {NUTRIENTS} FROM meals_list "
            "WHERE MealDesc = 'Banana, raw'",
        ])
        print_the_journal_day(d, app, today)
        print_the_weight_chart(d, app)
        assert app.error_log() == "", app.error_log()


def journey_lesson_print_and_back():
    """A lesson's step printed to PDF, then Back on step 1: the selector comes and the lesson ends."""
    with Desktop() as d:
        lesson = d.start("lesson1")
        window = lesson.window(LESSON_TITLE, timeout=30)
        lesson.find("label", LESSON_TITLE + " (Step 1 of 8)", within=window)
        d.click(lesson.find("push button", "Print", within=window))
        lesson.answer("Print Tutorial Page", "OK")
        path = save_pdf(d, lesson, "lesson.pdf")
        assert_one_page(path, landscape=True)
        # the step prints as a picture of the window, so it holds no text to read
        size = window.queryComponent().getSize()
        assert pdf_images(path) == [(size[0], size[1])], (pdf_images(path), size)
        assert pdf_lines(path) == []
        d.click(lesson.find("push button", "< Back", within=window))
        selector = d.attach("lessonpick", timeout=30)
        selector.window("Trimlog Vexa Tutorials", timeout=30)
        wait_for(lambda: not d.live_pids("lesson1"), "the lesson's process to end")
        assert lesson.wait_exit() == 0
