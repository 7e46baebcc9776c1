#pragma once

#include "units/Colors.h"

#include <QWidget>

namespace tools {

// A straight line drawn on a window between two points given in twips of its parent, in an
// &HBBGGRR colour and a width in pixels. It takes no clicks.
class ShapeLine : public QWidget {
    Q_OBJECT
public:
    explicit ShapeLine(QWidget* parent = nullptr);

    double x1() const { return m_x1; }
    double y1() const { return m_y1; }
    double x2() const { return m_x2; }
    double y2() const { return m_y2; }
    void setPoints(double x1, double y1, double x2, double y2);
    void setX1(double twips) { setPoints(twips, m_y1, m_x2, m_y2); }
    void setX2(double twips) { setPoints(m_x1, m_y1, twips, m_y2); }

    units::OleColor lineColor() const { return m_color; }
    void setLineColor(units::OleColor color);
    int lineWidth() const { return m_width; }
    void setLineWidth(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    double m_x1 = 0;
    double m_y1 = 0;
    double m_x2 = 0;
    double m_y2 = 0;
    units::OleColor m_color = 0;
    int m_width = 1;
};

} // namespace tools
