#include "charts/ChartCommands.h"

#include "calendar/DayFigures.h"
#include "journal/NutrientModel.h"
#include "platform/DataCombo.h"
#include "platform/Modal.h"

namespace charts {

bool rangeAccepted(const QDate& begin, const QDate& end)
{
    if (begin.isValid() && end.isValid() && begin < end)
        return true;
    platform::Modal::messageBox(QStringLiteral("You have chosen an invalid date range.  The beginning date must be "
                                               "less than the ending date."),
                                platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Invalid date range"));
    return false;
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
    list.removeAll();
    for (const calendar::NutrientComboEntry& entry : calendar::nutrientComboEntries(journal::nutrientModel()))
        list.addItem(entry.text());
}

} // namespace charts
