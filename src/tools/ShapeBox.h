#pragma once

#include "units/Colors.h"

#include <QWidget>

namespace tools {

// A rectangle drawn on a window: a fill and a border, in &HBBGGRR colours. It takes no clicks;
// a click zone or control laid over it does.
class ShapeBox : public QWidget {
    Q_OBJECT
public:
    explicit ShapeBox(QWidget* parent = nullptr);

    units::OleColor fillColor() const { return m_fill; }
    void setFillColor(units::OleColor color);
    units::OleColor borderColor() const { return m_border; }
    void setBorderColor(units::OleColor color);
    // In pixels.
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    units::OleColor m_fill = 0xFFFFFF;
    units::OleColor m_border = 0;
    int m_borderWidth = 1;
};

} // namespace tools
