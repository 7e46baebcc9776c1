#include "profiles/frmWizard.h"

#include "core/HealthCalcs.h"
#include "core/Options.h"
#include "platform/Clock.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QEvent>
#include <QLineEdit>

namespace profiles {

namespace {

// A number box's entry when it is left: no number, or one that rounds below 1, becomes "0";
// anything else stays as typed.
QString correctedNumber(const QString& text)
{
    const std::optional<double> value = units::parseNumber(text);
    if (!value || units::roundHalfEven(*value) < 1)
        return QStringLiteral("0");
    return text;
}

// Feet and metres are stored as whole numbers: one too large for that is no number either.
QString correctedWholeNumber(const QString& text)
{
    const QString corrected = correctedNumber(text);
    return units::fitsWholeNumber(units::parseNumber(corrected).value_or(0)) ? corrected : QStringLiteral("0");
}

// Inches above 11 become 11; centimetres have no limit.
QString limitedInches(const QString& text)
{
    const std::optional<double> value = units::parseNumber(text);
    if (core::options().UomID == core::UomPounds && value && units::roundHalfEven(*value) > 11)
        return QStringLiteral("11");
    return text;
}

QString correctedDate(const QString& text, const QDate& fallback)
{
    return units::parseDate(text).isValid() ? text : units::shortDate(fallback);
}

} // namespace

// Every correction is silent and none keeps the focus in its box.
void frmWizard::correctBox(QLineEdit* box)
{
    const QString typed = box->text();
    QString corrected = typed;
    if (box == txtPersonName) {
        if (typed.isEmpty())
            corrected = tr("New Profile");
    } else if (box == txtHeight1) {
        corrected = correctedWholeNumber(typed);
    } else if (box == txtGoal || box == txtStartingWeight) {
        corrected = correctedNumber(typed);
    } else if (box == txtHeight2) {
        corrected = correctedNumber(typed);
        if (corrected == typed)
            corrected = limitedInches(typed);
    } else if (box == txtBirthDate) {
        corrected = correctedDate(typed, platform::Clock::today().addYears(-30));
    } else if (box == txtStartingDate) {
        corrected = correctedDate(typed, platform::Clock::today());
    }
    if (corrected != typed)
        box->setText(corrected);
}

// Finish reads the boxes as their own corrections leave them, also the one the focus is still in.
void frmWizard::correctAll()
{
    for (QLineEdit* box :
         {txtPersonName, txtHeight1, txtHeight2, txtBirthDate, txtGoal, txtStartingWeight, txtStartingDate})
        correctBox(box);
}

bool frmWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Close) {
        // The close box and Alt+F4 are Cancel: what was typed goes with the wizard, as asked.
        reject();
        event->setAccepted(!isVisible());
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            correctBox(box);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace profiles
