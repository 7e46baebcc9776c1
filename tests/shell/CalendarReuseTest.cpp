#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "calendar/DateLabel.h"
#include "calendar/WeightBox.h"
#include "calendar/frmData.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "platform/DataCombo.h"
#include "profiles/frmSetup.h"
#include "shell/frmMDI.h"
#include "profiles/ProfileSwitch.h"
#include "shell/ShellState.h"
#include "units/Colors.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace shelltest;

namespace {

constexpr int AnnColour = 0x00FF00;
constexpr int BobColour = 0xFF8080;

class CalendarReuse : public ShellFixture {
protected:
    // Ann's month has weights and losses and her own colour; Bob has none of either.
    calendar::frmData* startOnAnnsMonth()
    {
        changeDataFile({QStringLiteral("INSERT INTO people (PersonID, PersonName, Goal, BackColor) VALUES (1, 'Ann', 150, %1)")
                            .arg(AnnColour),
                        QStringLiteral("INSERT INTO people (PersonID, PersonName, BackColor) VALUES (2, 'Bob', %1)")
                            .arg(BobColour),
                        "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, '2024-03-01', 180)",
                        "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, '2024-03-04', 176)",
                        "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, '2024-03-05', 177.5)"});
        installProgramHooks();
        if (!runMain())
            return nullptr;
        return qobject_cast<calendar::frmData*>(shell::shellState().CurrentForm.data());
    }
};

bool paintedIn(const QWidget* control, int oleColour)
{
    const QColor colour = units::toQColor(units::OleColor(oleColour));
    const QPalette& palette = control->palette();
    return palette.color(QPalette::Window) == colour || palette.color(QPalette::Base) == colour;
}

// The calendar comes back for the new profile as the same window, holding nothing of the
// previous one: no weight, loss or figure, no cell in the previous colour, no loss coloured, no
// day in bold but the new active one.
TEST_F(CalendarReuse, TheCalendarShownAgainHoldsOnlyTheNewProfilesMonth)
{
    QPointer<calendar::frmData> calendar = startOnAnnsMonth();
    ASSERT_TRUE(calendar);
    ASSERT_EQ(core::mainState().CurrentPersonID, QStringLiteral("1"));
    // Ann moves to the 5th; Bob's month opens on today, the 15th.
    int annsDay = 0;
    for (int i = 1; i <= calendar::CellCount && annsDay == 0; ++i)
        annsDay = calendar->txtDateGridValue[i]->date() == QDate(2024, 3, 5) ? i : 0;
    ASSERT_GT(annsDay, 0);
    calendar->SetActiveDate(annsDay);
    ASSERT_TRUE(paintedIn(calendar->lblGrid[annsDay], AnnColour)) << "the fixture shows no highlighted day";
    int annsLosses = 0;
    for (int i = 1; i <= calendar::CellCount; ++i)
        annsLosses += calendar->txtLoss[i]->text().isEmpty() ? 0 : 1;
    ASSERT_GT(annsLosses, 0);

    profiles::LoadData(QStringLiteral("2"));
    settle();

    ASSERT_EQ(core::mainState().CurrentPersonID, QStringLiteral("2"));
    ASSERT_TRUE(calendar) << "deleted instead of shown again";
    EXPECT_EQ(shell::shellState().CurrentForm.data(), calendar.data());
    EXPECT_TRUE(calendar->isVisible());
    const int bobsDay = calendar->txtCurrentIndex->text().toInt();
    EXPECT_EQ(calendar->txtCurrentDate->date(), QDate(2024, 3, 15));
    const QColor plainText = calendar->palette().color(QPalette::WindowText);
    for (int i = 1; i <= calendar::CellCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calendar->txtData[i]->text(), QString());
        EXPECT_EQ(calendar->txtLoss[i]->text(), QString());
        EXPECT_EQ(calendar->txtCalories[i]->text(), QString());
        EXPECT_EQ(calendar->txtLoss[i]->palette().color(QPalette::WindowText), plainText);
        for (const QWidget* part : {static_cast<QWidget*>(calendar->lblGrid[i]), static_cast<QWidget*>(calendar->txtData[i])})
            EXPECT_FALSE(paintedIn(part, AnnColour));
        if (i != bobsDay) {
            EXPECT_FALSE(calendar->txtData[i]->font().bold());
        }
    }
    EXPECT_FALSE(calendar->txtDateGrid[annsDay]->font().bold());
}

// Whichever row Ann's active day is in, Bob's month shows none of her colour or bold: the rows
// that may hold days of another month are coloured by the fill, the others by the reload.
TEST_F(CalendarReuse, NoRowKeepsThePreviousActiveDay)
{
    QPointer<calendar::frmData> calendar = startOnAnnsMonth();
    ASSERT_TRUE(calendar);
    for (const QDate& annsDate : {QDate(2024, 3, 1), QDate(2024, 3, 5), QDate(2024, 3, 31)}) {
        SCOPED_TRACE(annsDate.toString(Qt::ISODate).toStdString());
        profiles::LoadData(QStringLiteral("1"));
        settle();
        ASSERT_TRUE(calendar);
        int annsDay = 0;
        for (int i = 1; i <= calendar::CellCount && annsDay == 0; ++i)
            annsDay = calendar->txtDateGridValue[i]->date() == annsDate ? i : 0;
        ASSERT_GT(annsDay, 0);
        calendar->SetActiveDate(annsDay);
        ASSERT_TRUE(paintedIn(calendar->lblGrid[annsDay], AnnColour));
        ASSERT_TRUE(calendar->txtDateGrid[annsDay]->font().bold());

        profiles::LoadData(QStringLiteral("2"));
        settle();
        ASSERT_TRUE(calendar);
        const int bobsDay = calendar->txtCurrentIndex->text().toInt();
        ASSERT_EQ(calendar->txtCurrentDate->date(), QDate(2024, 3, 15));
        for (int i = 1; i <= calendar::CellCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(paintedIn(calendar->lblGrid[i], AnnColour));
            EXPECT_FALSE(paintedIn(calendar->txtData[i], AnnColour));
            EXPECT_EQ(calendar->txtDateGrid[i]->font().bold(), i == bobsDay);
        }
        EXPECT_TRUE(paintedIn(calendar->lblGrid[bobsDay], BobColour));
    }
}

} // namespace

// Pounds show their totals to one place, kilograms to two: once Program Options changes the units,
// the month on screen shows its totals as the new units do at once.
TEST_F(CalendarReuse, TheMonthOnScreenShowsItsTotalsInTheUnitsJustChosen)
{
    QPointer<calendar::frmData> calendar = startOnAnnsMonth();
    ASSERT_TRUE(calendar);
    auto places = [&calendar] { return calendar->txtTotalMonth->text().section(QLatin1Char('.'), 1).size(); };
    ASSERT_EQ(places(), 1) << calendar->txtTotalMonth->text().toStdString();
    responder.expectWindow<profiles::frmSetup>([](profiles::frmSetup& w) {
        w.cboUomID->setValue(2);
        w.cboUomID_Click();
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    shell::mainWindow()->mnuSettingsOptions->trigger();
    settle();
    EXPECT_EQ(core::options().UomID, 2);
    EXPECT_EQ(places(), 2) << calendar->txtTotalMonth->text().toStdString();
    for (int row = 1; row <= calendar::WeekRowCount; ++row)
        EXPECT_EQ(calendar->txtTotal[row]->text().section(QLatin1Char('.'), 1).size(), 2) << row;
}
