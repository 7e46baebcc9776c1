// The date picker, opened for a date box as every window's calendar button opens it.
#include <gtest/gtest.h>

#include "calendar/Rewards.h"
#include "calendar/frmCalendar.h"
#include "core/PendingHooks.h"
#include "core/WindowHelpers.h"
#include "support/FixedClock.h"
#include "support/Responder.h"
#include "support/TempFolders.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using calendar::frmCalendar;
using Finish = tests::Responder::Finish;

namespace {

class DatePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetPendingHooks();
        core::setPendingHookLog([](const QString&) {});
        calendar::installCalendarHooks();
        auto* layout = new QVBoxLayout(&owner);
        txtDate = new QLineEdit(&owner);
        txtDate->setObjectName(QStringLiteral("txtDate"));
        layout->addWidget(txtDate);
        owner.show();
    }
    void TearDown() override
    {
        core::resetPendingHooks();
        core::resetWindowHelpersState();
    }

    // Opens the picker for the box holding text, and lets drive work in it.
    void pick(const QString& text, std::function<void(frmCalendar&)> drive, Finish finish = Finish::ByCallback)
    {
        txtDate->setText(text);
        tests::Responder responder;
        responder.expectWindow<frmCalendar>(std::move(drive), finish);
        core::ShowCalendar(txtDate);
    }

    testsupport::TempFolders folders;
    testsupport::FixedClock clock{QDate(2026, 3, 10)};
    QWidget owner;
    QLineEdit* txtDate = nullptr;
};

} // namespace

TEST_F(DatePickerTest, OpensOnTheBoxsDateAndWritesTheChosenDay)
{
    pick("3/15/2004", [](frmCalendar& picker) {
        EXPECT_EQ(picker.windowTitle(), "Select a Date");
        EXPECT_EQ(picker.date(), QDate(2004, 3, 15));
        EXPECT_EQ(picker.cboYear->currentText(), "2004");
        EXPECT_EQ(picker.cboYear->count(), 201);
        EXPECT_EQ(picker.lblMonthTitle->text(), "March 2004");
        QTest::mouseClick(picker.cmdNextMonth, Qt::LeftButton);
        EXPECT_EQ(picker.date(), QDate(2004, 4, 15));
        QTest::mouseClick(picker.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(txtDate->text(), "4/15/2004");
    EXPECT_EQ(owner.focusWidget(), txtDate);
}

TEST_F(DatePickerTest, ABoxWithoutADateOpensOnToday)
{
    for (const char* text : {"", "not a date"}) {
        pick(text, [](frmCalendar& picker) {
            EXPECT_EQ(picker.date(), QDate(2026, 3, 10));
            EXPECT_EQ(picker.cboYear->currentText(), "2026");
            QTest::mouseClick(picker.cmdCancel, Qt::LeftButton);
        });
        EXPECT_EQ(txtDate->text(), text);
    }
}

TEST_F(DatePickerTest, AYearOutsideTheListSelectsNone)
{
    pick("1/5/1850", [](frmCalendar& picker) {
        EXPECT_EQ(picker.date(), QDate(1850, 1, 5));
        EXPECT_EQ(picker.cboYear->currentIndex(), -1);
    }, Finish::Reject);
    EXPECT_EQ(txtDate->text(), "1/5/1850");
}

TEST_F(DatePickerTest, MonthButtonsKeepTheDayWithinTheMonth)
{
    pick("1/31/2005", [](frmCalendar& picker) {
        QTest::mouseClick(picker.cmdNextMonth, Qt::LeftButton);
        EXPECT_EQ(picker.date(), QDate(2005, 2, 28));
        QTest::mouseClick(picker.cmdPrevMonth, Qt::LeftButton);
        EXPECT_EQ(picker.date(), QDate(2005, 1, 28));
        QTest::mouseClick(picker.cmdPrevMonth, Qt::LeftButton);
        EXPECT_EQ(picker.date(), QDate(2004, 12, 28));
        EXPECT_EQ(picker.cboYear->currentText(), "2004"); // the year list follows
    }, Finish::Reject);
    pick("3/31/2005", [](frmCalendar& picker) {
        QTest::mouseClick(picker.cmdNextMonth, Qt::LeftButton);
        EXPECT_EQ(picker.date(), QDate(2005, 4, 30));
        QTest::mouseClick(picker.cmdToday, Qt::LeftButton);
        EXPECT_EQ(picker.date(), QDate(2026, 3, 10));
        EXPECT_TRUE(picker.calDate->hasFocus() || picker.focusWidget() == picker.calDate
                    || picker.calDate->isAncestorOf(picker.focusWidget()));
    }, Finish::Reject);
}

TEST_F(DatePickerTest, TheYearListKeepsDayAndMonth)
{
    pick("2/29/2004", [](frmCalendar& picker) {
        picker.cboYear->setFocus();
        QTest::keyClick(picker.cboYear, Qt::Key_Up);
        EXPECT_EQ(picker.date(), QDate(2003, 2, 28));
        QTest::mouseClick(picker.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(txtDate->text(), "2/28/2003");
}

TEST_F(DatePickerTest, ADoubleClickOnADayChoosesIt)
{
    pick("3/15/2004", [](frmCalendar& picker) {
        auto* view = picker.calDate->findChild<QTableView*>();
        ASSERT_TRUE(view);
        // Day 17 appears once on any month's page.
        QModelIndex day17;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            for (int column = 0; column < view->model()->columnCount(); ++column) {
                const QModelIndex index = view->model()->index(row, column);
                if (index.data().toString() == QLatin1String("17"))
                    day17 = index;
            }
        }
        ASSERT_TRUE(day17.isValid());
        // The first click of the two picks the day, the second chooses it.
        const QPoint where = view->visualRect(day17).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where);
        QMouseEvent second(QEvent::MouseButtonDblClick, where, view->viewport()->mapToGlobal(where), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &second);
    });
    EXPECT_EQ(txtDate->text(), "3/17/2004");
}

TEST_F(DatePickerTest, AHiddenBoxStillGetsTheDate)
{
    txtDate->hide();
    pick("3/15/2004", [](frmCalendar& picker) { QTest::mouseClick(picker.cmdOK, Qt::LeftButton); });
    EXPECT_EQ(txtDate->text(), "3/15/2004");
}
