#include "core/WindowLayout.h"

#include "core/NumberHelpers.h"
#include "core/Registry.h"
#include "core/WindowGeometry.h"
#include "platform/SettingsKeys.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <functional>
#include <optional>

namespace core {
namespace keys = platform::keys;

namespace {

QString stored(const char* name) { return GetSettingString(keys::ProgramKey, name); }

void store(const char* name, int value) { SaveSettingString(keys::ProgramKey, name, QString::number(value)); }

// The screen's size in twips, when there is a screen.
std::optional<QSize> screenTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const QSize pixels = screen->size();
    return QSize(int(units::roundToLong(units::pixelsToTwips(pixels.width()))),
                 int(units::roundToLong(units::pixelsToTwips(pixels.height()))));
}

// One remembered value: a stored number, or the default when nothing is stored. A stored text
// that is no number leaves the value as it was, and so does a default that can't be worked out.
void loadValue(int& value, const char* name, const std::function<std::optional<int>()>& fallback)
{
    const QString text = stored(name);
    if (text.isEmpty()) {
        if (const std::optional<int> byDefault = fallback())
            value = *byDefault;
        return;
    }
    const WholeNumber number = textToLong(text);
    if (number.ok())
        value = number.value;
}

std::function<std::optional<int>()> fixed(int value)
{
    return [value] { return std::optional<int>(value); };
}

// Centred: the free space halved, the remainder dropped.
std::optional<int> centred(Qt::Orientation orientation, int size)
{
    const std::optional<QSize> screen = screenTwips();
    if (!screen)
        return std::nullopt;
    const int extent = orientation == Qt::Horizontal ? screen->width() : screen->height();
    return (extent - size) / 2;
}

void loadMainWindow(WindowGeometry& g)
{
    loadValue(g.MainHeight, keys::Height, fixed(DefaultMainHeight));
    loadValue(g.MainWidth, keys::Width, fixed(DefaultMainWidth));
    loadValue(g.MainLeft, keys::Left, [&g] { return centred(Qt::Horizontal, g.MainWidth); });
    loadValue(g.MainTop, keys::Top, [&g] { return centred(Qt::Vertical, g.MainHeight); });
    // Normal or maximised; anything else opens normal.
    g.MainWindowState = stored(keys::WindowState) == QLatin1String("2") ? 2 : 0;
}

// The quick journal's lower right corner on that of a main window of default size.
void loadQuickJournalPosition(WindowGeometry& g)
{
    loadValue(g.QDLeft, keys::QDLeft, fixed(g.MainLeft + DefaultMainWidth - DefaultQDWidth));
    loadValue(g.QDTop, keys::QDTop, fixed(g.MainTop + DefaultMainHeight - DefaultQDHeight));
}

void loadQuickJournalSize(WindowGeometry& g)
{
    loadValue(g.QDWidth, keys::QDWidth, fixed(DefaultQDWidth));
    loadValue(g.QDHeight, keys::QDHeight, fixed(DefaultQDHeight));
}

bool isNormal(Qt::WindowStates state) { return !(state & (Qt::WindowMinimized | Qt::WindowMaximized)); }

void saveMainWindow(const WindowGeometry& g, Qt::WindowStates state)
{
    if (state & Qt::WindowMinimized)
        return;
    if (!(state & Qt::WindowMaximized)) {
        store(keys::Left, g.MainLeft);
        store(keys::Top, g.MainTop);
        store(keys::Height, g.MainHeight);
        store(keys::Width, g.MainWidth);
    }
    store(keys::WindowState, g.MainWindowState);
}

void saveQuickJournalPosition(const WindowGeometry& g, Qt::WindowStates state)
{
    if (!isNormal(state))
        return;
    store(keys::QDLeft, g.QDLeft);
    store(keys::QDTop, g.QDTop);
}

void saveQuickJournalSize(const WindowGeometry& g, Qt::WindowStates state)
{
    if (!isNormal(state))
        return;
    store(keys::QDWidth, g.QDWidth);
    store(keys::QDHeight, g.QDHeight);
}

} // namespace

void LoadSaveWindowLayout(bool save, int window, Qt::WindowStates windowState)
{
    WindowGeometry& g = windowGeometry();
    switch (window) {
    case MainWindowLayout: save ? saveMainWindow(g, windowState) : loadMainWindow(g); break;
    case QuickJournalPosition: save ? saveQuickJournalPosition(g, windowState) : loadQuickJournalPosition(g); break;
    case QuickJournalSize: save ? saveQuickJournalSize(g, windowState) : loadQuickJournalSize(g); break;
    default: break;
    }
}

} // namespace core
