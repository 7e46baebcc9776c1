#include "art/ColorQuantizer.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

namespace art {

namespace {

struct Shade {
    QRgb rgb;        // opaque colour, 0xffRRGGBB
    quint64 count;   // pixels of this colour
};

// A run [begin, end) of the shade list that becomes one palette colour.
struct Box {
    std::size_t begin;
    std::size_t end;
};

int channel(QRgb rgb, int which)
{
    return which == 0 ? qRed(rgb) : which == 1 ? qGreen(rgb) : qBlue(rgb);
}

std::vector<Shade> histogram(const QImage& rgb32)
{
    std::unordered_map<QRgb, quint64> counts;
    for (int y = 0; y < rgb32.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        for (int x = 0; x < rgb32.width(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    std::vector<Shade> shades;
    shades.reserve(counts.size());
    for (const auto& [rgb, count] : counts)
        shades.push_back({rgb, count});
    // The map's order is not stable between runs: sort for a reproducible palette.
    std::sort(shades.begin(), shades.end(), [](const Shade& a, const Shade& b) { return a.rgb < b.rgb; });
    return shades;
}

// The channel with the widest spread in the box, and that spread.
std::pair<int, int> widestChannel(const std::vector<Shade>& shades, const Box& box)
{
    int best = 0;
    int bestRange = -1;
    for (int c = 0; c < 3; ++c) {
        int low = 255;
        int high = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            low = std::min(low, channel(shades[i].rgb, c));
            high = std::max(high, channel(shades[i].rgb, c));
        }
        if (high - low > bestRange) {
            best = c;
            bestRange = high - low;
        }
    }
    return {best, bestRange};
}

quint64 population(const std::vector<Shade>& shades, const Box& box)
{
    quint64 total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i)
        total += shades[i].count;
    return total;
}

// The box most worth splitting: wide and well filled. -1 when every box holds one colour.
int boxToSplit(const std::vector<Shade>& shades, const std::vector<Box>& boxes)
{
    int chosen = -1;
    double bestScore = 0.0;
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        if (boxes[b].end - boxes[b].begin < 2)
            continue;
        const double score = double(widestChannel(shades, boxes[b]).second + 1)
                             * double(population(shades, boxes[b]));
        if (chosen < 0 || score > bestScore) {
            chosen = int(b);
            bestScore = score;
        }
    }
    return chosen;
}

// Sorts the box along its widest channel and cuts it where half of its pixels lie on each side.
std::pair<Box, Box> splitAtMedian(std::vector<Shade>& shades, const Box& box)
{
    const int c = widestChannel(shades, box).first;
    std::sort(shades.begin() + std::ptrdiff_t(box.begin), shades.begin() + std::ptrdiff_t(box.end),
              [c](const Shade& a, const Shade& b) {
                  const int ca = channel(a.rgb, c);
                  const int cb = channel(b.rgb, c);
                  return ca != cb ? ca < cb : a.rgb < b.rgb;
              });
    const quint64 half = population(shades, box) / 2;
    quint64 seen = 0;
    std::size_t cut = box.begin + 1;
    for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
        seen += shades[i].count;
        cut = i + 1;
        if (seen >= half)
            break;
    }
    return {Box{box.begin, cut}, Box{cut, box.end}};
}

QRgb meanColour(const std::vector<Shade>& shades, const Box& box)
{
    quint64 sum[3] = {0, 0, 0};
    const quint64 total = population(shades, box);
    for (std::size_t i = box.begin; i < box.end; ++i)
        for (int c = 0; c < 3; ++c)
            sum[c] += quint64(channel(shades[i].rgb, c)) * shades[i].count;
    auto mean = [&](int c) { return int((sum[c] + total / 2) / total); };
    return qRgb(mean(0), mean(1), mean(2));
}

QList<QRgb> medianCutPalette(std::vector<Shade> shades, int maxColours)
{
    std::vector<Box> boxes{Box{0, shades.size()}};
    while (int(boxes.size()) < maxColours) {
        const int b = boxToSplit(shades, boxes);
        if (b < 0)
            break;
        const auto [first, second] = splitAtMedian(shades, boxes[std::size_t(b)]);
        boxes[std::size_t(b)] = first;
        boxes.insert(boxes.begin() + b + 1, second);
    }
    QList<QRgb> palette;
    for (const Box& box : boxes)
        palette.append(meanColour(shades, box));
    return palette;
}

int nearest(const QList<QRgb>& palette, QRgb rgb)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(rgb) - qRed(palette[i]);
        const int dg = qGreen(rgb) - qGreen(palette[i]);
        const int db = qBlue(rgb) - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QImage mapToPalette(const QImage& rgb32, const QList<QRgb>& palette)
{
    QImage indexed(rgb32.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    std::unordered_map<QRgb, uchar> chosen;
    for (int y = 0; y < rgb32.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb32.width(); ++x) {
            const QRgb rgb = in[x] | 0xff000000u;
            auto found = chosen.find(rgb);
            if (found == chosen.end())
                found = chosen.emplace(rgb, uchar(nearest(palette, rgb))).first;
            out[x] = found->second;
        }
    }
    return indexed;
}

} // namespace

QImage ColorQuantizer::toIndexed(const QImage& image, int maxColours)
{
    maxColours = std::clamp(maxColours, 1, 256);
    const QImage rgb32 = image.convertToFormat(QImage::Format_RGB32);
    std::vector<Shade> shades = histogram(rgb32);
    QList<QRgb> palette;
    if (int(shades.size()) <= maxColours) {
        for (const Shade& s : shades)
            palette.append(s.rgb);
    } else {
        palette = medianCutPalette(std::move(shades), maxColours);
    }
    if (palette.isEmpty())
        palette.append(qRgb(0, 0, 0)); // an empty picture still needs one colour
    return mapToPalette(rgb32, palette);
}

} // namespace art
