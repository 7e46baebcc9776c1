#include "core/WindowHelpers.h"

#include "core/Logs.h"
#include "core/PendingHooks.h"
#include "core/WindowGeometry.h"
#include "platform/Modal.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <memory>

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

// The window's frame in the middle of the area, by whole twips as the original placed it.
void moveToMiddleOf(QWidget* window, const QRect& area)
{
    const QSize size = window->frameGeometry().size();
    const TwipsOrigin origin =
        centeredOrigin(units::pixelsToTwips(area.width()), units::pixelsToTwips(area.height()),
                       units::pixelsToTwips(size.width()), units::pixelsToTwips(size.height()));
    window->move(area.topLeft() + QPoint(units::twipsToPx(double(origin.left)), units::twipsToPx(double(origin.top))));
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

void CenterForm(QWidget* window)
{
    if (!window || !inNormalState(*window))
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen)
        moveToMiddleOf(window, screen->geometry());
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

} // namespace core
