#include "units/Rounding.h"

#include <algorithm>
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

// A finite value's shortest decimal text as digits and a power of ten: value = digits x 10^exponent.
struct DecimalDigits {
    std::string digits; // no sign, no leading zeros (at least one digit)
    int exponent = 0;
};

DecimalDigits decimalDigits(double magnitude)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const std::string text(buf, res.ptr); // d[.ddd]e[+-]xx
    const std::size_t e = text.find('e');
    DecimalDigits out;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            out.digits += text[i];
    }
    out.exponent = std::atoi(text.c_str() + e + 1) - int(out.digits.size() - 1);
    return out;
}

// The exact product of two digit strings (schoolbook multiplication).
std::string multiplyDigits(const std::string& a, const std::string& b)
{
    std::string product(a.size() + b.size(), '0');
    for (int i = int(a.size()) - 1; i >= 0; --i) {
        int carry = 0;
        for (int j = int(b.size()) - 1; j >= 0; --j) {
            const int at = i + j + 1;
            const int sum = (product[at] - '0') + (a[i] - '0') * (b[j] - '0') + carry;
            product[at] = char('0' + sum % 10);
            carry = sum / 10;
        }
        product[i] = char(product[i] + carry);
    }
    return product;
}

} // namespace

double decimalProduct(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b) || a == 0 || b == 0)
        return a * b;
    const DecimalDigits x = decimalDigits(std::fabs(a));
    const DecimalDigits y = decimalDigits(std::fabs(b));
    const std::string text = multiplyDigits(x.digits, y.digits) + 'e' + std::to_string(x.exponent + y.exponent);
    const double magnitude = std::strtod(text.c_str(), nullptr);
    return std::signbit(a) != std::signbit(b) ? -magnitude : magnitude;
}

double decimalSum(double a, double b)
{
    if (!std::isfinite(a) || !std::isfinite(b) || a == 0 || b == 0)
        return a + b;
    const DecimalDigits x = decimalDigits(std::fabs(a));
    const DecimalDigits y = decimalDigits(std::fabs(b));
    const int exponent = std::min(x.exponent, y.exponent);
    const int xLength = int(x.digits.size()) + x.exponent - exponent;
    const int yLength = int(y.digits.size()) + y.exponent - exponent;
    if (std::max(xLength, yLength) > 18)
        return a + b;
    const auto scaled = [exponent](const DecimalDigits& d, bool negative) {
        long long n = std::atoll(d.digits.c_str());
        for (int i = exponent; i < d.exponent; ++i)
            n *= 10;
        return negative ? -n : n;
    };
    const long long sum = scaled(x, std::signbit(a)) + scaled(y, std::signbit(b));
    if (sum == 0)
        return 0.0;
    const std::string text = std::to_string(sum) + 'e' + std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr);
}

double roundHalfEven(double value, int digits) { return roundWith(value, digits, Rule::HalfEven); }

double roundHalfAwayFromZero(double value, int digits)
{
    return roundWith(value, digits, Rule::HalfAwayFromZero);
}

bool isAboveZeroAtTwoDecimals(double value) { return roundHalfAwayFromZero(value, 2) > 0; }

double roundHalfUp(double value, int digits) { return roundWith(value, digits, Rule::HalfUp); }

long long roundToLong(double value) { return static_cast<long long>(roundHalfEven(value, 0)); }

bool fitsWholeNumber(double value)
{
    constexpr double LargestWhole = 9007199254740992.0; // 2^53
    const double rounded = roundHalfEven(value, 0);
    return std::isfinite(rounded) && std::fabs(rounded) <= LargestWhole;
}

} // namespace units
