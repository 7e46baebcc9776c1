// Moving between months with the buttons and between days with the keys and the mouse.
#include "CalendarWindowFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QPushButton>

#include "platform/HelpWindow.h"

#include <functional>

namespace {

void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(target, key, modifiers);
}

} // namespace

TEST_F(CalendarWindowTest, MonthButtonsCrossYearEnds)
{
    openCalendar();
    for (int k = 0; k < 9; ++k)
        QTest::mouseClick(window->cmdNextMonth, Qt::LeftButton);
    EXPECT_EQ(window->txtMonth->text(), "December, 2026");
    EXPECT_EQ(window->cmdPrevMonth->text(), "       Nov");
    EXPECT_EQ(window->cmdNextMonth->text(), "Jan        ");
    QTest::mouseClick(window->cmdNextMonth, Qt::LeftButton);
    EXPECT_EQ(window->txtMonth->text(), "January, 2027");
    // The month's first day is active and its box has the focus.
    EXPECT_EQ(window->txtCurrentDate->date(), QDate(2027, 1, 1));
    EXPECT_EQ(core::mainState().ActiveDate, QDate(2027, 1, 1));
    EXPECT_EQ(QApplication::focusWidget(), box(QDate(2027, 1, 1)));
    QTest::mouseClick(window->cmdPrevMonth, Qt::LeftButton);
    QTest::mouseClick(window->cmdPrevMonth, Qt::LeftButton);
    EXPECT_EQ(window->txtMonth->text(), "November, 2026");
    EXPECT_EQ(window->txtCurrentDate->date(), QDate(2026, 11, 1));
}

TEST_F(CalendarWindowTest, TodayBringsBackTodaysMonthAndLeavesTheFocus)
{
    openCalendar();
    window->GotoCalendarDate(20, 7, 2025);
    EXPECT_EQ(window->txtMonth->text(), "July, 2025");
    QTest::mouseClick(window->cmdToday, Qt::LeftButton);
    EXPECT_EQ(window->txtMonth->text(), "March, 2026");
    EXPECT_EQ(window->txtCurrentDate->date(), march(10));
    EXPECT_EQ(QApplication::focusWidget(), window->cmdToday);
    EXPECT_EQ(back(window->lblGrid[cellOf(march(10))]), units::toQColor(ProfileColor));
    EXPECT_EQ(back(window->lblGrid[cellOf(march(1))]), units::toQColor(0xFFFFFF));
}

TEST_F(CalendarWindowTest, ArrowKeysMoveBetweenDays)
{
    openCalendar();
    ASSERT_EQ(QApplication::focusWidget(), box(march(10)));
    pressKey(box(march(10)), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), box(march(11)));
    EXPECT_EQ(window->txtCurrentDate->date(), march(11));
    pressKey(box(march(11)), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), box(march(18)));
    pressKey(box(march(18)), Qt::Key_Up);
    pressKey(box(march(11)), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), box(march(10)));
    // Up from the first row and Left from the first cell go nowhere.
    QTest::mouseClick(box(march(1)), Qt::LeftButton);
    pressKey(box(march(1)), Qt::Key_Left);
    pressKey(box(march(1)), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), box(march(1)));
}

TEST_F(CalendarWindowTest, ArrowKeysStopAtTheMonthsEnd)
{
    openCalendar();
    // 31 March lies in cell 31; cell 32 is 1 April, a grey day.
    QTest::mouseClick(box(march(31)), Qt::LeftButton);
    pressKey(box(march(31)), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), box(march(31)));
    QTest::mouseClick(box(march(28)), Qt::LeftButton);
    pressKey(box(march(28)), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), box(march(28)));
    // Across the year's end the neighbours are days of another month too.
    window->GotoCalendarDate(1, 1, 2027);
    ASSERT_EQ(QApplication::focusWidget(), box(QDate(2027, 1, 1)));
    pressKey(box(QDate(2027, 1, 1)), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), box(QDate(2027, 1, 1)));
    pressKey(box(QDate(2027, 1, 1)), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), box(QDate(2027, 1, 8)));
}

TEST_F(CalendarWindowTest, ArrowKeysEditATextWithTheCaretInside)
{
    addWeight(march(10), 180, 0);
    openCalendar();
    calendar::WeightBox* day = box(march(10));
    ASSERT_EQ(QApplication::focusWidget(), day);
    // Right after entering, the whole text is selected and the arrow moves to the next day.
    EXPECT_EQ(day->selectedText(), "180");
    day->setCursorPosition(1);
    pressKey(day, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), day);
    EXPECT_EQ(day->cursorPosition(), 2);
    day->selectAll();
    pressKey(day, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), day);
    day->selectAll();
    pressKey(day, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), box(march(11)));
}

TEST_F(CalendarWindowTest, ClicksOnACellGoToItsWeightBox)
{
    openCalendar();
    const int cell = cellOf(march(17));
    QTest::mouseClick(window->txtDateGrid[cell], Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), box(march(17)));
    QTest::mouseClick(window->lblGrid[cellOf(march(24))], Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(QApplication::focusWidget(), box(march(24)));
    // A grey day of another month takes nothing.
    QTest::mouseClick(window->txtDateGrid[cellOf(QDate(2026, 4, 3))], Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), box(march(24)));
    EXPECT_EQ(window->txtCurrentDate->date(), march(24));
}

TEST_F(CalendarWindowTest, TheQuickJournalButtonSitsOnTheActiveDay)
{
    QDate opened;
    core::pendingHooks().OpenQuickDiary = [&](const QDate& day) { opened = day; };
    openCalendar();
    const QRect cell = window->lblGrid[cellOf(march(10))]->geometry();
    EXPECT_EQ(window->cmdDiary->geometry().topLeft(), cell.topLeft() + QPoint(20, 1));
    QTest::mouseClick(window->cmdDiary, Qt::LeftButton);
    EXPECT_EQ(opened, march(10));
}

TEST_F(CalendarWindowTest, EnterMovesToTheNextDay)
{
    openCalendar();
    QTest::keyClicks(box(march(10)), "180");
    QTest::keyClick(box(march(10)), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), box(march(11)));
    EXPECT_EQ(storedRow(march(10))->weight, 180.0);
}

TEST_F(CalendarWindowTest, TipsOpenTheHelpAtTheCalendarsPlace)
{
    openCalendar();
    QTest::mouseClick(window->cmdTips, Qt::LeftButton);
    platform::HelpWindow* help = platform::HelpWindow::instance();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    platform::HelpWindow::discard();
}

// Every door into another day's box selects its weight, so that what is typed replaces it: with
// the queue run between the door and the keys (an idle program), and with the keys handled
// straight after the door's own input, before anything queued (a busy or stopped program gets
// them in one batch).
TEST_F(CalendarWindowTest, WhatIsTypedReplacesTheWeightOfADayEnteredByAnyDoor)
{
    for (int day = 1; day <= 31; ++day)
        addWeight(march(day), 180 - day / 4.0, 0);
    // April's first day stands in the cell March's 4th stood in.
    addWeight(QDate(2026, 4, 1), 171.5, 0);
    openCalendar();
    auto focusDay = [this](const QDate& day) {
        box(day)->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    };
    auto pressOn = [](QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(control, key, modifiers);
    };
    struct Door {
        const char* name;
        std::function<void(const QDate& day)> enter;
    };
    const QList<Door> doors{
        {"click", [&](const QDate& day) { focusDay(day.addDays(-1)); QTest::mouseClick(box(day), Qt::LeftButton); }},
        {"click at the text's end", [&](const QDate& day) {
             focusDay(day.addDays(-1));
             QTest::mouseClick(box(day), Qt::LeftButton, {}, QPoint(box(day)->width() - 3, box(day)->height() / 2));
         }},
        {"click on the day number", [&](const QDate& day) {
             focusDay(day.addDays(-1));
             QTest::mouseClick(window->txtDateGrid[cellOf(day)], Qt::LeftButton);
         }},
        {"Tab", [&](const QDate& day) { focusDay(day.addDays(-1)); pressOn(box(day.addDays(-1)), Qt::Key_Tab); }},
        {"Shift+Tab", [&](const QDate& day) {
             focusDay(day.addDays(1));
             pressOn(box(day.addDays(1)), Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"Enter", [&](const QDate& day) { focusDay(day.addDays(-1)); pressOn(box(day.addDays(-1)), Qt::Key_Return); }},
        {"arrow key", [&](const QDate& day) { focusDay(day.addDays(-7)); pressOn(box(day.addDays(-7)), Qt::Key_Down); }},
        {"reader's focus", [&](const QDate& day) {
             focusDay(day.addDays(-1));
             QAccessible::queryAccessibleInterface(box(day))->actionInterface()->doAction(
                 QAccessibleActionInterface::setFocusAction());
         }},
    };
    int day = 8;
    for (const bool idle : {true, false}) {
        for (const Door& door : doors) {
            SCOPED_TRACE(std::string(door.name) + (idle ? ", idle" : ", keys in one batch"));
            const QDate target = march(++day);
            door.enter(target);
            if (idle)
                QCoreApplication::processEvents();
            // The keys go where the focus is when they are handled.
            QTest::keyClicks(QApplication::focusWidget(), "160");
            EXPECT_EQ(QApplication::focusWidget(), box(target));
            EXPECT_EQ(box(target)->text(), "160");
        }
    }

    // The month button puts the focus into the new month's first day, in the cell of the day last
    // entered: another day's box all the same.
    typeWeight(march(4), "176");
    QTest::mouseClick(window->cmdNextMonth, Qt::LeftButton);
    ASSERT_EQ(storedRow(march(4))->weight, 176.0);
    ASSERT_EQ(QApplication::focusWidget(), box(QDate(2026, 4, 1)));
    QTest::keyClicks(box(QDate(2026, 4, 1)), "160");
    EXPECT_EQ(box(QDate(2026, 4, 1))->text(), "160");
}

// The box being typed in keeps its caret at a click; coming back into the box last entered keeps
// it too: only another day's box has its weight selected.
TEST_F(CalendarWindowTest, AClickIntoTheBoxLastEnteredPlacesTheCaret)
{
    addWeight(march(3), 180, 0);
    openCalendar();
    calendar::WeightBox* day = box(march(3));
    QTest::mouseClick(day, Qt::LeftButton);
    ASSERT_EQ(day->selectedText(), "180");
    QTest::mouseClick(day, Qt::LeftButton, {}, QPoint(2, day->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(day->hasSelectedText());
    EXPECT_EQ(day->cursorPosition(), 0);

    window->chkShowLoss->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(day, Qt::LeftButton, {}, QPoint(2, day->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), day);
    EXPECT_FALSE(day->hasSelectedText());
}
