#include "calendar/frmData.h"

#include "units/Colors.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// The calendar's look while its picture is taken for printing.
namespace calendar {

void frmData::showPrintLook()
{
    // An index that is no day cell leaves the days as they are.
    const int index = currentIndex();
    m_printIndex = index >= 1 && index <= CellCount ? index : 0;
    if (m_printIndex != 0)
        makePlainDay(m_printIndex);
    m_hiddenForPrint.clear();
    for (QWidget* control : {static_cast<QWidget*>(cmdDiary), static_cast<QWidget*>(chkShowCalories),
                             static_cast<QWidget*>(chkShowLoss), static_cast<QWidget*>(cmdNextMonth),
                             static_cast<QWidget*>(cmdPrevMonth), static_cast<QWidget*>(cmdToday),
                             static_cast<QWidget*>(cmdTips)}) {
        if (control && !control->isHidden()) {
            control->hide();
            m_hiddenForPrint << control;
        }
    }
    m_screenPalette = palette();
    QPalette white = m_screenPalette;
    white.setColor(QPalette::Window, units::toQColor(0xFFFFFF));
    setPalette(white);
}

void frmData::showScreenLook()
{
    if (m_printIndex != 0)
        highlightDay(m_printIndex);
    for (QWidget* control : m_hiddenForPrint)
        control->show();
    m_hiddenForPrint.clear();
    setPalette(m_screenPalette);
}

} // namespace calendar
