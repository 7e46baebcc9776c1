#include "tools/GoalPlanner.h"

#include "core/HealthCalcs.h"
#include "core/NumberHelpers.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <cmath>

namespace tools {
namespace {

// The first and last day the program's dates can hold.
const QDate FirstCalendarDay(100, 1, 1);
const QDate LastCalendarDay(9999, 12, 31);
// Day 0 of the program's dates: a starting point that was never recorded.
const QDate DayZero(1899, 12, 30);

QString typeMismatch() { return core::conversionErrorText(core::ConversionError::TypeMismatch); }
QString overflow() { return core::conversionErrorText(core::ConversionError::Overflow); }

// Sunday of the week the day belongs to.
QDate weekStart(const QDate& day) { return day.addDays(-(day.dayOfWeek() % 7)); }

QString healthyRange(int low, int high, const QString& uomDisplay)
{
    return QStringLiteral("  According to the BMI chart, a healthy weight for you would be between %1 and %2 %3.")
        .arg(units::formatGeneral(low), units::formatGeneral(high), uomDisplay);
}

QString byRateText(const QString& weeklyText, const QString& unit, const QDate& goalDate)
{
    return QStringLiteral("If you can lose ") + weeklyText + u' ' + unit.toLower() + QStringLiteral("/week, ")
        + QStringLiteral("you will reach your goal weight on ") + units::shortDate(goalDate) + u'.';
}

QString byDateText(const QString& dateText, double weeklyLoss, const QString& unit)
{
    return QStringLiteral("In order to reach your goal weight by ") + dateText + QStringLiteral(", ")
        + QStringLiteral("you will need to lose ") + units::formatNumber(weeklyLoss, QStringLiteral("0.0")) + u' '
        + unit.toLower() + QStringLiteral("/week.");
}

} // namespace

QString plannerPrompt() { return QStringLiteral("Click the <Calculate Plan> button\r\n to see your results."); }

GoalCheck checkGoal(const QString& text)
{
    const std::optional<double> goal = units::parseNumber(text);
    if (!goal)
        return GoalCheck::NotNumber;
    return units::isAboveZeroAtTwoDecimals(*goal) ? GoalCheck::Valid : GoalCheck::NotPositive;
}

QString goalCheckMessage(GoalCheck check)
{
    switch (check) {
    case GoalCheck::NotNumber:
        return QStringLiteral("The goal that you entered is invalid.  Please enter a numeric value for your weight loss goal.");
    case GoalCheck::NotPositive:
        return QStringLiteral("The goal that you entered is invalid.  Please enter a positive value for your weight loss goal.");
    case GoalCheck::Valid:
        break;
    }
    return {};
}

bool isValidTargetDate(const QString& text) { return units::parseDate(text).isValid(); }

QString invalidDateMessage()
{
    return QStringLiteral("The date that you entered is invalid.  Please enter a valid date or choose one using the date button.");
}

QString weeklyAmountDefault(int uomId)
{
    return units::formatGeneral(core::defaultWeeklyLoss(uomId));
}

QString weeklyAmountAfterLeaving(const QString& text, int uomId)
{
    const std::optional<double> amount = units::parseNumber(text);
    return amount && units::isAboveZeroAtTwoDecimals(*amount) ? text : weeklyAmountDefault(uomId);
}

int calendarWeeksBetween(const QDate& from, const QDate& to)
{
    return int(weekStart(from).daysTo(weekStart(to)) / 7);
}

QDate goalDateAtRate(const QDate& start, double amount, double weeklyLoss)
{
    const double weeks = units::roundHalfEven(amount / weeklyLoss);
    const double days = weeks * 7;
    if (!std::isfinite(days) || std::fabs(days) > double(FirstCalendarDay.daysTo(LastCalendarDay)))
        return {};
    const QDate goal = start.addDays(qint64(days));
    return goal >= FirstCalendarDay && goal <= LastCalendarDay ? goal : QDate();
}

double weeklyLossByDate(double amount, int weeks) { return weeks == 0 ? amount : amount / weeks; }

QString goalBmiText(int bmi, int healthyLow, int healthyHigh, const QString& uomDisplay)
{
    QString text = QStringLiteral("  Your goal weight's BMI is ") + units::formatGeneral(bmi);
    if (bmi <= 18)
        return text + QStringLiteral(", which indicates that you will be underweight according to some experts.");
    if (bmi <= 24)
        return text + QStringLiteral(", which indicates an ideal situation for your height.  This is a very healthy goal to shoot for!");
    if (bmi <= 29)
        text += QStringLiteral(", which indicates an moderate health risk for your height.");
    else
        text += QStringLiteral(", which indicates a severe health risk for your height.");
    return text + healthyRange(healthyLow, healthyHigh, uomDisplay);
}

QString goalAboveStartText(double startWeight, const QString& uomDisplay)
{
    return QStringLiteral("Your goal weight is above your starting weight of ")
        + units::formatNumber(startWeight, QStringLiteral("General Number")) + u' ' + uomDisplay.toLower()
        + QStringLiteral(", so there is no weight to lose.");
}

GoalPlan computeGoalPlan(const GoalPlanInputs& in)
{
    GoalPlan plan;
    const QDate start = in.startDate.isValid() ? in.startDate : DayZero;
    const std::optional<double> goal = units::parseNumber(in.goalText);
    double amount = 0;
    if (goal)
        amount = in.startWeight - *goal;
    else
        plan.failures << typeMismatch();

    if (goal && amount < 0) {
        // Nothing to lose: a plan would give a date before the start or a negative rate.
        plan.text = goalAboveStartText(in.startWeight, in.uomDisplay);
    } else if (in.byWeeklyAmount) {
        const std::optional<double> weeklyLoss = units::parseNumber(in.weeklyText);
        if (!weeklyLoss)
            plan.failures << typeMismatch();
        if (weeklyLoss && units::isAboveZeroAtTwoDecimals(*weeklyLoss)) {
            const QDate goalDate = goalDateAtRate(start, amount, *weeklyLoss);
            if (!goalDate.isValid())
                plan.failures << overflow();
            plan.text = byRateText(in.weeklyText, in.uomDisplay, goalDate);
        } else {
            plan.text = QStringLiteral("Unable to calculate with the current value of ") + in.uomDisplay
                + QStringLiteral("/Week.");
        }
    } else {
        const QDate target = units::parseDate(in.dateText);
        int weeks = 0;
        if (target.isValid())
            weeks = calendarWeeksBetween(start, target);
        else
            plan.failures << typeMismatch();
        plan.text = byDateText(in.dateText, weeklyLossByDate(amount, weeks), in.uomDisplay);
    }

    // The index is taken of the goal box again; a goal that is no number fails here too.
    if (!goal)
        plan.failures << typeMismatch();
    plan.text += goalBmiText(goal ? in.goalBmi : 0, in.healthyLow, in.healthyHigh, in.uomDisplay);
    return plan;
}

} // namespace tools
