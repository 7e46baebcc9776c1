#include "units/Rounding.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace units {
namespace {

enum class Rule { HalfEven, HalfAwayFromZero, HalfUp };

// Decimal digits of |value| in fixed notation, shortest text that reads back as the same double.
std::string shortestFixed(double magnitude)
{
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

// Adds one unit in the last place of a digit string such as "123.4" (may grow to "1000").
void incrementLast(std::string& text)
{
    for (int i = int(text.size()) - 1; i >= 0; --i) {
        if (text[i] == '.')
            continue;
        if (text[i] != '9') {
            ++text[i];
            return;
        }
        text[i] = '0';
    }
    text.insert(text.begin(), '1');
}

double roundWith(double value, int digits, Rule rule)
{
    if (!std::isfinite(value) || digits < 0)
        return value;
    const bool negative = std::signbit(value);
    std::string text = shortestFixed(std::fabs(value));
    std::size_t point = text.find('.');
    if (point == std::string::npos) {
        text += '.';
        point = text.size() - 1;
    }
    const std::size_t keep = point + 1 + std::size_t(digits);
    if (text.size() <= keep)
        return value; // already has no more digits than asked for

    const char next = text[keep];
    const bool restNonZero = text.find_first_not_of('0', keep + 1) != std::string::npos;
    std::string kept = text.substr(0, keep);
    if (!kept.empty() && kept.back() == '.')
        kept.pop_back();

    bool up;
    if (next > '5' || (next == '5' && restNonZero)) {
        up = true;
    } else if (next < '5') {
        up = false;
    } else { // an exact half
        switch (rule) {
        case Rule::HalfEven: {
            const char last = kept.back() == '.' ? kept[kept.size() - 2] : kept.back();
            up = (last - '0') % 2 == 1;
            break;
        }
        case Rule::HalfAwayFromZero: up = true; break;
        case Rule::HalfUp: up = !negative; break;
        }
    }
    if (up)
        incrementLast(kept);
    double result = std::strtod(kept.c_str(), nullptr);
    if (negative)
        result = -result;
    return result == 0.0 ? 0.0 : result; // no negative zero in shown text
}

} // namespace

double roundHalfEven(double value, int digits) { return roundWith(value, digits, Rule::HalfEven); }

double roundHalfAwayFromZero(double value, int digits)
{
    return roundWith(value, digits, Rule::HalfAwayFromZero);
}

double roundHalfUp(double value, int digits) { return roundWith(value, digits, Rule::HalfUp); }

long long roundToLong(double value) { return static_cast<long long>(roundHalfEven(value, 0)); }

bool fitsWholeNumber(double value)
{
    constexpr double LargestWhole = 9007199254740992.0; // 2^53
    const double rounded = roundHalfEven(value, 0);
    return std::isfinite(rounded) && std::fabs(rounded) <= LargestWhole;
}

} // namespace units
