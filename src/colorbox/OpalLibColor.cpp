#include "colorbox/OpalLibColor.h"

#include "units/Rounding.h"

namespace OpalLibColor {
namespace {

constexpr qint32 HlsMax = 240;
constexpr qint32 HlsHalf = 120;
constexpr qint32 HlsThird = 80;
constexpr qint32 HlsSixth = 40;
constexpr qint32 HlsTwoThirds = 160;

qint32 roundEven(double value) { return qint32(units::roundToLong(value)); }

} // namespace

qint32 HueToRGB(qint32 low, qint32 high, qint32 hue)
{
    if (hue < 0)
        hue += HlsMax;
    if (hue > HlsMax)
        hue -= HlsMax;
    if (hue < HlsSixth)
        return roundEven(double((high - low) * hue) / HlsMax * 6 + low);
    if (hue < HlsHalf)
        return high;
    if (hue < HlsTwoThirds)
        return roundEven(double((HlsTwoThirds - hue) * (high - low)) / HlsMax * 6 + low);
    return low;
}

qint32 HLSToRGB(const HLSColor& hls)
{
    qint32 red, green, blue;
    if (hls.Saturation == 0) {
        red = green = blue = roundEven(double(hls.Luminance) * 256 / HlsMax);
    } else {
        const qint32 high = hls.Luminance <= HlsHalf
            ? roundEven(double((hls.Saturation + HlsMax) * hls.Luminance) / HlsMax)
            : roundEven((hls.Luminance + hls.Saturation)
                        - double(hls.Luminance * hls.Saturation) / HlsMax);
        const qint32 low = 2 * hls.Luminance - high;
        red = roundEven(double(HueToRGB(low, high, hls.Hue + HlsThird)) * 256 / HlsMax);
        green = roundEven(double(HueToRGB(low, high, hls.Hue)) * 256 / HlsMax);
        blue = roundEven(double(HueToRGB(low, high, hls.Hue - HlsThird)) * 256 / HlsMax);
    }
    red = std::clamp(red, 0, 255);
    green = std::clamp(green, 0, 255);
    blue = std::clamp(blue, 0, 255);
    return red + 256 * green + 65536 * blue;
}

HLSColor RGBToHLS(qint32 color)
{
    const qint32 red = RedPart(color);
    const qint32 green = GreenPart(color);
    const qint32 blue = BluePart(color);
    const qint32 largest = MaxValue(red, {green, blue});
    const qint32 smallest = MinValue(red, {green, blue});
    const qint32 sum = largest + smallest;
    const qint32 spread = largest - smallest;

    HLSColor hls;
    hls.Luminance = roundEven(double(sum) / 512 * HlsMax);
    if (largest == smallest)
        return hls; // a grey: no hue, no saturation

    hls.Saturation = hls.Luminance <= HlsHalf
        ? roundEven(double(spread) / sum * HlsMax)
        : roundEven(double(spread * HlsMax) / (512 - sum));

    const double dRed = double(largest - red) / spread * HlsMax / 6;
    const double dGreen = double(largest - green) / spread * HlsMax / 6;
    const double dBlue = double(largest - blue) / spread * HlsMax / 6;
    if (red == largest)
        hls.Hue = roundEven(dBlue - dGreen);
    else if (green == largest)
        hls.Hue = roundEven((dRed - dBlue) + HlsThird);
    else
        hls.Hue = roundEven((dGreen - dRed) + HlsTwoThirds);
    if (hls.Hue < 0)
        hls.Hue += HlsMax;
    return hls;
}

} // namespace OpalLibColor
