#include "lessons/Lessons.h"

#include "lessons/CommonPages.h"
#include "lessons/PageItems.h"

// Lesson 2: the weight calendar.
namespace lessons {

using namespace items;

namespace lesson2 {
namespace {

LessonPage welcome()
{
    return welcomePage({
        QStringLiteral("Trimlog Vexa: Working with the Calendar (Step 1 of 8)"),
        picture(240, 120, 201, 144, QStringLiteral("lesson_main_calendar.gif")),
        QStringLiteral("Welcome to the lesson on the calendar! By the end of it you will know how to use the "
                       "calendar to track your weight."),
        QRect(3720, 240, 4815, 1095),
    });
}

LessonPage anatomy()
{
    LessonPage page;
    page.title = QStringLiteral("Anatomy of the Calendar  (Step 2 of 8)");
    page.items = {
        picture(240, 240, 317, 227, QStringLiteral("lesson_calendar_month.gif")),
        caption(5640, 120, 3495, QStringLiteral("Changing Calendar Months")),
        panel(5640, 480, 3495, 855,
              QStringLiteral("These two buttons move to the previous and the next month. The Today button takes "
                             "you back to the current date.")),
        caption(5640, 1440, 3495, QStringLiteral("Click on a Date...Enter Your Weight!")),
        panel(5640, 1800, 3495, 735,
              QStringLiteral("Entering your weight is that simple. Each day shows more than the weight, as the "
                             "next steps explain.")),
        caption(5640, 2565, 3495, QStringLiteral("Your Weekly and Monthly Totals")),
        panel(5640, 2925, 3495, 615,
              QStringLiteral("Worked out as you enter weights, so you see at a glance how you are doing.")),
        caption(3840, 3840, 5295, QStringLiteral("Calendar Display Options")),
        panel(3840, 4200, 5295, 855,
              QStringLiteral("These two options choose the nutrient shown in each day and whether the daily loss "
                             "is shown. Clear \"Show Daily Loss\" for a plainer calendar. The program remembers "
                             "both settings.")),
    };
    page.connectors = {
        connector({QPoint(5640, 247), QPoint(5280, 247), QPoint(3636, 1125)}),
        connector({QPoint(5640, 1567), QPoint(5280, 1567), QPoint(3127, 2420)}),
        connector({QPoint(5640, 2692), QPoint(5280, 2692), QPoint(4632, 2320)}),
        connector({QPoint(4400, 3840), QPoint(3900, 3420)}),
    };
    return page;
}

LessonPage date()
{
    LessonPage page;
    page.title = QStringLiteral("The Anatomy of a Date  (Step 3 of 8)");
    page.items = {
        picture(2880, 1320, 193, 145, QStringLiteral("lesson_day_cell.gif")),
        panel(720, 495, 1305, 330, QStringLiteral("This is the date.")),
        panel(6240, 240, 2760, 885,
              QStringLiteral("The pounds lost since the previous weight you entered, worked out for you.")),
        panel(6240, 1200, 2760, 645,
              QStringLiteral("\"Show Daily Weight Loss\" under the calendar turns it on and off.")),
        panel(6000, 3000, 3000, 1245,
              QStringLiteral("The day's total of one of the ten nutrients tracked in the journal. It is worked out "
                             "from the meals and exercises you enter; you never type it in.")),
        panel(6000, 4320, 3000, 645,
              QStringLiteral("The \"Show Nutrient\" choice below the calendar selects the nutrient shown.")),
        panel(360, 3600, 2280, 1245,
              QStringLiteral("Click here and type the day's weight. Press Enter or Tab, or click another day, to "
                             "save it.")),
    };
    page.connectors = {
        connector({QPoint(2025, 660), QPoint(3090, 1530)}),
        connector({QPoint(6240, 682), QPoint(5430, 1530)}),
        connector({QPoint(6000, 3620), QPoint(4800, 2370)}),
        connector({QPoint(2640, 4220), QPoint(3780, 3090)}),
    };
    return page;
}

LessonPage selectedDate()
{
    LessonPage page;
    page.title = QStringLiteral("The Anatomy of a Selected Date  (Step 4 of 8)");
    page.items = {
        panel(3600, 360, 5040, 795,
              QStringLiteral("The Quick Journal button appears on the day you click. It opens the Quick Journal, a "
                             "floating window for the day's meals, exercises, body measurements and notes.")),
        picture(360, 1320, 193, 145, QStringLiteral("lesson_day_selected.gif")),
        picture(5400, 1440, 232, 100, QStringLiteral("lesson_quick_journal_small.gif")),
        panel(6120, 3000, 2040, 285, QStringLiteral("The Quick Journal window")),
        panel(3600, 3960, 4440, 765,
              QStringLiteral("The day you click changes from white to this color, or to the color of your own "
                             "color scheme.")),
    };
    page.connectors = {
        connector({QPoint(3600, 757), QPoint(2910, 757), QPoint(2910, 1845)}),
        connector({QPoint(6600, 1155), QPoint(6600, 1500)}),
        connector({QPoint(3600, 4342), QPoint(540, 4342), QPoint(540, 2595)}),
    };
    return page;
}

LessonPage quickJournal()
{
    LessonPage page;
    page.title = QStringLiteral("Using the Quick Journal and More  (Step 5 of 8)");
    page.items = {
        caption(240, 120, 3960, QStringLiteral("How Often Should You Weigh-in?")),
        panel(240, 480, 3960, 1395,
              QStringLiteral("It doesn't matter! The program needs no weight every day and makes up nothing for "
                             "the days you skip, so weigh yourself as often as you like, even once a week.")),
        picture(4800, 120, 264, 104, QStringLiteral("lesson_calendar_weigh_ins.gif")),
        caption(240, 2100, 3960, QStringLiteral("Entering Data into the Quick Journal")),
        panel(240, 2460, 3960, 915,
              QStringLiteral("The Quick Journal is a small version of the full journal and works the same way. "
                             "The journal lessons show how to enter data in it.")),
        picture(4560, 2445, 302, 130, QStringLiteral("lesson_quick_journal.gif")),
        caption(240, 3540, 3960, QStringLiteral("Moving and Sizing the Quick Journal")),
        panel(240, 3900, 3960, 1035,
              QStringLiteral("The Quick Journal is meant to stay open beside the calendar. Move it and size it "
                             "with the mouse; it works best on a large screen.")),
    };
    return page;
}

LessonPage statistics()
{
    LessonPage page;
    page.title = QStringLiteral("About the Statistics  (Step 6 of 8)");
    page.items = {
        caption(240, 120, 4080, QStringLiteral("About the Statistics")),
        panel(240, 480, 4080, 1485,
              QStringLiteral("The statistics above the calendar are updated as you enter weights. They measure "
                             "your progress and keep you motivated. Some need a weight loss before they can be "
                             "worked out and show \"--\" until then.")),
        caption(4920, 120, 4080, QStringLiteral("More Data Equals More Accuracy")),
        panel(4920, 480, 4080, 1245,
              QStringLiteral("Like any statistic, they grow more accurate with more data. This matters most for "
                             "\"Lbs/Week\", \"Days Left\" and \"Proj. Date\", which may look unbelievable at "
                             "first and settle as you add data.")),
        panel(1800, 2160, 1275, 795, QStringLiteral("Your goal weight, from your settings.")),
        panel(4200, 2160, 1920, 795, QStringLiteral("Your pace so far. It changes as you add weights.")),
        panel(6840, 2160, 2160, 795,
              QStringLiteral("The projected days to your goal; more accurate with more data.")),
        picture(1080, 3120, 480, 38, QStringLiteral("lesson_statistics_bar.gif")),
        panel(720, 3840, 1275, 675, QStringLiteral("The weight you have lost so far.")),
        panel(2760, 3840, 1785, 675, QStringLiteral("The weight you still have to lose.")),
        panel(5640, 3840, 1995, 795,
              QStringLiteral("Your projected goal date; more accurate with more data.")),
        panel(360, 4860, 8640, 285,
              QStringLiteral("Note: the statistics here are shown in US units. With the metric system they read "
                             "\"Kg\".")),
    };
    page.connectors = {
        connector({QPoint(2437, 2955), QPoint(1680, 3150)}),
        connector({QPoint(5160, 2955), QPoint(4080, 3150)}),
        connector({QPoint(7920, 2955), QPoint(6480, 3150)}),
        connector({QPoint(1357, 3840), QPoint(2880, 3660)}),
        connector({QPoint(3652, 3840), QPoint(5280, 3660)}),
        connector({QPoint(6637, 3840), QPoint(7680, 3660)}),
    };
    return page;
}

LessonPage options()
{
    LessonPage page;
    page.title = QStringLiteral("About the Calendar Options  (Step 7 of 8)");
    page.items = {
        caption(240, 120, 4680, QStringLiteral("Other Calendar Options")),
        panel(240, 480, 4560, 795,
              QStringLiteral("More options change the calendar's look: choose \"Program Options...\" on the "
                             "Settings menu, then its \"Display\" tab.")),
        picture(5640, 120, 188, 129, QStringLiteral("lesson_settings_program_options.gif")),
        picture(240, 1395, 296, 242, QStringLiteral("lesson_options_display.gif")),
        caption(5160, 2220, 3960, QStringLiteral("About the Calendar Options")),
        panel(5160, 2580, 3960, 645,
              QStringLiteral("Each Display option changes the calendar, and some change other parts of the "
                             "program too.")),
        panel(5160, 3300, 3960, 645,
              QStringLiteral("Pick the nutrient tracked on the calendar from the list given.")),
        panel(5160, 4020, 3960, 885,
              QStringLiteral("The color scheme changes the calendar too. Each profile has its own; the one in "
                             "these pictures is called \"Breathtaking Blue\".")),
    };
    return page;
}

LessonPage complete()
{
    return closingPage({
        QStringLiteral("Congratulations! You have learned how to use the calendar to track your weight loss, "
                       "and more."),
        QRect(3000, 240, 4815, 855),
        QRect(3000, 1200, 4575, 735),
    });
}

} // namespace
} // namespace lesson2

Lesson basLesson2()
{
    using namespace lesson2;
    Lesson lesson;
    lesson.name = QStringLiteral("Working with the Calendar");
    lesson.pages = {welcome(), anatomy(), date(), selectedDate(), quickJournal(), statistics(), options(), complete()};
    return lesson;
}

} // namespace lessons
