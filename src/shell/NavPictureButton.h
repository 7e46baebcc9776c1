#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace shell {

// A button that is only its picture (the picture carries its caption). Pressed, the picture
// moves down and right by one pixel; with the focus, a dotted rectangle is drawn inside it.
class NavPictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit NavPictureButton(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Movements over the button stay with it: the frame behind it clears its hover lines on
    // movements over its own background.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace shell
