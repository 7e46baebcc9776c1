#include "platform/input/ReaderKeyCopies.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include <xcb/xcb.h>

#include <deque>
#include <optional>

namespace platform {
namespace {

// The keys the X server gave the program, by number in the order read, and when a menu last took or
// gave back the keyboard, counted in those keys.
class LateAltCopies : public QObject, public QAbstractNativeEventFilter {
public:
    explicit LateAltCopies(QObject* parent) : QObject(parent) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        m_read.push_back({reinterpret_cast<const xcb_key_press_event_t*>(event)->detail, kind == XCB_KEY_PRESS,
                          m_count++});
        if (m_read.size() > KeysKept)
            m_read.pop_front();
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
            if (qobject_cast<QMenu*>(watched))
                m_menusChanged = m_count;
            return false;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (qobject_cast<QMenuBar*>(watched))
                m_menusChanged = m_count;
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return watched->isWindowType() && lateForMenu(*static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

private:
    struct Read {
        quint32 keycode;
        bool press;
        quint64 number;
    };

    // Each key read reaches a window once, as the server gave it or as the bridge's copy (posted,
    // without the server's time); dropped: such a copy of an Alt or Meta read before the menus last
    // took or gave back the keyboard.
    bool lateForMenu(const QKeyEvent& key)
    {
        const std::optional<quint64> number = readAs(key);
        const bool copy = !key.spontaneous() && key.timestamp() == 0;
        return copy && (key.key() == Qt::Key_Alt || key.key() == Qt::Key_Meta) && number && *number < m_menusChanged;
    }

    // The number of the key read that this one is: they come in the order read, some never (a
    // shortcut took them), so the first of the same key from the oldest on. None for a key the
    // server did not give (no key code).
    std::optional<quint64> readAs(const QKeyEvent& key)
    {
        if (key.nativeScanCode() == 0)
            return std::nullopt;
        const bool press = key.type() == QEvent::KeyPress;
        while (!m_read.empty()) {
            const Read read = m_read.front();
            m_read.pop_front();
            if (read.keycode == key.nativeScanCode() && read.press == press)
                return read.number;
        }
        return std::nullopt;
    }

    static constexpr std::size_t KeysKept = 256;
    std::deque<Read> m_read;
    quint64 m_count = 0;
    quint64 m_menusChanged = 0;
};

} // namespace

void keepMenusFromLateAltCopies(QApplication& app)
{
    auto* filter = new LateAltCopies(&app);
    app.installEventFilter(filter);
    app.installNativeEventFilter(filter);
}

} // namespace platform
