/*
 * Builds the strip of picture buttons that switches the working window, and draws the raised frame
 * around the button under the pointer. The constructor makes the widgets and installs an
 * application-wide event filter; Form_Load may then change the Journal button. Mouse moves reach
 * the hover frames through that filter, and a single-shot timer or a move over the bare strip puts
 * them out. Presses pass through the same filter, which sets mainState().NavButtonPressed before
 * the click handlers run. Those handlers first settle the carried date or a pending entry where
 * needed, then call ShowForm, tools::ShowTools or the main window's close.
 */
#include "shell/frmMain.h"

#include "core/Logs.h"
#include "core/MainState.h"
#include "platform/Paths.h"
#include "shell/NavPictureButton.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/WorkingWindow.h"
#include "shell/frmMDI.h"
#include "tools/ToolsEntry.h"
#include "units/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QWindow>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace shell {
namespace {

using core::mainState;
using units::twipsToPx;

// Picture buttons: left 60, width 1035, height 765 twips.
constexpr int ButtonLeft = 60;
constexpr int ButtonWidth = 1035;
constexpr int ButtonHeight = 765;

const QColor White(0xff, 0xff, 0xff);
const QColor Black(0, 0, 0);
const QColor Grey(0x80, 0x80, 0x80);

// A file that is missing or can't be read gives a null pixmap rather than an error; Form_Load
// tests for that.
QPixmap shippedPicture(const QString& name) { return QPixmap(platform::Paths::shippedFile(name)); }

// The day the window shows becomes the one carried; a window that shows none changes nothing.
void carryDateFrom(QWidget* window)
{
    const QDate day = shownDateOf(window);
    if (day.isValid())
        mainState().ActiveDate = day;
}

// From the calendar, or from the other one of journal and planner in its single-date view.
void carryDateInto(const char* otherWindow)
{
    // The case follows the window being left. With PlannerName passed in, the calendar always
    // hands over its day, the planner only in its single-date view; from the journal itself, the
    // charts or the links ActiveDate stays as it was.
    const QString& current = mainState().CurrentFormName;
    QWidget* window = shellState().CurrentForm;
    if (current == QLatin1String(CalendarName))
        carryDateFrom(window);
    else if (current == QLatin1String(otherWindow) && showsSingleDate(window))
        carryDateFrom(window);
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QWidget(parent)
    , Timer2(new QTimer(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    resize(twipsToPx(DesignWidth), twipsToPx(15000));

    // The button tops are 840 twips apart: 765 of height and a gap of 75, which leaves room for
    // the hover lines of two neighbours. The first button's frame ends at 900 and the second's
    // begins at 945.
    cmdData = makeButton("cmdData", "Calendar", "nav_calendar.gif", 120,
                         QStringLiteral("Click here to open the Calendar where you can enter your weight"));
    cmdDiary = makeButton("cmdDiary", "Journal", "nav_journal.gif", 960,
                          QStringLiteral("Click here to enter Notes, Meals, Exercises, and Measurements "));
    cmdPlanner = makeButton("cmdPlanner", "Planner", "nav_planner.gif", 1800,
                            QStringLiteral("Click here to plan ahead for future meals and exercises."));
    cmdGraphs = makeButton("cmdGraphs", "Charts", "nav_charts.gif", 2640,
                           QStringLiteral("Click here to view your Progress Charts"));
    cmdTools = makeButton("cmdTools", "Tools", "nav_tools.gif", 3480,
                          QStringLiteral("Click here to plan for your ideal weight"));
    cmdLinks = makeButton("cmdLinks", "Links", "nav_links.gif", 4320,
                          QStringLiteral("Click here to access your favorite web sites"));

    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(units::twipsToPx(4440, 3900, 1095, 615));
    // Designed beyond the frame's width, never to be seen: hidden, it is out of the tab order and
    // out of reach of the pointer; the File menu's Exit is the user's way out.
    cmdExit->hide();

    pnlCrew1 = new QLabel(this);
    pnlCrew1->setObjectName(QStringLiteral("pnlCrew1"));
    pnlCrew1->setGeometry(units::twipsToPx(30, 4350, 1095, 1170));
    pnlCrew1->setAlignment(Qt::AlignCenter);
    pnlCrew1->hide();

    // Grey at 1155 and white at 1170 lie side by side as the strip's right edge. The height of
    // 15000 is only a starting value; setEdgeHeight fits both lines to the real one.
    Line1 = makeLine("Line1", White, 1170, 0, 15, 15000);
    Line2 = makeLine("Line2", Grey, 1155, 0, 15, 15000);
    Line3 = makeLine("Line3", White, 0, 4320, 1140, 15);
    Line4 = makeLine("Line4", Grey, 0, 4305, 1155, 15);
    Line3->hide();
    Line4->hide();

    // The buttons must be made and placed before this, because each frame takes its position from
    // its button's y.
    makeHoverFrame(cmdData, linDataT, linDataL, linDataB, linDataR, "linData");
    makeHoverFrame(cmdDiary, linDiaryT, linDiaryL, linDiaryB, linDiaryR, "linDiary");
    makeHoverFrame(cmdPlanner, linSetupT, linSetupL, linSetupB, linSetupR, "linSetup");
    makeHoverFrame(cmdGraphs, linGraphsT, linGraphsL, linGraphsB, linGraphsR, "linGraphs");
    makeHoverFrame(cmdTools, linPlanT, linPlanL, linPlanB, linPlanR, "linPlan");
    makeHoverFrame(cmdLinks, linLinksT, linLinksL, linLinksB, linLinksR, "linLinks");

    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(2000);
    // One shot is enough: every move over a button starts the two seconds again, so a frame goes
    // out two seconds after the last move even if the pointer still rests there.
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &frmMain::HideAllLines);

    connect(cmdData, &QAbstractButton::clicked, this, &frmMain::cmdData_Click);
    connect(cmdDiary, &QAbstractButton::clicked, this, &frmMain::cmdDiary_Click);
    connect(cmdPlanner, &QAbstractButton::clicked, this, &frmMain::cmdPlanner_Click);
    connect(cmdGraphs, &QAbstractButton::clicked, this, &frmMain::cmdGraphs_Click);
    connect(cmdTools, &QAbstractButton::clicked, this, &frmMain::cmdTools_Click);
    connect(cmdLinks, &QAbstractButton::clicked, this, &frmMain::cmdLinks_Click);
    connect(cmdExit, &QAbstractButton::clicked, this, &frmMain::cmdExit_Click);
    // Child widgets that aren't hidden explicitly appear together with their parent, so without
    // this all six frames would show at first.
    HideAllLines();
    // A press reaches the window before the button takes the focus: see eventFilter.
    qApp->installEventFilter(this);
}

frmMain::~frmMain() { qApp->removeEventFilter(this); }

NavPictureButton* frmMain::makeButton(const char* name, const char* command, const char* picture, int topTwips,
                                      const QString& toolTip)
{
    auto* button = new NavPictureButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(QString::fromLatin1(command));
    button->setGeometry(units::twipsToPx(ButtonLeft, topTwips, ButtonWidth, ButtonHeight));
    button->setPicture(shippedPicture(QString::fromLatin1(picture)));
    button->setToolTip(toolTip);
    button->setMouseTracking(true);
    return button;
}

QFrame* frmMain::makeLine(const char* name, const QColor& color, int left, int top, int width, int height)
{
    auto* line = new QFrame(this);
    line->setObjectName(QString::fromLatin1(name));
    line->setGeometry(units::twipsToPx(left, top, width, height));
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
    // The pointer over a line counts as being over the strip beneath it, and childAt in
    // pressedWidget passes the lines by.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

// A raised rectangle just around the button: white along the top and left, black along the
// bottom and right.
void frmMain::makeHoverFrame(NavPictureButton* button, QFrame*& top, QFrame*& left, QFrame*& bottom, QFrame*& right,
                             const char* stem)
{
    // For the first button y is 120: the top line lies at 105, the left one at 120 and the bottom
    // one at 120 + 765 = 885. The right line's 1095 is ButtonLeft + ButtonWidth, 60 + 1035, so a
    // change to either constant must be carried into the fixed numbers here.
    const int y = int(units::pixelsToTwips(button->y())); // whole pixels are whole twips
    auto name = [stem](const char* side) { return QByteArray(stem) + side; };
    // The temporary name lives until the call returns, and makeLine copies it into a QString.
    top = makeLine(name("T").constData(), White, 45, y - 15, 1065, 15);
    left = makeLine(name("L").constData(), White, 45, y, 15, ButtonHeight);
    bottom = makeLine(name("B").constData(), Black, 60, y + ButtonHeight, 1050, 15);
    right = makeLine(name("R").constData(), Black, 1095, y, 15, ButtonHeight);
    // The same four lines are held by the caller's members and by this list; hiding and showing go
    // through the list alone.
    m_frames.append({button, {top, left, bottom, right}});
}

void frmMain::Form_Load()
{
    if (!mainState().Lumara)
        return;
    const QPixmap picture = shippedPicture(QStringLiteral("blumara.gif"));
    // Without the picture the button keeps both its journal picture and its tool tip, so the two
    // always match.
    if (picture.isNull())
        return;
    cmdDiary->setPicture(picture);
    cmdDiary->setToolTip(QStringLiteral(
        "Click here to enter your LUMARA information, plus Meals, Exercises, Measurements, and Notes"));
}

void frmMain::HideAllLines()
{
    // Stopping the timer here keeps an earlier countdown from putting out a frame that is shown
    // later.
    Timer2->stop();
    for (const HoverFrame& frame : m_frames) {
        for (QFrame* line : frame.lines)
            line->hide();
    }
}

void frmMain::setEdgeHeight(int heightPixels)
{
    Line1->resize(Line1->width(), heightPixels);
    Line2->resize(Line2->width(), heightPixels);
}

void frmMain::showHoverFrame(NavPictureButton* button)
{
    // This order matters: hiding first leaves at most one frame visible, and as it also stops
    // Timer2, the start has to follow it.
    HideAllLines();
    Timer2->start();
    for (const HoverFrame& frame : m_frames) {
        if (frame.button != button)
            continue;
        for (QFrame* line : frame.lines)
            line->show();
    }
}

// Sees the events of every object in the application and consumes none, since the base class
// returns false. The constructor installs it last, when the button pointers it compares are set.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        if (auto* button = qobject_cast<NavPictureButton*>(watched))
            showHoverFrame(button);
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        flagRewardlessPress(pressedWidget(watched, *press), press->button());
    }
    return QWidget::eventFilter(watched, event);
}

// The calendar's weight cell, losing the focus to one of these, shows no reward. The flag is set
// when the press reaches the main window's native window, before the button takes the focus
// and the cell commits; a press given to the button itself sets it too.
void frmMain::flagRewardlessPress(const QWidget* target, Qt::MouseButton button)
{
    // The Calendar and Journal buttons are left out, so a press on them leaves the flag alone. A
    // null target matches none of these.
    const bool flags = target == cmdPlanner || target == cmdGraphs || target == cmdTools || target == cmdLinks
                       || target == cmdExit;
    if (flags && button == Qt::LeftButton)
        mainState().NavButtonPressed = true;
}

const QWidget* frmMain::pressedWidget(QObject* watched, const QMouseEvent& press) const
{
    // A press can arrive at a native window, a QWindow, or at a widget. A widget is itself the
    // answer; for the native window holding this strip the widget is looked up by global position.
    // Any other native window, such as a dialog's, gives null and so sets no flag.
    if (!watched->isWindowType())
        return qobject_cast<const QWidget*>(watched);
    if (watched != window()->windowHandle())
        return nullptr;
    return window()->childAt(window()->mapFromGlobal(press.globalPosition().toPoint()));
}

void frmMain::mouseMoveEvent(QMouseEvent* event)
{
    // With mouse tracking on, this runs without a button held down, so leaving a picture button
    // for the bare strip removes its frame at once instead of after the timer.
    HideAllLines();
    QWidget::mouseMoveEvent(event);
}

void frmMain::cmdData_Click() { ShowForm(QString::fromLatin1(CalendarName)); }

void frmMain::cmdDiary_Click()
{
    // The date must be carried while the old window is still current, as ShowForm switches it. For
    // the same reason an edit pending in the calendar's quick diary is committed before the
    // journal opens.
    carryDateInto(PlannerName);
    if (mainState().CurrentFormName == QLatin1String(CalendarName) && mainState().QuickDiaryOpen)
        commitPendingEdit(shellState().frmQuickDiary);
    ShowForm(QString::fromLatin1(JournalName));
}

void frmMain::cmdPlanner_Click()
{
    carryDateInto(JournalName);
    ShowForm(QString::fromLatin1(PlannerName));
}

void frmMain::cmdGraphs_Click() { ShowForm(QString::fromLatin1(ChartsName)); }

void frmMain::cmdTools_Click()
{
    // If the entry holding the focus can't be left, the tools don't open and the user stays where
    // they were.
    if (leaveFocusedEntry())
        tools::ShowTools();
}

void frmMain::cmdLinks_Click() { ShowForm(QString::fromLatin1(LinksName)); }

void frmMain::cmdExit_Click()
{
    // Closing the main window, rather than quitting the application, sends the exit through its
    // closeEvent, where the shut-down runs.
    if (frmMDI* mdi = mainWindow())
        mdi->close();
    else
        core::LogError(QStringLiteral("frmMain"), QStringLiteral("cmdExit_Click"), QStringLiteral("The main window is not open."));
}

} // namespace shell
