#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "units/Colors.h"
#include "units/Twips.h"

using namespace units;

TEST(Colors, StoredValueIsBlueGreenRed)
{
    EXPECT_EQ(toQColor(0xFFE0C0), QColor(0xC0, 0xE0, 0xFF));
    EXPECT_EQ(toQColor(0x0000FF), QColor(Qt::red));
    EXPECT_EQ(fromQColor(QColor(0xC0, 0xFF, 0xFF)), 0xFFFFC0u);
    EXPECT_EQ(rgbValue(255, 0, 0), 0x0000FFu);
    for (OleColor v : {0u, 0xFFFFFFu, 0x123456u, 0xC0FFFFu})
        EXPECT_EQ(fromQColor(toQColor(v)), v);
}

TEST(Colors, SystemColorsFollowThePalette)
{
    const OleColor window = systemColorValue(SystemColor::Window);
    EXPECT_EQ(window, 0x80000005u);
    EXPECT_TRUE(isSystemColor(window));
    EXPECT_FALSE(isSystemColor(0xFFFFFF));
    EXPECT_EQ(toQColor(window), QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(toQColor(systemColorValue(SystemColor::Highlight)),
              QGuiApplication::palette().color(QPalette::Highlight));
}

TEST(Twips, FifteenTwipsMakeOnePixel)
{
    EXPECT_EQ(twipsToPx(1500), 100);
    EXPECT_DOUBLE_EQ(twipsToPixels(239.811), 239.811 / 15.0);
    EXPECT_DOUBLE_EQ(pixelsToTwips(12), 180);
    EXPECT_EQ(twipsToPx(120, 240, 1500, 3000), QRect(8, 16, 100, 200));
}
