#include "shell/PrintCommands.h"

#include "calendar/frmData.h"
#include "core/Logs.h"
#include "core/MainState.h"
#include "journal/JournalWindow.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/frmMDI.h"
#include "tools/WindowSnapshot.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace shell {
namespace {

const QString Note = QStringLiteral("\r\n\r\nNote: After clicking OK, there will be a momentary delay while your printer "
                                    "processes the data, and then the page will be printed.  This is completely normal.");

bool confirm(const QString& question, const QString& title)
{
    return platform::Modal::messageBox(question + Note, platform::Buttons::OkCancel, platform::Icon::Question, title)
           == platform::Answer::Ok;
}

// The focus leaves the calendar's day cell while its picture is taken (a typed weight is
// committed as when the cell is left) and comes back afterwards.
class CalendarPrintLook {
public:
    explicit CalendarPrintLook(calendar::frmData* calendar) : calendar_(calendar), focused_(QApplication::focusWidget())
    {
        if (focused_)
            focused_->clearFocus();
        if (calendar_)
            calendar_->showPrintLook();
        QCoreApplication::processEvents();
    }
    ~CalendarPrintLook()
    {
        if (calendar_)
            calendar_->showScreenLook();
        if (focused_)
            focused_->setFocus();
    }
    CalendarPrintLook(const CalendarPrintLook&) = delete;
    CalendarPrintLook& operator=(const CalendarPrintLook&) = delete;

private:
    QPointer<calendar::frmData> calendar_;
    QPointer<QWidget> focused_;
};

QImage calendarPicture(QWidget& window)
{
    auto* calendar = qobject_cast<calendar::frmData*>(shellState().CurrentForm.data());
    const CalendarPrintLook look(calendar);
    const QImage picture = window.grab().toImage();
    if (!calendar)
        return picture;
    const QRect area = calendarPictureArea(window.size(), calendar->mapTo(&window, QPoint(0, 0)));
    const qreal scale = picture.devicePixelRatio();
    return picture.copy(QRect((area.topLeft() * scale), area.size() * scale));
}

// A printer that fails is said plainly.
void reportFailure(const char* handler)
{
    const QString problem = platform::Printer::standard().errorText();
    core::LogError(QStringLiteral("frmMDI"), QLatin1String(handler), problem);
    platform::Modal::messageBox(QStringLiteral("The window could not be printed.\r\n\r\n") + problem,
                                platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Print"));
}

// The Print button of the page the journal or the planner shows.
void pressPrintButton(QWidget* window, bool planner)
{
    auto* frm = dynamic_cast<journal::JournalWindow*>(window);
    if (!frm || !frm->SSTab1)
        return;
    QPushButton* button = nullptr;
    switch (frm->SSTab1->currentIndex()) {
    case 0:
        button = planner ? frm->cmdPrintMeal : frm->cmdPrintNote;
        break;
    case 1:
        button = planner ? frm->cmdPrintActivity : frm->cmdPrintMeal;
        break;
    case 2:
        button = planner ? nullptr : frm->cmdPrintActivity;
        break;
    case 3:
        button = planner ? nullptr : frm->cmdPrintMeasurement;
        break;
    default:
        break;
    }
    if (button && button->isEnabled())
        button->click();
}

} // namespace

QRect calendarPictureArea(const QSize& mainWindow, const QPoint& calendarTopLeft)
{
    return QRect(calendarTopLeft, QPoint(mainWindow.width() - 1, mainWindow.height() - 1));
}

bool PrintWindowSnapshot(QWidget& window, int mode)
{
    const QImage picture = mode == 1 ? calendarPicture(window) : window.grab().toImage();
    return tools::printSnapshotPicture(picture);
}

void mnuFilePrint_Click(frmMDI& mdi)
{
    const QString& name = core::mainState().CurrentFormName;
    if (name == QLatin1String(CalendarName)) {
        if (!confirm(QStringLiteral("This will print the current calendar month to your default printer.  Would you "
                                    "like to continue?"),
                     QStringLiteral("Print Calendar Month?")))
            return;
        if (!PrintWindowSnapshot(mdi, 1))
            reportFailure("mnuFilePrint_Click");
    } else if (name == QLatin1String(JournalName) || name == QLatin1String(PlannerName)) {
        pressPrintButton(shellState().CurrentForm, name == QLatin1String(PlannerName));
    }
}

void mnuFilePrintWindow_Click(frmMDI& mdi)
{
    if (!confirm(QStringLiteral("Print the currently displayed window to your default printer?"),
                 QStringLiteral("Print Window?")))
        return;
    if (!PrintWindowSnapshot(mdi, 0))
        reportFailure("mnuFilePrintWindow_Click");
}

} // namespace shell
