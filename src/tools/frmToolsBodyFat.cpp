// The body-fat assessment: the profile's gender, waist and weight, the zone chart with its
// marker, and the summary.

#include "tools/frmTools.h"

#include "core/HealthCalcs.h"
#include "core/InputRulesFilter.h"
#include "core/MainDb.h"
#include "core/Options.h"
#include "platform/Database.h"
#include "tools/BodyFatAssessment.h"
#include "tools/CaloricNeeds.h"
#include "tools/ControlLook.h"
#include "tools/ShapeLine.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tools {
namespace {

// The value label under the marker, in twips of the chart.
constexpr double ValueTop = 780;
// The width is halved in placeMarker to centre the label on the marker: a marker at 3000 puts the
// label's left edge at 3000 - 1207.5 = 1792.5.
constexpr double ValueWidth = 2415;
constexpr double ValueHeight = 195;


// Cuts a stored gender to a whole number, so 1.0 gives 1. A value that is absent or not numeric
// gives 0, which ShowBodyFatPanel captions as Female because it compares with 1 alone.
int genderOf(const QVariant& stored)
{
    bool ok = false;
    const double gender = stored.toDouble(&ok);
    return stored.isValid() && ok ? int(gender) : 0;
}

} // namespace

void frmTools::wireBodyFat()
{
    core::installInputRules(txtBodyFatGoal, core::InputRule::SelectAll);
    core::installInputRules(txtBodyFatWaist, core::InputRule::SelectAll);
    for (QRadioButton* option :
         {optBodyFatCurrentWeight, optBodyFatGoalWeight, optBodyFatCurrentWaist, optBodyFatOtherWaist}) {
        // Choosing one option of a pair toggles both, one off and one on. Acting on the "on"
        // signal alone runs the reset once per choice.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (!on)
                return;
            EnableToolInputs(3);
            ClearBodyFatSummary();
        });
    }
    for (QLineEdit* box : {txtBodyFatGoal, txtBodyFatWaist})
        connect(box, &QLineEdit::textChanged, this, [this] { ClearBodyFatSummary(); });
    connect(cmdBodyFatCalculate, &QPushButton::clicked, this, [this] { cmdBodyFatCalculate_Click(); });
}

// Refreshes the captions from the profile and options at the time of the call, so a changed weight
// or unit appears when the panel is shown again.
void frmTools::ShowBodyFatPanel()
{
    showPanel(pnlBodyFat);
    const QString unit = core::options().UomDisplay;
    optBodyFatCurrentWeight->setText(QStringLiteral("Use My Current Weight of ") + units::formatGeneral(CurrentWeight) + u' ' + unit);
    pnlBodyFatGender->setText(genderOf(datPeople.GenderID) == 1 ? QStringLiteral("Male") : QStringLiteral("Female"));
    readLatestWaist();
    lblBodyFatUOMInches->setText(waistUnit(core::options().UomID));
    lblBodyFatUOM->setText(unit);
}

// Sets LatestWaist and the waist caption. If PersonID is not a whole number, the query fails or
// there are no rows, it returns with both as they were.
void frmTools::readLatestWaist()
{
    bool isId = false;
    const int id = PersonID.trimmed().toInt(&isId);
    if (!isId)
        return;
    // Ascending order puts the newest measurement last, and RecordID settles the order of several
    // on the same date. The code below relies on this by taking the last row.
    const auto result = core::MainDB().query(QStringLiteral("SELECT ThisDate, Waist FROM measurements "
                                                            "WHERE PersonID = ? ORDER BY ThisDate, RecordID"),
                                             {id});
    if (!result || result->rows.isEmpty())
        return;
    const QVariant waist = result->rows.last().value(1);
    // A newest row without a waist leaves LatestWaist at its former value; earlier rows are not
    // searched. The caption is still rewritten with that value.
    if (!waist.isNull())
        LatestWaist = waist.toDouble();
    const QString unit = core::options().UomID == core::UomPounds ? QStringLiteral(" Inches") : QStringLiteral(" Cm");
    optBodyFatCurrentWaist->setText(QStringLiteral("Use My Most Recent Measurement of ") + units::formatGeneral(LatestWaist) + unit);
    // Filling the box only when it is empty keeps a figure the user typed when the panel is shown
    // again.
    if (txtBodyFatWaist->text().isEmpty())
        txtBodyFatWaist->setText(units::formatGeneral(LatestWaist));
}

void frmTools::cmdBodyFatCalculate_Click()
{
    // Text that does not parse becomes 0 here and for the waist, so the checks below deal with
    // blank and unreadable boxes together.
    const double weight = optBodyFatCurrentWeight->isChecked() ? CurrentWeight
                                                               : units::parseNumber(txtBodyFatGoal->text()).value_or(0);
    const double waist = optBodyFatCurrentWaist->isChecked() ? LatestWaist
                                                             : units::parseNumber(txtBodyFatWaist->text()).value_or(0);
    // No waist gives no assessment: a share of 0 would read as too little body fat. Nor does a
    // measure no body has, whose figures would overflow.
    const QString refusal = !units::isAboveZeroAtTwoDecimals(waist) ? waistNeededText()
        : !isUsableMeasure(waist)      ? waistTooLargeText()
        : !isUsableMeasure(weight)     ? weightNeededText()
                                       : QString();
    // The first failed check supplies the message, so with both boxes blank the waist is asked
    // for. Hiding the chart keeps an earlier marker from standing beside a refusal.
    if (!refusal.isEmpty()) {
        pnlBodyFatChart->hide();
        pnlBodyFatSummary->setText(refusal);
        return;
    }
    const int gender = genderOf(datPeople.GenderID);
    const double fraction = core::CalcBodyFat(waist, weight, gender, QDate()).fraction;

    pnlBodyFatChart->show();
    pnlBodyFatValue->setText(QStringLiteral("Your Body Fat = ") + percentText(fraction));
    const BodyFatLimits limits = limitsFor(gender);
    QLabel* const labels[] = {pnlBodyFatPercent0, pnlBodyFatPercent1, pnlBodyFatPercent2};
    for (int i = 0; i < 3; ++i)
        labels[i]->setText(limits.labels[i]);
    const BodyFatMarker marker = markerFor(fraction, limits, designZoneStrip());
    // The marker has four zones but the chart three bands: zones 0 and 1 both take the first
    // band's colour. The zone is used as an index, so it must lie within 0 to 3.
    QLabel* const zones[] = {pnlBodyFatChart1, pnlBodyFatChart1, pnlBodyFatChart2, pnlBodyFatChart3};
    placeMarker(marker.position, backColor(zones[marker.zone]));

    const int bmi = core::CalcBMI(weight);
    pnlBodyFatSummary->setText(bodyFatSummary(fraction, weight, marker.zone, bmi, core::options().UomDisplay));
}

// Takes the position in twips of the chart, and also serves buildBodyFatChart for the marker's
// starting place. It moves controls that must already exist.
void frmTools::placeMarker(long long position, units::OleColor color)
{
    const double x = double(position);
    placeTwips(pnlBodyFatValue, x - ValueWidth / 2, ValueTop, ValueWidth, ValueHeight);
    Line7->setPoints(x, 540, x, 720);
    Line7->setLineColor(color);
    // The shadow reads its x from Line7, so Line7 has to be placed first. It lies 15 twips to the
    // right and 15 lower: 540 to 720 becomes 555 to 735.
    Line8->setPoints(Line7->x1() + 15, 555, Line7->x2() + 15, 735);
}

// Also runs when readLatestWaist fills the empty waist box, since that changes the box's text.
void frmTools::ClearBodyFatSummary() { pnlBodyFatSummary->clear(); }

} // namespace tools
