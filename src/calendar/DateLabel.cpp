#include "calendar/DateLabel.h"

#include "units/DateText.h"

namespace calendar {

DateLabel::DateLabel(QWidget* parent) : QLabel(parent) {}

void DateLabel::setDate(const QDate& date)
{
    m_date = date;
    setText(units::shortDate(date));
}

} // namespace calendar
