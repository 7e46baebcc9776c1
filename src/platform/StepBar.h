#pragma once

#include <QScrollBar>

namespace platform {

// A scroll bar whose arrows count steps. While a mouse button holds it, the bar repeats its step on
// a timer; work that may show a box (a write that fails) waits for pressEnded(), which follows the
// release once the bar has stopped repeating. A box shown during the press would take the release
// and leave the bar stepping behind it.
class StepBar : public QScrollBar {
    Q_OBJECT
public:
    // A Tab stop whose arrow keys step as its arrows do; a click leaves the focus where it was.
    StepBar(Qt::Orientation orientation, QWidget* parent = nullptr) : QScrollBar(orientation, parent)
    {
        setFocusPolicy(Qt::TabFocus);
    }

    // A mouse button holds the bar: the step just made is one of a press still going on.
    bool isHeld() const { return held_; }

signals:
    void pressEnded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void endPress();

    bool held_ = false;
};

} // namespace platform
