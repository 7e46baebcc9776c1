#pragma once

#include "charts/ChartSurface.h"

#include <QList>
#include <QRectF>

// A surface that records what is drawn on it, with fixed text measures: every character is 60
// twips wide and a line 195 twips high, so that a drawing's positions can be worked out by hand.
class RecordingSurface : public charts::ChartSurface {
public:
    static constexpr double CharWidth = 60;
    static constexpr double LineHeight = 195;

    struct Op {
        enum class Kind { Line, Box, FilledBox, Text };
        Kind kind = Kind::Line;
        QRectF rect; // line: from topLeft to bottomRight; text: its position
        units::OleColor color = 0;
        int width = 1;
        QString text;
        QFont font;
    };

    RecordingSurface(double width, double height) : m_width(width), m_height(height) {}

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    void clear() override;

    QFont font() const override { return m_font; }
    void setFont(const QFont& font) override { m_font = font; }
    double textWidth(const QString& text) const override { return CharWidth * text.size(); }
    double textHeight(const QString&) const override { return LineHeight; }

    double currentX() const override { return m_x; }
    double currentY() const override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    void print(const QString& text) override;

    int drawWidth() const override { return m_drawWidth; }
    void setDrawWidth(int pixels) override;
    units::OleColor foreColor() const override { return m_foreColor; }
    void setForeColor(units::OleColor color) override { m_foreColor = color; }

    using ChartSurface::line;
    void line(double x1, double y1, double x2, double y2, units::OleColor color) override;
    void box(double x1, double y1, double x2, double y2, units::OleColor color) override;
    void filledBox(double x1, double y1, double x2, double y2, units::OleColor color) override;

    const QList<Op>& ops() const { return m_ops; }
    int clears() const { return m_clears; }
    QList<Op> ofKind(Op::Kind kind) const;
    QStringList texts() const;
    // The first text drawn with this content; a default Op when there is none.
    Op text(const QString& content) const;
    bool hasLine(const QRectF& from, units::OleColor color) const;

private:
    void record(Op::Kind kind, double x1, double y1, double x2, double y2, units::OleColor color);

    double m_width;
    double m_height;
    QFont m_font;
    double m_x = 0;
    double m_y = 0;
    int m_drawWidth = 1;
    units::OleColor m_foreColor = 0;
    int m_clears = 0;
    QList<Op> m_ops;
};
