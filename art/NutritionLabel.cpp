#include "art/NutritionLabel.h"

#include "art/ArtStyle.h"
#include "art/Motifs.h"

#include <QFontMetricsF>

namespace art::pictures {

namespace {

namespace st = art::style;
using art::motifs::fittedText;

constexpr double Left = 5;
constexpr double Right = 186;
constexpr double RowHeight = 10.5;

struct Row {
    const char* bold;
    const char* amount;
    const char* percent;
    int indent;  // 0, 1 or 2 steps
};

constexpr Row Rows[] = {
    {"Total Fat", "3g", "4%", 0},
    {"Saturated Fat", "0.5g", "3%", 1},
    {"Trans Fat", "0g", "", 1},
    {"Cholesterol", "0mg", "0%", 0},
    {"Sodium", "160mg", "7%", 0},
    {"Total Carbohydrate", "27g", "10%", 0},
    {"Dietary Fiber", "4g", "14%", 1},
    {"Total Sugars", "6g", "", 1},
    {"Includes 5g Added Sugars", "", "10%", 2},
    {"Protein", "5g", "", 0},
};

void bar(QPainter& p, double y, double height)
{
    p.fillRect(QRectF(Left, y, Right - Left, height), Qt::black);
}

void rule(QPainter& p, double y)
{
    p.fillRect(QRectF(Left, y, Right - Left, 0.8), Qt::black);
}

void drawRow(QPainter& p, double y, const Row& row)
{
    const double x = Left + 8.0 * row.indent;
    const bool indented = row.indent > 0;
    QFont label = st::font(9, indented ? QFont::Normal : QFont::Bold);
    p.setFont(label);
    p.setPen(Qt::black);
    const QRectF box(x, y, Right - x, RowHeight);
    const QString name = QString::fromLatin1(row.bold);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, name);
    const double after = x + QFontMetricsF(label).horizontalAdvance(name + QLatin1Char(' '));
    p.setFont(st::font(9));
    p.drawText(QRectF(after, y, Right - after, RowHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromLatin1(row.amount));
    p.setFont(st::font(9, QFont::Bold));
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(row.percent));
    rule(p, y + RowHeight);
}

void drawMinerals(QPainter& p, double y)
{
    const double half = (Right - Left) / 2.0;
    const char* items[] = {"Vitamin D 2mcg 10%", "Calcium 100mg 8%", "Iron 8mg 45%", "Potassium 200mg 4%"};
    for (int i = 0; i < 4; ++i) {
        const QRectF box(Left + (i % 2) * half, y + (i / 2) * 9.5, half - 2, 9.5);
        fittedText(p, box, QString::fromLatin1(items[i]), 8, QFont::Normal, Qt::black,
                   Qt::AlignLeft | Qt::AlignVCenter);
    }
}

} // namespace

void drawNutritionLabel(QPainter& p, const QSize& size)
{
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3));

    fittedText(p, QRectF(Left, 2, Right - Left, 24), QStringLiteral("Nutrition Facts"), 21, QFont::Black,
               Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    rule(p, 26);
    fittedText(p, QRectF(Left, 27, Right - Left, 11), QStringLiteral("8 servings per container"), 9,
               QFont::Normal, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    fittedText(p, QRectF(Left, 38, 90, 13), QStringLiteral("Serving size"), 10, QFont::Bold, Qt::black,
               Qt::AlignLeft | Qt::AlignVCenter);
    fittedText(p, QRectF(Left + 80, 38, Right - Left - 80, 13), QStringLiteral("1 cup (40g)"), 10,
               QFont::Bold, Qt::black, Qt::AlignRight | Qt::AlignVCenter);
    bar(p, 52, 6);
    fittedText(p, QRectF(Left, 58, Right - Left, 10), QStringLiteral("Amount per serving"), 8, QFont::Bold,
               Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    fittedText(p, QRectF(Left, 67, 100, 22), QStringLiteral("Calories"), 16, QFont::Black, Qt::black,
               Qt::AlignLeft | Qt::AlignVCenter);
    fittedText(p, QRectF(Right - 60, 65, 60, 25), QStringLiteral("150"), 22, QFont::Black, Qt::black,
               Qt::AlignRight | Qt::AlignVCenter);
    bar(p, 90, 3);
    fittedText(p, QRectF(Left, 93, Right - Left, 10), QStringLiteral("% Daily Value*"), 8, QFont::Bold,
               Qt::black, Qt::AlignRight | Qt::AlignVCenter);
    rule(p, 103.5);
    double y = 104;
    for (const Row& row : Rows) {
        drawRow(p, y, row);
        y += RowHeight;
    }
    bar(p, y + 1, 5);
    drawMinerals(p, y + 7);
}

} // namespace art::pictures
