#include "LessonFixture.h"

#include "lessons/Lessons.h"
#include "platform/Database.h"
#include "platform/Paths.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdlib>

using lessons::Lesson;
using lessons::PageItem;

namespace {

// Every title as the title band shows it, step by step; the spaces before "(Step" differ.
const QStringList Titles[5] = {
    {"Trimlog Vexa: Introduction and Feature Overview (Step 1 of 8)",
     "Getting Around the Program  (Step 2 of 8)",
     "About the Calendar, Journal, and Planner  (Step 3 of 8)",
     "Sources of Motivation and Education  (Step 4 of 8)",
     "Personalizing the Program and Editing Foods  (Step 5 of 8)",
     "Creating Recipes and Editing Exercises  (Step 6 of 8)",
     "Protecting Your Data and Getting the Help You Need  (Step 7 of 8)",
     "Tutorial Complete!"},
    {"Trimlog Vexa: Working with the Calendar (Step 1 of 8)",
     "Anatomy of the Calendar  (Step 2 of 8)",
     "The Anatomy of a Date  (Step 3 of 8)",
     "The Anatomy of a Selected Date  (Step 4 of 8)",
     "Using the Quick Journal and More  (Step 5 of 8)",
     "About the Statistics  (Step 6 of 8)",
     "About the Calendar Options  (Step 7 of 8)",
     "Tutorial Complete!"},
    {"Trimlog Vexa: Logging Your Meals with the Journal  (Step 1 of 9)",
     "Anatomy of the Journal  (Step 2 of 9)",
     "The Buttons on the Meals Tab  (Step 3 of 9)",
     "Working with Food Entries  (Step 4 of 9)",
     "Adding Foods and Meals to Your Journal  (Step 5 of 9)",
     "Adding Foods and Meals by Searching on a Name  (Step 6 of 9)",
     "Selecting Pre-Planned Meals and Foods  (Step 7 of 9)",
     "Additional Tips for Working With Meals  (Step 8 of 9)",
     "Tutorial Complete!"},
    {"Trimlog Vexa: Logging Your Exercises with the Journal  (Step 1 of 9)",
     "Anatomy of the Journal  (Step 2 of 9)",
     "The Buttons on the Exercises Tab  (Step 3 of 9)",
     "Working with Exercise Entries  (Step 4 of 9)",
     "Adding Exercises and Workouts to Your Journal  (Step 5 of 9)",
     "Automatically Adjusting the Calories Burned  (Step 6 of 9)",
     "Selecting Pre-Planned Exercises and Workouts  (Step 7 of 9)",
     "Additional Tips for Working With Exercises (Step 8 of 9)",
     "Tutorial Complete!"},
    {"Adding Foods, Tracking Nutrients, and Creating Recipes  (Step 1 of 13)",
     "About the Foods in Trimlog Vexa  (Step 2 of 13)",
     "Using the Food Setup Window  (Step 3 of 13)",
     "Adding Your Own Custom Foods  (Step 4 of 13)",
     "Entering Nutritional Values for a Custom Food (Step 5 of 13)",
     "About the Daily Nutritional Targets  (Step 6 of 13)",
     "Selecting and Creating Nutritional Targets  (Step 7 of 13)",
     "About the Nutrients and Creating Your Own  (Step 8 of 13)",
     "Working with the Nutrient Selections Window  (Step 9 of 13)",
     "About Recipes in Trimlog Vexa  (Step 10 of 13)",
     "Using the Recipe Setup Window  (Step 11 of 13)",
     "More About Using the Recipe Setup Window  (Step 12 of 13)",
     "Tutorial Complete!"},
};

constexpr int PageHeight = 5175;

QStringList titlesOf(const Lesson& lesson)
{
    QStringList titles;
    for (const lessons::LessonPage& page : lesson.pages)
        titles << page.title;
    return titles;
}

QStringList texts(const lessons::LessonPage& page, PageItem::Kind kind)
{
    QStringList found;
    for (const PageItem& item : page.items)
        if (item.kind == kind)
            found << item.text;
    return found;
}

} // namespace

TEST(LessonContent, StepsTitlesAndWindow)
{
    for (const LessonCase& c : AllLessons) {
        SCOPED_TRACE(c.number);
        const Lesson lesson = c.content();
        EXPECT_EQ(lesson.StepCount(), c.steps);
        EXPECT_EQ(titlesOf(lesson), Titles[c.number - 1]);
        EXPECT_EQ(lesson.FirstTitle(), Titles[c.number - 1].first());
        EXPECT_EQ(lesson.caption(), c.caption);
        EXPECT_EQ(lesson.clientWidth, c.number == 5 ? 9375 : 9360);
    }
}

TEST(LessonContent, TheSelectorListsTheLessonsInOrder)
{
    const QList<Lesson> all = lessons::allLessons();
    ASSERT_EQ(all.size(), 5);
    for (const LessonCase& c : AllLessons)
        EXPECT_EQ(all.at(c.number - 1).caption(), c.caption);
}

// Nothing is placed where the window never shows it (a panel may reach a few twips below the page's
// edge, as laid out).
TEST(LessonContent, EverythingLiesInsideThePage)
{
    for (const LessonCase& c : AllLessons) {
        const Lesson lesson = c.content();
        for (int k = 0; k < lesson.pages.size(); ++k) {
            const lessons::LessonPage& page = lesson.pages.at(k);
            const QRect area(0, 0, lesson.clientWidth, PageHeight);
            for (const PageItem& item : page.items) {
                SCOPED_TRACE(QStringLiteral("lesson %1 step %2: %3").arg(c.number).arg(k + 1).arg(item.text).toStdString());
                const QSize twips = item.isPicture() ? item.size * 15 : item.size;
                EXPECT_TRUE(area.contains(item.at)) << item.at.x() << "," << item.at.y();
                EXPECT_LE(item.at.x() + twips.width(), lesson.clientWidth);
                EXPECT_LE(item.at.y() + twips.height(), PageHeight + 30);
                EXPECT_FALSE(item.text.isEmpty() && item.kind != PageItem::Kind::Outline);
            }
            for (const lessons::Connector& connector : page.connectors)
                for (const QPoint& point : connector.points)
                    EXPECT_TRUE(area.contains(point)) << "lesson " << c.number << " step " << k + 1;
        }
    }
}

TEST(LessonContent, WelcomeAndClosingPagesAreShared)
{
    for (const LessonCase& c : AllLessons) {
        SCOPED_TRACE(c.number);
        const Lesson lesson = c.content();
        const lessons::LessonPage& first = lesson.pages.first();
        EXPECT_TRUE(texts(first, PageItem::Kind::LeadText).contains("Click the <Next> button to begin the tutorial."));
        EXPECT_EQ(texts(first, PageItem::Kind::ButtonExplanation),
                  QStringList({"Click here to print any step of the Tutorial as you go.",
                               "Click here to move to the previous step of the Tutorial.",
                               "Click here to move to the next step of the Tutorial.",
                               "Click here to exit the Tutorial at any time."}));
        EXPECT_EQ(first.connectors.size(), 4); // an arrow from each note down to its button
        const lessons::LessonPage& last = lesson.pages.last();
        EXPECT_EQ(texts(last, PageItem::Kind::FramedPicture), QStringList({"lesson_complete.gif"}));
        EXPECT_EQ(texts(last, PageItem::Kind::Picture), QStringList({"lesson_logo.gif"}));
        EXPECT_EQ(texts(last, PageItem::Kind::LeadText).size(), 2);
    }
}

TEST(LessonContent, SectionCaptionsOfThePages)
{
    const Lesson lesson1 = lessons::basLesson1();
    EXPECT_EQ(texts(lesson1.pages.at(1), PageItem::Kind::SectionCaption),
              QStringList({"Basic Navigation", "The Statistics Frame", "The Navigation Frame", "The Data Frame"}));
    EXPECT_EQ(lesson1.pages.at(5).top, 345); // this page sits a little higher than the others
    const Lesson lesson5 = lessons::basLesson5();
    EXPECT_EQ(texts(lesson5.pages.at(6), PageItem::Kind::SectionCaption),
              QStringList({"Selecting Targets for Your Profile", "Creating Your Own Target Values",
                           "Your Target Values by Nutrient", "When No Target Exists for Nutrient"}));
    EXPECT_EQ(texts(lesson5.pages.at(2), PageItem::Kind::SectionCaption).at(3),
              "Copying a Food to the \"My Foods\" List");
    // the nutrient selections page has its connectors in red
    for (const lessons::Connector& connector : lesson5.pages.at(8).connectors)
        EXPECT_EQ(connector.color, QColor(Qt::red));
}

// Every number of foods a lesson names is what the shipped data file holds (within 5%).
TEST(LessonContent, TheFoodCountsAreThoseThatShip)
{
    testsupport::TempFolders folders;
    platform::Database shipped;
    ASSERT_TRUE(shipped.open(platform::Paths::shippedFile(QStringLiteral("tlg2x.dat")),
                             platform::OpenMode::ReadOnlyFile)
                    .ok());
    const int foods = shipped.scalar(QStringLiteral("SELECT count(*) FROM meals_list WHERE RecordTypeID = 1;")).toInt();
    const int fastFoods = shipped.scalar(QStringLiteral("SELECT count(*) FROM meals_list WHERE RecordTypeID = 1 "
                                                        "AND MealGroupID = 21;"))
                              .toInt();
    ASSERT_GT(fastFoods, 0);
    const QRegularExpression claim(QStringLiteral("(\\d[\\d,]*)(?: or so)? (pre-loaded |fast )?foods"));
    int claims = 0;
    for (const LessonCase& c : AllLessons) {
        for (const lessons::LessonPage& page : c.content().pages) {
            for (const PageItem& item : page.items) {
                for (auto it = claim.globalMatch(item.text); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    const int said = m.captured(1).remove(QLatin1Char(',')).toInt();
                    const int real = m.captured(2) == QStringLiteral("fast ") ? fastFoods : foods;
                    EXPECT_LE(std::abs(said - real), real / 20) << c.caption << ": " << item.text.toStdString();
                    ++claims;
                }
                EXPECT_FALSE(item.text.contains(QStringLiteral("more than 6,000"))) << item.text.toStdString();
            }
        }
    }
    EXPECT_EQ(claims, 5); // lesson 1 step 5, lesson 3 step 4, lesson 5 steps 1 and 2 (twice)
}
