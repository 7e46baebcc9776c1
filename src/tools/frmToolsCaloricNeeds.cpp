// The caloric-needs estimator: the profile's body, the calories at rest and at three activity
// levels, and the advice for the level chosen with its connector.

#include "tools/frmTools.h"

#include "core/HealthCalcs.h"
#include "core/InputRulesFilter.h"
#include "core/NumberHelpers.h"
#include "core/Options.h"
#include "platform/Clock.h"
#include "tools/CaloricNeeds.h"
#include "tools/ControlLook.h"
#include "tools/ShapeLine.h"
#include "units/NumberText.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tools {
namespace {

// Returns an empty optional rather than 0 for a missing or non-numeric value, so a gap in the
// profile cannot pass for a measurement.
std::optional<double> storedNumber(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return value.isValid() && ok ? std::optional<double>(number) : std::nullopt;
}

// Turns the helper's status into an optional, so that text which is no whole number reaches
// canEstimate as a missing age.
std::optional<int> wholeNumber(const QString& text)
{
    const core::WholeNumber number = core::textToInteger(text);
    return number.ok() ? std::optional<int>(number.value) : std::nullopt;
}

} // namespace

void frmTools::wireCaloricNeeds()
{
    core::installInputRules(txtBMRAge, core::InputRule::SelectAll);
    core::installInputRules(txtBMRGoal, core::InputRule::SelectAll);
    // The goal box drops the old results as soon as it gets the focus, before anything is typed;
    // the age box below does so when its text changes.
    onFocusIn(txtBMRGoal, [this] { ClearCaloricNeedsResults(); });
    connect(txtBMRAge, &QLineEdit::textChanged, this, [this] { ClearCaloricNeedsResults(); });
    for (QRadioButton* option : {optBMRCurrentWeight, optBMRGoalWeight, optBMRCurrentAge, optBMROtherAge}) {
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                caloricOptionChosen();
        });
    }
    // Moving between columns signals the button released as well as the one pressed. The summary
    // is drawn for the pressed one, when checkedId already names the new column.
    connect(m_activityGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            ShowCaloricNeedsSummary();
    });
    // A column's figure and its examples choose the column too.
    for (int column = 0; column < ActivityLevelCount; ++column) {
        // The pointer is copied into the handlers because this local is gone when they run.
        // Checking the option fires idToggled, so a click on a figure or its examples follows the
        // same path as a click on the button.
        QRadioButton* option = optBMRActivity[column];
        onClick(pnlBMRActivity[column], [option] { option->setChecked(true); });
        onClick(pnlBMRActivityDesc[column], [option] { option->setChecked(true); });
    }
    connect(cmdBMRCalculate, &QPushButton::clicked, this, [this] { cmdBMRCalculate_Click(); });
}

// The order matters: clearing empties the figures, and ShowCaloricNeedsSummary then finds them
// empty and blanks the advice while keeping the connector on the chosen column.
void frmTools::caloricOptionChosen()
{
    EnableToolInputs(2);
    ClearCaloricNeedsResults();
    ShowCaloricNeedsSummary();
}

void frmTools::ShowCaloricNeedsPanel()
{
    showPanel(pnlBMR);
    // An empty optional never equals 1.0, so a missing gender is captioned Female like any value
    // other than 1.
    pnlBMRGender->setText(storedNumber(datPeople.GenderID) == 1.0 ? QStringLiteral("Male") : QStringLiteral("Female"));
    // Both parts of the height are needed. If either is missing, the height box keeps the text it
    // had.
    const std::optional<double> first = storedNumber(datPeople.HeightFeet);
    const std::optional<double> second = storedNumber(datPeople.HeightInches);
    if (first && second)
        pnlBMRHeight->setText(heightCaption(*first, *second, core::options().UomID));
    const QString unit = core::options().UomDisplay;
    optBMRCurrentWeight->setText(QStringLiteral("Use My Current Weight of ")
                                 + units::formatGeneral(CurrentWeight) + u' ' + unit);
    pnlBMRUOM->setText(unit);
}

// This year less the year of birth; the birthday need not have come yet.
std::optional<int> frmTools::currentAgeForFormula() const
{
    // A missing or unreadable birth date converts to an invalid QDate, which becomes an empty age
    // instead of a number counted from nowhere.
    const QDate birth = datPeople.BirthDate.toDate();
    if (!birth.isValid())
        return std::nullopt;
    return calendarYearsOld(birth, platform::Clock::today());
}

void frmTools::cmdBMRCalculate_Click()
{
    // An empty age box ends the click with the panel unchanged, whichever age option is chosen.
    if (txtBMRAge->text().isEmpty())
        return;
    CaloricInputs in;
    // The inputs are gathered as optionals, and one that cannot be read stays empty until
    // canEstimate judges them together.
    in.weight = optBMRCurrentWeight->isChecked() ? std::optional<double>(CurrentWeight)
                                                 : units::parseNumber(txtBMRGoal->text());
    in.age = optBMRCurrentAge->isChecked() ? currentAgeForFormula() : wholeNumber(txtBMRAge->text());
    const int uomId = core::options().UomID;
    const std::optional<double> first = storedNumber(datPeople.HeightFeet);
    const std::optional<double> second = storedNumber(datPeople.HeightInches);
    if (first && second)
        in.height = formulaHeight(*first, *second, uomId);
    if (const std::optional<double> gender = storedNumber(datPeople.GenderID))
        in.genderId = int(*gender);
    // Nothing is estimated from a weight, age or profile the formula cannot take; no result is
    // left standing for inputs it does not belong to.
    if (!canEstimate(in)) {
        // Clearing writes the prompt into pnlBMRResults1, so the refusal has to be set afterwards
        // or it would be overwritten. The last call then blanks the advice, as the figures are now
        // empty.
        ClearCaloricNeedsResults();
        pnlBMRResults1->setText(caloricNeedsRefusal());
        ShowCaloricNeedsSummary();
        return;
    }
    // The four dereferences depend on the canEstimate check above; moving this line before it
    // could read an empty optional.
    const double bmr = core::CalcBMR({*in.weight, *in.age, *in.height, *in.genderId}, QDate(), false).bmr;
    pnlBMRResults1->setText(caloricNeedsLeadIn());
    pnlBMRValue->setText(restingCaloriesText(bmr));
    pnlBMRResults2->show();
    pnlBMRResults3->show();
    // The figures must be written before ShowCaloricNeedsSummary runs, because it reads the
    // calories back from these labels.
    for (int column = 0; column < ActivityLevelCount; ++column)
        pnlBMRActivity[column]->setText(activityCaloriesText(bmr, column));
    ShowCaloricNeedsSummary();
}

// Returns the result area to its prompt but leaves the advice and connector alone; callers that
// want those renewed call ShowCaloricNeedsSummary afterwards.
void frmTools::ClearCaloricNeedsResults()
{
    pnlBMRResults1->setText(caloricNeedsPrompt());
    pnlBMRValue->clear();
    for (QLabel* figure : pnlBMRActivity)
        figure->clear();
    pnlBMRResults2->hide();
    pnlBMRResults3->hide();
}

// Draws the connector and the advice from the state of the controls, so it can be called after any
// change to the figures or the chosen column.
void frmTools::ShowCaloricNeedsSummary()
{
    const int column = m_activityGroup->checkedId();
    ShapeLine* const lines[] = {Line1, Line2, Line3, Line4, Line5, Line6};
    // checkedId gives -1 while no column is chosen, and that must not reach the array lookups
    // below.
    if (column < 0) {
        pnlBMRSummary->clear();
        for (ShapeLine* line : lines)
            line->hide();
        return;
    }
    for (ShapeLine* line : lines)
        line->show();
    const double x = activityLevels()[column].connectorX;
    // Just the ends at the column move. The heights and the left end of the connector stay as
    // buildConnector set them, so Line3 and Line6 need no new points.
    Line1->setPoints(x, Line1->y1(), x, Line1->y2());
    Line2->setX1(x);
    Line4->setPoints(x + 15, Line4->y1(), x + 15, Line4->y2());
    Line5->setX1(Line2->x1());
    // The connector takes its colour from the chosen figure's own background, so it matches the
    // table. The shadows Line4 to Line6 keep their grey.
    const units::OleColor color = backColor(pnlBMRActivity[column]);
    for (ShapeLine* line : {Line1, Line2, Line3})
        line->setLineColor(color);

    const QString amount = pnlBMRActivity[column]->text();
    // Empty labels mean there is no estimate at present. The connector stays on the chosen column,
    // but there are no calories to give advice about.
    if (amount.isEmpty() || pnlBMRValue->text().isEmpty()) {
        pnlBMRSummary->clear();
        return;
    }
    pnlBMRSummary->setText(caloricAdvice(column, amount, pnlBMRValue->text(), optBMRCurrentWeight->isChecked()));
}

} // namespace tools
