#include "core/WindowHelpers.h"

#include "core/Logs.h"
#include "core/PendingHooks.h"
#include "core/WindowGeometry.h"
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
#include <QTimer>
#include <QWidget>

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

void moveToMiddleOf(QWidget* window, const QRect& area)
{
    window->move(middleOf(area, window->frameGeometry().size()));
}

long long sharedArea(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : (long long)common.width() * common.height();
}

// How often, and how many times after it shows, a window is looked at until it has its frame: often
// at first, then seldom, for half a minute at most, as a loaded desktop may frame a window late.
constexpr int FrameCheckInterval = 20;
constexpr int SlowFrameCheckInterval = 250;
constexpr int QuickFrameChecks = 100;
constexpr int FrameChecks = 200;
// The frame must stand where it is meant to for this many checks in a row: a busy window manager
// may report a frame before it has finished moving or resizing it.
constexpr int SettledFrameChecks = 5;
constexpr char FrameWatchName[] = "frameWatch";

// Watches a window from its showing until the window manager has framed it, then puts the frame
// where it is meant to stand, once. Without a window manager no frame comes and nothing is done.
class FrameWatch : public QObject {
public:
    // onShow: the window is placed also as it shows, at its final size, before it is framed.
    FrameWatch(QWidget* window, FramePlace place, bool onShow)
        : QObject(window), m_window(window), m_place(std::move(place)), m_onShow(onShow)
    {
        setObjectName(QLatin1String(FrameWatchName));
        connect(&m_timer, &QTimer::timeout, this, &FrameWatch::check);
        if (window->isVisible())
            start();
        else
            window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !m_timer.isActive()) {
            if (m_onShow && m_window->frameGeometry() == m_window->geometry())
                m_window->move(m_place(QRect(m_window->pos(), m_window->size()), 0).topLeft());
            start();
        }
        return false;
    }

private:
    void start()
    {
        m_checks = 0;
        m_settled = 0;
        m_timer.start(FrameCheckInterval);
    }

    // Until the frame stands where it is meant to, it is put there again: the window manager may
    // still be placing the window when it is first framed.
    void check()
    {
        const QRect frame = m_window->frameGeometry();
        const QRect inside = m_window->geometry();
        const bool framed = frame != inside;
        if (++m_checks == QuickFrameChecks)
            m_timer.setInterval(SlowFrameCheckInterval);
        if (!m_window->isVisible() || !inNormalState(*m_window) || m_checks > FrameChecks) {
            finish();
            return;
        }
        if (!framed)
            return;
        const QRect meant = m_place(frame, inside.top() - frame.top());
        if (meant == frame) {
            if (++m_settled >= SettledFrameChecks)
                finish();
            return;
        }
        m_settled = 0;
        if (meant.size() != frame.size())
            m_window->resize(inside.size() - (frame.size() - meant.size()));
        if (meant.topLeft() != frame.topLeft())
            m_window->move(meant.topLeft());
    }

    void finish()
    {
        m_timer.stop();
        deleteLater();
    }

    QWidget* m_window;
    FramePlace m_place;
    bool m_onShow;
    QTimer m_timer;
    int m_checks = 0;
    int m_settled = 0;
};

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
    const QRect stored = units::twipsToPx(left, top, width, height);
    // Until the window manager frames the window, its frame is taken as a title bar over the inside.
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const QRect frame = reachableFrame(stored.adjusted(0, 0, 0, titleBar), titleBar, availableAreas());
    window->resize(frame.width(), frame.height() - titleBar);
    window->move(frame.topLeft());
    const QPoint at = stored.topLeft();
    placeFrameOnceShown(window, [at](const QRect& shown, int bar) {
        return reachableFrame(QRect(at, shown.size()), bar, availableAreas());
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
    moveToMiddleOf(window, area);
    placeFrameOnceShown(
        window, [area](const QRect& frame, int) { return QRect(middleOf(area, frame.size()), frame.size()); }, true);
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
