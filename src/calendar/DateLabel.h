#pragma once

#include <QDate>
#include <QLabel>

namespace calendar {

// A label that shows a date in the short form and keeps the date itself beside the text, so
// that nothing needs to read a date back from what is shown.
class DateLabel : public QLabel {
    Q_OBJECT
public:
    explicit DateLabel(QWidget* parent = nullptr);

    QDate date() const { return m_date; }
    // An invalid date shows an empty text.
    void setDate(const QDate& date);

private:
    QDate m_date;
};

} // namespace calendar
