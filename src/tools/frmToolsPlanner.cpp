// The goal planner: its four steps, the check of its boxes, and the plan in step 4.

#include "tools/frmTools.h"

#include "core/HealthCalcs.h"
#include "core/InputRulesFilter.h"
#include "core/Logs.h"
#include "core/UserSave.h"
#include "core/MainDb.h"
#include "core/NumberHelpers.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/WindowHelpers.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Modal.h"
#include "tools/ControlLook.h"
#include "tools/GoalPlanner.h"
#include "tools/ShapeBox.h"
#include "tools/ToolsPalette.h"
#include "units/DateText.h"
#include "units/NumberText.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tools {
namespace {

// A label shows a line break of the program's texts (CR LF) as one.
QString shown(QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String("\n")); }

QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// A bound box's text as the value of its field: an empty box stores NULL; nullopt for a text
// the field cannot hold.
using FieldValue = std::optional<QVariant>;

FieldValue methodValue(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QVariant();
    const core::WholeNumber method = core::textToLong(text);
    return method.ok() ? FieldValue(method.value) : std::nullopt;
}

FieldValue weeklyValue(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QVariant();
    const std::optional<double> amount = units::parseNumber(text);
    return amount ? FieldValue(*amount) : std::nullopt;
}

FieldValue dateValue(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QVariant();
    const QDate date = units::parseDate(text);
    return date.isValid() ? FieldValue(date) : std::nullopt;
}

} // namespace

void frmTools::wirePlanner()
{
    const core::InputRules decimalBox = core::TextBoxRules | core::InputRule::KeypadDecimal;
    core::installInputRules(txtGoal, decimalBox);
    core::installInputRules(txtGoalMethodLbsWeek, decimalBox);
    core::installInputRules(txtGoalMethodDate, core::TextBoxRules);

    // The focus entering a step's control highlights the step.
    onFocusIn(txtGoal, [this] { HighlightPlannerStep(0); });
    for (QWidget* step2 : {static_cast<QWidget*>(optGoalLbs), static_cast<QWidget*>(optGoalDate),
                           static_cast<QWidget*>(txtGoalMethodLbsWeek), static_cast<QWidget*>(txtGoalMethodDate),
                           static_cast<QWidget*>(cmdCalendar)})
        onFocusIn(step2, [this] { HighlightPlannerStep(1); });
    for (QWidget* step3 : {static_cast<QWidget*>(optInitialWeight), static_cast<QWidget*>(optCurrentWeight),
                           static_cast<QWidget*>(cmdCalculate)})
        onFocusIn(step3, [this] { HighlightPlannerStep(2); });

    // So do clicks on its title, its labels and the click zone over its box.
    const QList<QList<QWidget*>> clickZones{
        {Label1, lblGoalUOM, Label7, SSPanel7, SSPanel1},
        {Label3, lblGoalMethodLbsWeek2, Label6, SSPanel2},
        {Label5, Label8, SSPanel4, Picture1},
        {Label9, SSPanel5, txtGoalConstraint},
    };
    for (int step = 0; step < clickZones.size(); ++step) {
        for (QWidget* zone : clickZones.at(step))
            onClick(zone, [this, step] { HighlightPlannerStep(step); });
    }

    // Any change of an input puts the prompt back in place of a result.
    for (QLineEdit* box : {txtGoal, txtGoalMethodLbsWeek, txtGoalMethodDate})
        connect(box, &QLineEdit::textChanged, this, [this] { showPlannerPrompt(); });
    for (QRadioButton* start : {optInitialWeight, optCurrentWeight})
        connect(start, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                showPlannerPrompt();
        });
    connect(optGoalLbs, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            goalMethodChosen(QStringLiteral("1"));
    });
    connect(optGoalDate, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            goalMethodChosen(QStringLiteral("2"));
    });

    onLeave(txtGoal, [this] { return validateGoal(); });
    onLeave(txtGoalMethodDate, [this] { return validateTargetDate(); });
    onLeave(txtGoalMethodLbsWeek, [this] {
        weeklyAmountLeft();
        return true;
    });
    connect(cmdCalendar, &QPushButton::clicked, this, [this] { cmdCalendar_Click(); });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] {
        if (!refusedForPlan())
            UpdateGoalText();
    });
    showPlannerPrompt();
}

void frmTools::showPlannerPrompt()
{
    txtGoalConstraint->setText(shown(plannerPrompt()));
    txtGoalConstraint->setAlignment(Qt::AlignCenter);
}

// Selecting an option runs its click, as the stored method is put in place.
void frmTools::selectGoalMethod(bool byWeeklyAmount)
{
    (byWeeklyAmount ? optGoalLbs : optGoalDate)->setChecked(true);
}

void frmTools::goalMethodChosen(const QString& method)
{
    txtGoalMethod->setText(method);
    showPlannerPrompt();
    EnableToolInputs(1);
}

void frmTools::HighlightPlannerStep(int index)
{
    if (index < 0 || index > 3)
        return;
    const auto profileColor = units::OleColor(core::mainState().BackColor);
    if (shpCell[index]->fillColor() == profileColor)
        return;
    for (int i = 0; i < 4; ++i)
        shpCell[i]->setFillColor(White);
    setBackColor(Picture1, White);
    shpCell[index]->setFillColor(profileColor);
    if (index == 2)
        setBackColor(Picture1, profileColor);
    Picture1->update();
}

void frmTools::UpdateGoalText()
{
    HighlightPlannerStep(3);
    const bool initial = optInitialWeight->isChecked();
    GoalPlanInputs in;
    in.startDate = initial ? InitialWeightDate : CurrentWeightDate;
    in.startWeight = initial ? InitialWeight : CurrentWeight;
    in.goalText = txtGoal->text();
    const std::optional<double> method = units::parseNumber(txtGoalMethod->text());
    in.byWeeklyAmount = method && *method == 1;
    if (!in.byWeeklyAmount && txtGoalMethodDate->text().isEmpty())
        txtGoalMethodDate->setText(units::shortDate(platform::Clock::today()));
    in.weeklyText = txtGoalMethodLbsWeek->text();
    in.dateText = txtGoalMethodDate->text();
    in.uomDisplay = core::options().UomDisplay;
    if (const std::optional<double> goal = units::parseNumber(in.goalText))
        in.goalBmi = core::CalcBMI(*goal);
    in.healthyLow = core::WeightForBMI(21, 0, 0);
    in.healthyHigh = core::WeightForBMI(23, 0, 0);

    const GoalPlan plan = computeGoalPlan(in);
    for (const QString& failure : plan.failures)
        logPlanFailure(failure);
    txtGoalConstraint->setText(shown(plan.text));
    txtGoalConstraint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void frmTools::logPlanFailure(const QString& description)
{
    const QString values = QStringLiteral("Values: 1:[%1] 2a:[%2] 2b:[%3] 3a:[%4] 3b:[%5] Error:%6")
                               .arg(txtGoal->text(), txtGoalMethodLbsWeek->text(), txtGoalMethodDate->text(),
                                    trueFalse(optInitialWeight->isChecked()), trueFalse(optCurrentWeight->isChecked()),
                                    description);
    core::LogError(QStringLiteral("frmPlan"), QStringLiteral("UpdateGoalText"), values);
}

bool frmTools::validateGoal()
{
    const GoalCheck check = checkGoal(txtGoal->text());
    if (check != GoalCheck::Valid)
        platform::Modal::messageBox(goalCheckMessage(check), platform::Buttons::Ok, platform::Icon::Critical,
                                    QString::fromLatin1(InvalidGoalTitle));
    txtGoal->selectAll();
    return check == GoalCheck::Valid;
}

bool frmTools::validateTargetDate()
{
    const bool valid = isValidTargetDate(txtGoalMethodDate->text());
    if (!valid)
        platform::Modal::messageBox(invalidDateMessage(), platform::Buttons::Ok, platform::Icon::Critical,
                                    QString::fromLatin1(InvalidDateTitle));
    txtGoalMethodDate->selectAll();
    return valid;
}

// What a box's leave refuses is refused at Calculate as well, as the leave refuses it, and no plan
// is made of it: its access key presses Calculate without leaving the box, and a reader may change
// a box the focus is not in. An empty date is today's (UpdateGoalText).
bool frmTools::refusedForPlan()
{
    const std::optional<double> method = units::parseNumber(txtGoalMethod->text());
    const bool byDate = !(method && *method == 1);
    QLineEdit* refused = nullptr;
    if (checkGoal(txtGoal->text()) != GoalCheck::Valid)
        refused = txtGoal;
    else if (byDate && !txtGoalMethodDate->text().isEmpty() && !isValidTargetDate(txtGoalMethodDate->text()))
        refused = txtGoalMethodDate;
    if (!refused)
        return false;
    // one box: the box the focus leaves for the refused one is not checked on the way
    m_validating = true;
    if (refused == txtGoal)
        validateGoal();
    else
        validateTargetDate();
    refused->setFocus(Qt::OtherFocusReason);
    m_validating = false;
    return true;
}

void frmTools::weeklyAmountLeft()
{
    const QString kept = weeklyAmountAfterLeaving(txtGoalMethodLbsWeek->text(), core::options().UomID);
    if (kept != txtGoalMethodLbsWeek->text())
        txtGoalMethodLbsWeek->setText(kept);
}

bool frmTools::saveBoundFields()
{
    if (!datPeople.found || !core::MainDB().isOpen())
        return true;
    struct BoundField {
        const char* column;
        QLineEdit* box;
        QString* stored;
        FieldValue (*value)(const QString&);
    };
    const BoundField fields[] = {
        {"GoalMethodID", txtGoalMethod, &m_loadedMethod, methodValue},
        {"GoalMethodLbsWeek", txtGoalMethodLbsWeek, &m_loadedWeekly, weeklyValue},
        {"GoalMethodDate", txtGoalMethodDate, &m_loadedDate, dateValue},
    };
    QStringList assignments;
    platform::SqlParams params;
    QList<const BoundField*> written;
    for (const BoundField& field : fields) {
        const QString text = field.box->text();
        if (text == *field.stored)
            continue;
        const FieldValue value = field.value(text);
        if (!value) {
            core::LogError(QStringLiteral("frmPlan"), QStringLiteral("Form_Unload"),
                           QStringLiteral("%1: Data type conversion error.").arg(QLatin1String(field.column)));
            continue;
        }
        assignments << QLatin1String(field.column) + QStringLiteral(" = ?");
        params.add(*value);
        written << &field;
    }
    if (assignments.isEmpty())
        return true;
    params.add(PersonID.trimmed().toInt());
    platform::Database& db = core::MainDB();
    core::UserSave save({QStringLiteral("frmPlan"), QStringLiteral("Form_Unload")});
    if (!db.execute(QStringLiteral("UPDATE people SET ") + assignments.join(QStringLiteral(", "))
                        + QStringLiteral(" WHERE PersonID = ?"),
                    params)) {
        save.refuse(db.lastError());
        return false;
    }
    for (const BoundField* field : std::as_const(written))
        *field->stored = field->box->text();
    return true;
}

void frmTools::dropBoundFields()
{
    txtGoalMethod->setText(m_loadedMethod);
    txtGoalMethodLbsWeek->setText(m_loadedWeekly);
    txtGoalMethodDate->setText(m_loadedDate);
}

void frmTools::cmdCalendar_Click()
{
    core::ShowCalendar(txtGoalMethodDate);
    UpdateGoalText();
}

} // namespace tools
