#include "core/WindowHelpers.h"

#include "core/Logs.h"
#include "core/PendingHooks.h"
#include "core/WindowGeometry.h"
#include "platform/FrameReports.h"
#include "platform/Modal.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <utility>

namespace core {
namespace {

// The original's integer division: both sides whole numbers, the quotient cut towards zero.
long long halvedDifference(double whole, double part)
{
    return units::roundToLong(whole - part) / 2;
}

bool inNormalState(const QWidget& window)
{
    return !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void setTopMost(QWidget* window, bool on, const char* procedure)
{
    if (!window) {
        LogError(QStringLiteral("basMain"), QString::fromLatin1(procedure), QStringLiteral("No window was given."));
        return;
    }
    // Changing a window flag hides a shown window; show it again where it was.
    const bool shown = window->isVisible();
    const QRect place = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) {
        window->setGeometry(place);
        window->show();
    }
}

// Where a frame of that size stands in the middle of the area, by whole twips as the original
// placed it.
QPoint middleOf(const QRect& area, QSize size)
{
    const TwipsOrigin origin =
        centeredOrigin(units::pixelsToTwips(area.width()), units::pixelsToTwips(area.height()),
                       units::pixelsToTwips(size.width()), units::pixelsToTwips(size.height()));
    return area.topLeft() + QPoint(units::twipsToPx(double(origin.left)), units::twipsToPx(double(origin.top)));
}

// A window's inside, and its frame: the inside with the margins the window manager last reported.
// The widget keeps its frame's margins from its last move, which a window framed where it stood
// never had; its native window reads them again whenever the window manager changes them. The
// inside is the widget's own, which a window not yet shown has before its native window does.
QRect insideOf(const QWidget& window) { return window.geometry(); }

QRect frameOf(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!handle || !handle->handle())
        return window.frameGeometry();
    return window.geometry().marginsAdded(handle->frameMargins());
}

// Framed: the frame stands around the inside. While the window manager is still building the frame,
// Qt may work out a frame smaller than the inside; that is no frame yet.
bool isFramed(const QWidget& window)
{
    const QRect frame = frameOf(window);
    const QRect inside = insideOf(window);
    return frame != inside && frame.contains(inside);
}

// The margins of a window's frame: as the window manager reported them, or until it has framed the
// window, a title bar over the inside.
QMargins frameMarginsOf(const QWidget& window)
{
    if (isFramed(window))
        return window.windowHandle()->frameMargins();
    return {0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 0, 0};
}

// Puts a window's frame at a place, the frame's size included. The inside is set, the frame's
// margins taken off: a window framed already stands by its inside from then on, and one not yet
// made is framed with its frame's corner where it was put.
void putFrame(QWidget* window, const QRect& frame)
{
    const QMargins margins = frameMarginsOf(*window);
    if (isFramed(*window)) {
        window->setGeometry(frame.marginsRemoved(margins));
        return;
    }
    window->resize(frame.marginsRemoved(margins).size());
    window->move(frame.topLeft());
}

long long sharedArea(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : (long long)common.width() * common.height();
}

// Its size is kept: a window not yet framed is moved by its inside, which is all that is known of it.
void moveToMiddleOf(QWidget* window, const QRect& area)
{
    const QSize size = frameOf(*window).size();
    if (isFramed(*window))
        putFrame(window, QRect(middleOf(area, size), size));
    else
        window->move(middleOf(area, size));
}

// A window manager that refuses a place would answer each correction with the same frame; the
// watch gives up after this many corrections rather than asking for ever.
constexpr int MaxCorrections = 4;
constexpr char FrameWatchName[] = "frameWatch";

// Watches a window until the window manager has framed it, then puts the frame where it is meant to
// stand. It works from what the window manager reports (the frame it gave the window, each move or
// resize it makes), however late that comes; no timer is involved. A window made before it was
// placed, or resized since, is placed by its inside and framed above it, so the frame is known only
// from that report. Without a window manager no frame comes and nothing is done.
class FrameWatch : public QObject {
public:
    // onShow: the window is placed also as it shows, at its final size, before it is framed.
    FrameWatch(QWidget* window, FramePlace place, bool onShow)
        : QObject(window), m_window(window), m_place(std::move(place)), m_onShow(onShow)
    {
        setObjectName(QLatin1String(FrameWatchName));
        platform::watchFrameReports();
        window->installEventFilter(this);
        if (window->isVisible())
            checkOnceSettled();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == platform::frameReportedType()) {
            checkOnceSettled();
            return true;
        }
        switch (event->type()) {
        case QEvent::Show:
            if (m_onShow && !isFramed(*m_window))
                m_window->move(m_place(m_window->geometry(), m_window->geometry()).topLeft());
            checkOnceSettled();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            checkOnceSettled();
            break;
        case QEvent::WindowStateChange:
            // Once the frame has been judged normal, a change of state is the user's (maximise,
            // minimise, restore through the window manager): from then on the window is theirs.
            if (m_judged)
                finish();
            else
                checkOnceSettled();
            break;
        case QEvent::Hide:
            finish();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The window manager tells a change in several events (the state, the place, the size, the
    // frame); the frame is judged once all that came together has been taken in, not half way.
    void checkOnceSettled()
    {
        if (m_checkPosted)
            return;
        m_checkPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_checkPosted = false;
                check();
            },
            Qt::QueuedConnection);
    }

    void check()
    {
        // A window shown maximised or minimised gets its place the first time it is normal.
        if (m_done || !m_window->isVisible() || !inNormalState(*m_window) || !isFramed(*m_window))
            return;
        // The window manager's word on the state reaches the native window first.
        if (const QWindow* handle = m_window->windowHandle(); handle && handle->windowStates() != Qt::WindowNoState)
            return;
        const QRect frame = frameOf(*m_window);
        const QRect meant = m_place(frame, insideOf(*m_window));
        if (meant.isNull())
            return;
        m_judged = true;
        if (meant == frame || ++m_corrections > MaxCorrections) {
            finish();
            return;
        }
        putFrame(m_window, meant);
    }

    void finish()
    {
        m_done = true;
        m_window->removeEventFilter(this);
        deleteLater();
    }

    QWidget* m_window;
    FramePlace m_place;
    bool m_onShow;
    bool m_done = false;
    bool m_judged = false; // the frame was judged once, normal and framed
    bool m_checkPosted = false;
    int m_corrections = 0;
};

// A native window made before its place was set is placed by its inside, a title bar higher than
// its frame was meant to stand; one made again as it shows is placed by its frame.
void forgetEarlyNativeWindow(QWidget* window)
{
    if (window->isVisible() || !window->testAttribute(Qt::WA_WState_Created))
        return;
    if (QWindow* handle = window->windowHandle())
        handle->destroy();
}

} // namespace

WindowHelpersState& windowHelpersState()
{
    static WindowHelpersState state;
    return state;
}

void resetWindowHelpersState() { windowHelpersState() = WindowHelpersState{}; }

TwipsOrigin centeredOrigin(double screenWidth, double screenHeight, double windowWidth, double windowHeight)
{
    return {halvedDifference(screenWidth, windowWidth), halvedDifference(screenHeight, windowHeight)};
}

namespace {

int wholeTwips(int pixels) { return int(units::roundHalfEven(units::pixelsToTwips(pixels))); }

} // namespace

void noteQuickJournalPlace(const QWidget& window)
{
    WindowGeometry& g = windowGeometry();
    g.QDLeft = wholeTwips(window.x());
    g.QDTop = wholeTwips(window.y());
}

void noteQuickJournalSize(const QWidget& window)
{
    WindowGeometry& g = windowGeometry();
    g.QDWidth = wholeTwips(std::max(window.width(), window.minimumWidth()));
    g.QDHeight = wholeTwips(std::max(window.height(), window.minimumHeight()));
}

QRect reachableFrame(const QRect& frame, int titleBar, const QList<QRect>& areas)
{
    if (areas.isEmpty())
        return frame;
    const QRect bar(frame.topLeft(), QSize(frame.width(), std::max(titleBar, 1)));
    QRegion available;
    for (const QRect& area : areas)
        available += area;
    if (available.intersected(bar) == QRegion(bar))
        return frame;
    const QRect area = *std::max_element(areas.begin(), areas.end(), [&frame](const QRect& a, const QRect& b) {
        return sharedArea(a, frame) < sharedArea(b, frame);
    });
    QRect moved(frame.topLeft(), frame.size().boundedTo(area.size()));
    moved.moveLeft(std::clamp(moved.left(), area.left(), area.left() + area.width() - moved.width()));
    moved.moveTop(std::clamp(moved.top(), area.top(), area.top() + area.height() - moved.height()));
    return moved;
}

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas << screen->availableGeometry();
    }
    return areas;
}

void placeFrameOnceShown(QWidget* window, const FramePlace& place, bool alsoAsItShows)
{
    if (!window || window->windowFlags().testFlag(Qt::FramelessWindowHint) || window->windowType() == Qt::SplashScreen)
        return;
    // the last place asked for is the one that counts
    for (QObject* earlier : window->findChildren<QObject*>(QLatin1String(FrameWatchName), Qt::FindDirectChildrenOnly))
        delete earlier;
    new FrameWatch(window, place, alsoAsItShows);
}

void placeRememberedWindow(QWidget* window, int left, int top, int width, int height)
{
    if (!window)
        return;
    forgetEarlyNativeWindow(window);
    const QRect stored = units::twipsToPx(left, top, width, height);
    const QMargins margins = frameMarginsOf(*window);
    const QRect frame(stored.topLeft(), stored.marginsAdded(margins).size());
    putFrame(window, reachableFrame(frame, margins.top(), availableAreas()));
    // Worked out from the stored size, not the one shown, and judged only once the window has the
    // size it was given: a window made normal again passes through its maximised size, with the
    // margins of that frame, before it is framed at its own.
    const QSize given = window->size();
    placeFrameOnceShown(window, [stored, given](const QRect& frame, const QRect& inside) {
        if (inside.size() != given)
            return QRect();
        const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(),
                               frame.right() - inside.right(), frame.bottom() - inside.bottom());
        return reachableFrame(QRect(stored.topLeft(), stored.marginsAdded(margins).size()), margins.top(),
                              availableAreas());
    });
}

void CenterForm(QWidget* window)
{
    if (!window || !inNormalState(*window))
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    if (window->isVisible()) {
        moveToMiddleOf(window, area);
        return;
    }
    // Its size is known only as it shows, its frame once shown: it is centred again each time.
    forgetEarlyNativeWindow(window);
    moveToMiddleOf(window, area);
    placeFrameOnceShown(
        window, [area](const QRect& frame, const QRect&) { return QRect(middleOf(area, frame.size()), frame.size()); },
        true);
}

void CenterOver(QWidget* window, const QWidget* owner)
{
    if (window && owner)
        moveToMiddleOf(window, owner->frameGeometry());
}

void MakeTopMost(QWidget* window) { setTopMost(window, true, "MakeTopMost"); }

void MakeNormal(QWidget* window) { setTopMost(window, false, "MakeNormal"); }

void ShowCalendar(QLineEdit* box)
{
    windowHelpersState().DateTarget = box;
    QWidget* owner = box ? box->window() : nullptr;
    const std::unique_ptr<QDialog> picker(pendingHooks().NewDatePicker(owner));
    if (!picker)
        return;
    platform::Modal::showModal(*picker, owner);
}

void ReloadSummaryPanel() { pendingHooks().ReloadSummaryPanel(); }

bool ValidateFields(QWidget* window) { return true; }

void chainTabOrder(const QList<QWidget*>& order)
{
    for (qsizetype k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(order[k - 1], order[k]);
}

} // namespace core
