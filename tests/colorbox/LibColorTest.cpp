/*
 * Pins the colour arithmetic to exact integers: conversion both ways between stored colours and
 * hue, luminance and saturation, the hue helper beneath it, and the maximum and minimum of a list.
 * The palettes are computed with the same scale of 0 to 240, so a change in rounding here also
 * moves the colours expected in their tests.
 */
#include <gtest/gtest.h>

#include "ColorParts.h"

#include <tuple>

#include "colorbox/OpalLibColor.h"

using namespace OpalLibColor;

namespace {

struct HlsCase {
    HLSColor hls;
    std::tuple<int, int, int> rgb;
};

} // namespace

TEST(LibColor, HlsToRgbGivesTheExactParts)
{
    const HlsCase cases[] = {
        {{0, 240, 120}, {255, 0, 0}}, // red 256 clamped
        {{80, 240, 120}, {0, 255, 0}},
        {{160, 240, 40}, {0, 0, 85}},
        {{0, 0, 240}, {255, 255, 255}},
        {{0, 0, 180}, {192, 192, 192}},
        {{0, 0, 120}, {128, 128, 128}},
        {{0, 0, 60}, {64, 64, 64}},
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 240, 225}, {255, 247, 224}}, // 232.5 goes to the even 232
        {{150, 240, 75}, {0, 41, 160}},
        {{239, 240, 120}, {255, 0, 6}},
        {{240, 240, 120}, {255, 0, 0}},
        {{0, 233, 210}, {255, 193, 193}},
        {{12, 240, 105}, {224, 67, 0}},
        {{230, 240, 150}, {255, 64, 112}},
        {{0, 180, 210}, {247, 201, 201}},
        {{160, 200, 120}, {21, 21, 235}},
    };
    // The expected parts fit a scale on which 240 stands for 256: luminance 180 gives 180 * 256 /
    // 240 = 192, and 240 gives 256, which is cut to 255.
    for (const HlsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hls.Hue << "," << c.hls.Saturation << "," << c.hls.Luminance);
        EXPECT_EQ(rgb(HLSToRGB(c.hls)), c.rgb);
    }
}

TEST(LibColor, HueToRgbFoldsTheHueOnceEachWay)
{
    // Between hues 0 and 40 the value climbs from the first argument to the second: 210 + 30 * 30
    // / 40 = 232.5, rounded to the even 232. Between 120 and 160 it falls again, so 140 is halfway
    // down at 120.
    EXPECT_EQ(HueToRGB(210, 240, 30), 232);
    EXPECT_EQ(HueToRGB(0, 240, -80), 0); // -80 is 160
    EXPECT_EQ(HueToRGB(0, 240, 320), 240); // 320 is 80
    EXPECT_EQ(HueToRGB(0, 240, 240), 0); // 240 stays
    EXPECT_EQ(HueToRGB(0, 240, 120), 240);
    EXPECT_EQ(HueToRGB(0, 240, 140), 120);
}

TEST(LibColor, RgbToHlsGivesTheExactScale)
{
    const std::pair<std::tuple<int, int, int>, HLSColor> cases[] = {
        {{255, 255, 255}, {0, 0, 239}}, // not 240
        {{128, 128, 128}, {0, 0, 120}},
        {{255, 0, 0}, {0, 240, 120}},
        {{0, 0, 255}, {160, 240, 120}},
        {{255, 128, 0}, {20, 240, 120}},
        {{255, 255, 0}, {40, 240, 120}},
        {{255, 0, 255}, {200, 240, 120}}, // -40 plus 240
        {{255, 192, 192}, {0, 233, 210}},
        {{1, 0, 0}, {0, 240, 0}},
        {{0, 255, 0}, {80, 240, 120}},
    };
    for (const auto& [parts, hls] : cases) {
        const auto [r, g, b] = parts;
        SCOPED_TRACE(testing::Message() << r << "," << g << "," << b);
        // Red goes in the lowest byte, as in every stored colour. White yields 239 because 255 *
        // 240 / 256 = 239.06.
        EXPECT_EQ(RGBToHLS(r + 256 * g + 65536 * b), hls);
    }
}

TEST(LibColor, ARoundTripNeedNotReturnTheSameColour)
{
    // Pink becomes {0, 233, 210} with rounded parts, and those convert back to 193 instead of 192.
    const qint32 pink = 255 + 256 * 192 + 65536 * 192;
    EXPECT_EQ(rgb(HLSToRGB(RGBToHLS(pink))), std::make_tuple(255, 193, 193));
}

TEST(LibColor, OnlyTheLowThreeBytesAreRead)
{
    const qint32 systemLike = qint32(0x800000FFu); // top byte set, red 255
    EXPECT_EQ(rgb(systemLike), std::make_tuple(255, 0, 0));
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(RGBToHLS(systemLike), (HLSColor{0, 240, 120}));
    // The value is negative as a qint32, so a plain right shift would drag the sign bits into the
    // part.
    EXPECT_EQ(BluePart(qint32(0xFF123456u)), 0x12);
}

TEST(LibColor, MaxAndMinValueOfAList)
{
    EXPECT_EQ(MaxValue(3, {9, 4}), 9);
    EXPECT_EQ(MinValue(3, {9, 4}), 3);
    // The list may be left out; the first value is then the answer.
    EXPECT_EQ(MaxValue(-7), -7);
    EXPECT_EQ(MinValue(5, {5, 2, 2}), 2);
}
