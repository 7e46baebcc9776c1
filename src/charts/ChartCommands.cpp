/*
 * Holds the checks, questions and texts that go with drawing and printing a chart. The functions
 * keep no state of their own: they judge the dates or profile id they are given, ask through a
 * message box or refill a list.
 */
#include "charts/ChartCommands.h"

#include "calendar/DayFigures.h"
#include "journal/NutrientModel.h"
#include "platform/DataCombo.h"
#include "platform/Modal.h"

namespace charts {

bool rangeAccepted(const QDate& begin, const QDate& end)
{
    // Equal dates are refused too. Validity is tested first because an invalid QDate sorts before
    // every valid one and would otherwise pass as a beginning.
    if (begin.isValid() && end.isValid() && begin < end)
        return true;
    platform::Modal::messageBox(QStringLiteral("You have chosen an invalid date range.  The beginning date must be "
                                               "less than the ending date."),
                                platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Invalid date range"));
    return false;
}

// A series without rows has its dates cleared, as fillBodyMeasSeries does, and the validity test
// turns it away.
bool spansTwoDays(const QDate& first, const QDate& last) { return first.isValid() && first != last; }

bool isSampleProfile(const QString& personId)
{
    bool ok = false;
    const double id = personId.trimmed().toDouble(&ok);
    // An empty or non-numeric id counts as an ordinary profile; "-3" is a sample, "0" is not.
    return ok && id < 0;
}

QString mealsNoDataText(const QString& personId)
{
    if (isSampleProfile(personId))
        return QStringLiteral("This sample profile does not track nutritional values.  For a demonstration of this "
                              "chart, please choose another sample profile from the &Profiles menu.");
    return QStringLiteral("- Not Enough Data Yet to View this Chart -\r\n\r\nYou need at least two days of Meal "
                          "entries in the Journal before this chart can be viewed.  For a demonstration of the "
                          "charts, please load one of the sample profiles from the &Profiles menu.");
}

bool confirmPrint()
{
    return platform::Modal::messageBox(QStringLiteral("Print the currently displayed chart to your default printer?"),
                                       platform::Buttons::OkCancel, platform::Icon::Question,
                                       QStringLiteral("Print Chart"))
        == platform::Answer::Ok;
}

QString printedTitle(const QString& head, const QString& beginText, const QString& endText)
{
    return head + QStringLiteral("  ") + beginText + QStringLiteral(" - ") + endText;
}

void fillNutrientList(platform::DataCombo& list)
{
    // Clearing first keeps repeated fills from doubling the entries.
    list.removeAll();
    for (const calendar::NutrientComboEntry& entry : calendar::nutrientComboEntries(journal::nutrientModel()))
        list.addItem(entry.text());
}

} // namespace charts
