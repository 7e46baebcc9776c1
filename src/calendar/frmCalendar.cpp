#include "calendar/frmCalendar.h"

#include "core/Logs.h"
#include "core/MainState.h"
#include "core/WindowHelpers.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "units/Colors.h"
#include "units/DateText.h"
#include "units/Twips.h"
#include "platform/ReaderNames.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>

namespace calendar {
namespace {

void place(QWidget* control, double left, double top, double width, double height)
{
    control->setGeometry(units::twipsToPx(left, top, width, height));
}

QPushButton* pictureButton(QWidget* parent, const char* name, const char* picture, const char* toolTip)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(toolTip));
    button->setAutoDefault(false); // a Return on a day turns no month
    const QPixmap pixmap(platform::Paths::shippedFile(QString::fromLatin1(picture)));
    if (!pixmap.isNull()) {
        button->setIcon(QIcon(pixmap));
        button->setIconSize(pixmap.size());
    }
    return button;
}

QPushButton* textButton(QWidget* parent, const char* name, const QString& text, const char* toolTip)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(toolTip));
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmCalendar::frmCalendar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Select a Date"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(units::twipsToPx(3885, 3135));
    createControls();
    Form_Load();
}

void frmCalendar::createControls()
{
    // The month view: its caption on the left of its top bar, the month buttons on the right.
    lblMonthTitle = new QLabel(this);
    lblMonthTitle->setObjectName(QStringLiteral("lblMonthTitle"));
    lblMonthTitle->setAutoFillBackground(true);
    lblMonthTitle->setContentsMargins(6, 0, 0, 0);
    QFont titleFont = lblMonthTitle->font();
    titleFont.setBold(true);
    lblMonthTitle->setFont(titleFont);
    place(lblMonthTitle, 45, 60, 3795, 330);
    calDate = new QCalendarWidget(this);
    calDate->setObjectName(QStringLiteral("calDate"));
    platform::setReaderName(calDate, QStringLiteral("Date"));
    calDate->setNavigationBarVisible(false);
    calDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calDate->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calDate->setFirstDayOfWeek(Qt::Sunday);
    calDate->setMinimumDate(QDate(100, 1, 1));
    place(calDate, 45, 390, 3795, 2265);
    cmdPrevMonth = pictureButton(this, "cmdPrevMonth", "month_prev.gif", "Move to the previous month");
    place(cmdPrevMonth, 2160, 75, 375, 300);
    cmdToday = textButton(this, "cmdToday", QStringLiteral("Today"), "Change the calendar to today's date");
    place(cmdToday, 2535, 75, 915, 300);
    cmdNextMonth = pictureButton(this, "cmdNextMonth", "month_next.gif", "Move to the next month");
    place(cmdNextMonth, 3450, 75, 375, 300);
    cmdOK = textButton(this, "cmdOK", QStringLiteral("OK"), "Close this window and choose the date selected");
    place(cmdOK, 45, 2760, 1110, 330);
    cboYear = new QComboBox(this);
    cboYear->setObjectName(QStringLiteral("cboYear"));
    cboYear->setAccessibleName(QStringLiteral("Year"));
    place(cboYear, 1350, 2760, 1215, 330);
    cmdCancel = textButton(this, "cmdCancel", QStringLiteral("Cancel"), "Cancel without choosing a date");
    place(cmdCancel, 2730, 2760, 1110, 330);

    QWidget::setTabOrder(cboYear, cmdPrevMonth);
    QWidget::setTabOrder(cmdPrevMonth, cmdNextMonth);
    QWidget::setTabOrder(cmdNextMonth, calDate);
    QWidget::setTabOrder(calDate, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdToday);
    QWidget::setTabOrder(cmdToday, cmdCancel);

    connect(cboYear, &QComboBox::activated, this, &frmCalendar::cboYear_Click);
    connect(cmdPrevMonth, &QPushButton::clicked, this, &frmCalendar::cmdPrevMonth_Click);
    connect(cmdNextMonth, &QPushButton::clicked, this, &frmCalendar::cmdNextMonth_Click);
    connect(cmdToday, &QPushButton::clicked, this, &frmCalendar::cmdToday_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCalendar::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCalendar::cmdCancel_Click);
    // a double-click on a day (or Enter in the month view) chooses it
    connect(calDate, &QCalendarWidget::activated, this, &frmCalendar::cmdOK_Click);
    connect(calDate, &QCalendarWidget::currentPageChanged, this, &frmCalendar::showMonthTitle);
}

QLineEdit* frmCalendar::target() const { return core::windowHelpersState().DateTarget; }

QDate frmCalendar::date() const { return calDate->selectedDate(); }

void frmCalendar::setDate(const QDate& date)
{
    calDate->setSelectedDate(date);
    showMonthTitle();
}

void frmCalendar::showMonthTitle()
{
    lblMonthTitle->setText(QLocale().toString(QDate(calDate->yearShown(), calDate->monthShown(), 1),
                                              QStringLiteral("MMMM yyyy")));
}

void frmCalendar::Form_Load()
{
    for (int year = FirstYear; year <= LastYear; ++year)
        cboYear->addItem(QString::number(year));
    const QDate typed = target() ? units::parseDate(target()->text()) : QDate();
    setDate(typed.isValid() ? typed : platform::Clock::today());
    Form_Activate();
    // The profile colour marks the month view's caption and its weekday headings.
    const QColor profileColor = units::toQColor(units::OleColor(core::mainState().BackColor));
    QPalette palette = lblMonthTitle->palette();
    palette.setColor(QPalette::Window, profileColor);
    lblMonthTitle->setPalette(palette);
    QTextCharFormat headings = calDate->headerTextFormat();
    headings.setBackground(profileColor);
    calDate->setHeaderTextFormat(headings);
    core::CenterForm(this);
    core::MakeTopMost(this);
}

// The year list follows the month view; a year outside the list selects none.
void frmCalendar::Form_Activate()
{
    const int year = date().year();
    cboYear->setCurrentIndex(year >= FirstYear && year <= LastYear ? year - FirstYear : -1);
}

void frmCalendar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmCalendar::cboYear_Click()
{
    const int chosen = FirstYear + cboYear->currentIndex();
    if (cboYear->currentIndex() >= 0)
        setDate(date().addYears(chosen - date().year()));
}

void frmCalendar::moveTo(const QDate& day)
{
    setDate(day);
    Form_Activate();
    calDate->setFocus(Qt::OtherFocusReason);
}

void frmCalendar::cmdPrevMonth_Click() { moveTo(date().addMonths(-1)); }

void frmCalendar::cmdNextMonth_Click() { moveTo(date().addMonths(1)); }

void frmCalendar::cmdToday_Click() { moveTo(platform::Clock::today()); }

void frmCalendar::cmdOK_Click()
{
    QLineEdit* box = target();
    if (box) {
        box->setText(units::shortDate(date()));
        // a box that cannot take the focus (a hidden one) simply does not
        box->setFocus(Qt::OtherFocusReason);
    } else {
        core::LogError(QStringLiteral("frmCalendar"), QStringLiteral("cmdOK_Click"),
                       QStringLiteral("No date box to receive the date [91]"));
    }
    accept();
}

void frmCalendar::cmdCancel_Click()
{
    if (QLineEdit* box = target())
        box->setFocus(Qt::OtherFocusReason);
    reject();
}

} // namespace calendar
