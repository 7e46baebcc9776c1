#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The goal planner's arithmetic and texts: when a goal weight is reached at a weekly loss, or
// what weekly loss reaches it by a date, and what the goal's body mass index means.
namespace tools {

// What the result panel shows until Calculate is pressed.
QString plannerPrompt();

// The goal weight box, checked when it is left.
enum class GoalCheck { Valid, NotNumber, NotPositive };
GoalCheck checkGoal(const QString& text);
// The message for a goal that is not valid; empty for a valid one.
QString goalCheckMessage(GoalCheck check);
inline constexpr char InvalidGoalTitle[] = "Invalid Goal";

// The target date box, checked when it is left.
bool isValidTargetDate(const QString& text);
QString invalidDateMessage();
inline constexpr char InvalidDateTitle[] = "Invalid Date";

// The weekly amount put back for an unusable one: 1 pound or 0.9 kilogram.
QString weeklyAmountDefault(int uomId);
// The weekly box's text once it is left: a positive number stays as typed, anything else
// becomes the default.
QString weeklyAmountAfterLeaving(const QString& text, int uomId);

// Calendar weeks from one day to another, weeks beginning on Sunday: the Sundays after from up
// to and including to, negative when to is the earlier day.
int calendarWeeksBetween(const QDate& from, const QDate& to);
// The day a weekly loss reaches the goal: whole weeks (halves to even) added to the start.
// Invalid when it would fall outside the calendar.
QDate goalDateAtRate(const QDate& start, double amount, double weeklyLoss);
// The weekly loss that loses amount in that many weeks; the whole amount when weeks is 0.
double weeklyLossByDate(double amount, int weeks);

// The sentence on the goal's body mass index, with the healthy range (indexes 21 to 23) for the
// two risk bands.
QString goalBmiText(int bmi, int healthyLow, int healthyHigh, const QString& uomDisplay);

// The plan's sentence for a goal above the weight the plan starts from.
QString goalAboveStartText(double startWeight, const QString& uomDisplay);

struct GoalPlanInputs {
    QDate startDate;
    double startWeight = 0;
    QString goalText;
    bool byWeeklyAmount = true; // the stored method is 1; otherwise by a date
    QString weeklyText;         // the weekly box as typed
    QString dateText;           // the date box (never empty: the window fills in today first)
    QString uomDisplay;
    int goalBmi = 0;
    int healthyLow = 0;
    int healthyHigh = 0;
};

struct GoalPlan {
    QString text;
    // One description per step that failed ("Type mismatch"); the step's number counted as 0.
    QStringList failures;
};

// The whole paragraph of the result panel.
GoalPlan computeGoalPlan(const GoalPlanInputs& in);

} // namespace tools
