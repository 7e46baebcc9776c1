#include "charts/DateLists.h"

#include "core/InputRules.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/GridColumns.h"
#include "units/DateText.h"
#include "units/Twips.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QObject>

#include <algorithm>

namespace charts {
namespace {

constexpr double ListWidth = 1245;

QDate asDate(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return units::fromIsoDate(value.toString());
}

// Selects the focused box's text when the mouse is released over the combo's box.
class SelectOnRelease : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            core::SelectAllText();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void setUpDateList(platform::DataCombo& combo, platform::DataSource* source, const QString& field)
{
    const QString caption = field == QLatin1String("ThisWeek") ? QStringLiteral("Week Of") : QStringLiteral("Date");
    combo.columns().assign({platform::GridColumnProps::make(field, caption, field, ListWidth)});
    // As wide as the locale's longest short date.
    const QFontMetrics metrics(combo.list().list().font());
    const int longest = metrics.horizontalAdvance(units::shortDate(QDate(2028, 12, 28))) + metrics.averageCharWidth() * 2;
    combo.columns()[0].setWidth(std::max(ListWidth, units::pixelsToTwips(longest)));
    combo.setDataSource(source);
    combo.setBoundColumn(field);
    combo.setListField(field);
    combo.setEditable(true);
}

void dropOnPress(platform::DataCombo& combo)
{
    combo.events().mouseDown = [&combo](int, int, double, double) { combo.setDroppedDown(true); };
    if (auto* box = combo.findChild<QLineEdit*>(QStringLiteral("text")))
        box->installEventFilter(new SelectOnRelease(&combo));
}

QDate comboDate(platform::DataCombo& combo)
{
    const QString text = combo.text().trimmed();
    if (text.isEmpty())
        return {};
    // The list's value still shown needs no search through its rows (a date shows as one text).
    const QVariant value = combo.value();
    if (const auto shown = combo.list().displayText(value); shown && shown->trimmed().compare(text, Qt::CaseInsensitive) == 0)
        return asDate(value);
    if (const auto listed = combo.list().valueForText(text))
        return asDate(*listed);
    const QDate held = asDate(combo.value());
    if (held.isValid() && units::shortDate(held) == text)
        return held;
    return units::parseDate(text);
}

void setComboDate(platform::DataCombo& combo, const QDate& date)
{
    combo.setValue(date.isValid() ? QVariant(date) : QVariant());
}

void copyComboValue(platform::DataCombo& target, platform::DataCombo& source)
{
    const QDate date = comboDate(source);
    if (date.isValid())
        setComboDate(target, date);
    else
        target.setText(source.text());
}


} // namespace charts
