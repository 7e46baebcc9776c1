"""The tutorial selector and the lessons it starts."""

from desktop import Desktop


def journey_selector_starts_a_lesson():
    with Desktop() as d:
        selector = d.start("lessonpick")
        window = selector.window("Trimlog Vexa Tutorials", timeout=30)
        d.click(selector.find("list item", "Lesson 2:  Working with the Calendar", within=window))
        d.click(selector.find("push button", "Start Lesson", within=window))
        assert selector.wait_exit() == 0, "the selector closes once its lesson runs"
        lesson = d.attach("lesson2")
        tutorial = lesson.window("Trimlog Vexa: Working with the Calendar", timeout=30)
        lesson.find("label", "Trimlog Vexa: Working with the Calendar (Step 1 of 8)", within=tutorial)
        d.click(lesson.find("push button", "Next >", within=tutorial))
        lesson.find("label", lambda name: name.endswith("(Step 2 of 8)"), within=tutorial)
        lesson.find("label", "Changing Calendar Months", within=tutorial)
        d.click(lesson.find("push button", "Exit", within=tutorial))
        lesson.wait_exit()
        assert d.live_pids("lesson2") == []
