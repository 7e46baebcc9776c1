#include "core/HealthCalcs.h"

#include "core/HealthData.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "platform/Clock.h"
#include "units/Rounding.h"

#include <cmath>
#include <limits>
#include <optional>

namespace core {
namespace {

// The constants as the program has always used them; they are not derived from each other.
constexpr double MetresPerInch = 0.0254;
constexpr double InchesPerFoot = 12;
constexpr double CentimetresPerMetre = 100;
constexpr double KilogramsPerPound = 0.454;
constexpr double PoundsPerKilogramForBmi = 2.205;
constexpr double PoundsPerKilogram = 2.2046;
constexpr double CentimetresPerInch = 2.54;

// A whole number the way the program's 16-bit conversions make one: halves to even, and a
// failure outside -32768..32767 (or for no number at all).
std::optional<int> toInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = units::roundHalfEven(value);
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<int>(rounded);
}

std::optional<double> number(const QVariant& value)
{
    bool ok = false;
    const double n = value.toDouble(&ok);
    return value.isValid() && !value.isNull() && ok ? std::optional<double>(n) : std::nullopt;
}

std::optional<int> wholeNumber(const QVariant& value)
{
    const std::optional<double> n = number(value);
    return n ? toInt16(*n) : std::nullopt;
}

double heightInMetres(double first, double second, int uomId)
{
    if (uomId != UomPounds)
        return first + second / CentimetresPerMetre;
    return (first * InchesPerFoot + second) * MetresPerInch;
}

// Inches, or centimetres for metric profiles, as the BMR formula takes it.
std::optional<int> bmrHeight(double first, double second, int uomId)
{
    if (uomId == UomPounds)
        return toInt16(first * InchesPerFoot + second);
    return toInt16(first * CentimetresPerMetre + second);
}

} // namespace

int bmiFor(double weight, double heightFeet, double heightInches, int uomId)
{
    const double metres = heightInMetres(heightFeet, heightInches, uomId);
    if (metres == 0)
        return 0;
    const double kilograms = uomId == UomPounds ? weight * KilogramsPerPound : weight;
    return toInt16(kilograms / (metres * metres)).value_or(0);
}

int weightForBmiFor(int bmi, int heightFeet, int heightInches, int uomId)
{
    double metres = 0;
    if (uomId != UomPounds) {
        metres = heightInches / CentimetresPerMetre + heightFeet;
    } else {
        const std::optional<int> inches = toInt16(heightFeet * InchesPerFoot + heightInches);
        if (!inches)
            return 0;
        metres = *inches * MetresPerInch;
    }
    double weight = bmi * metres * metres;
    if (uomId == UomPounds)
        weight *= PoundsPerKilogramForBmi;
    return toInt16(weight).value_or(0);
}

double defaultWeeklyLoss(int uomId) { return uomId == UomPounds ? 1 : 0.9; }

double bodyFatFor(double waist, double weight, int genderId, int uomId)
{
    const double pounds = uomId != UomPounds ? weight * PoundsPerKilogram : weight;
    const double inches = uomId != UomPounds ? waist / CentimetresPerInch : waist;
    if (pounds == 0)
        return 0;
    const double constant = genderId == 1 ? -98.42 : -76.76;
    const double fraction = (constant + 4.15 * inches - 0.082 * pounds) / pounds;
    return fraction < 0 ? 0 : fraction;
}

double bmrFor(double weight, int age, int height, int genderId, int uomId)
{
    const double w = weight;
    const double h = height;
    const double a = age;
    if (uomId == UomPounds) {
        if (genderId == 1)
            return (w * 13.75 / PoundsPerKilogram + 66.5) + h * 5.003 * CentimetresPerInch - a * 6.775;
        return (w * 9.563 / PoundsPerKilogram + 655.1) + h * 1.85 * CentimetresPerInch - a * 4.676;
    }
    if (genderId == 1)
        return (w * 13.75 + 66.5) + h * 5.003 - a * 6.775;
    return (w * 9.563 + 655.1) + h * 1.85 - a * 4.676;
}

int CalcBMI(double weight)
{
    const std::optional<ProfileBody> body = currentProfileBody();
    if (!body)
        return 0;
    const std::optional<double> feet = number(body->HeightFeet);
    const std::optional<double> inches = number(body->HeightInches);
    if (!feet || !inches)
        return 0;
    return bmiFor(weight, *feet, *inches, options().UomID);
}

int WeightForBMI(int bmi, int heightFeet, int heightInches)
{
    if (heightFeet == 0) {
        const std::optional<ProfileBody> body = currentProfileBody();
        if (!body)
            return 0;
        const std::optional<int> feet = wholeNumber(body->HeightFeet);
        const std::optional<int> inches = wholeNumber(body->HeightInches);
        if (!feet || !inches)
            return 0;
        heightFeet = *feet;
        heightInches = *inches;
    }
    return weightForBmiFor(bmi, heightFeet, heightInches, options().UomID);
}

BodyFatResult CalcBodyFat(double waist, double weight, int genderId, const QDate& onDate)
{
    BodyFatResult result;
    result.genderId = genderId;
    if (genderId == 0) {
        // A gender that cannot be found stays 0, which counts as female.
        if (const std::optional<ProfileBody> body = currentProfileBody())
            result.genderId = wholeNumber(body->GenderID).value_or(0);
    }
    if (onDate.isValid()) {
        const std::optional<double> recorded = currentWeightOnOrBefore(onDate);
        if (!recorded) {
            result.weighed = false;
            return result;
        }
        weight = *recorded;
    }
    result.fraction = bodyFatFor(waist, weight, result.genderId, options().UomID);
    return result;
}

namespace {

// Gender, age and height from the profile row into result; false when the calculation stops there.
bool takeProfileBody(const std::optional<ProfileBody>& body, int uomId, BmrResult& result)
{
    if (!body)
        return false;
    const QString incomplete = QStringLiteral("The profile has no %1.");
    const std::optional<int> gender = wholeNumber(body->GenderID);
    if (!gender) {
        result.error = incomplete.arg(QStringLiteral("gender"));
        return false;
    }
    result.used.genderId = *gender;
    const QDate birth = body->BirthDate.toDate();
    if (!birth.isValid()) {
        result.error = incomplete.arg(QStringLiteral("birth date"));
        return false;
    }
    // Calendar years: the birthday need not have passed yet this year.
    result.used.age = platform::Clock::today().year() - birth.year();
    const std::optional<double> feet = number(body->HeightFeet);
    const std::optional<double> inches = number(body->HeightInches);
    const std::optional<int> height = feet && inches ? bmrHeight(*feet, *inches, uomId) : std::nullopt;
    if (!height) {
        result.error = incomplete.arg(QStringLiteral("height"));
        return false;
    }
    result.used.height = *height;
    return true;
}

// The rate for the weight found; without one the result stays as it is (0).
BmrResult withWeight(BmrResult result, const std::optional<double>& weight, int uomId)
{
    if (!weight)
        return result;
    result.used.weight = *weight;
    const BmrInputs& u = result.used;
    result.bmr = bmrFor(u.weight, u.age, u.height, u.genderId, uomId);
    return result;
}

} // namespace

BmrResult CalcBMR(const BmrInputs& given, const QDate& onDate, bool fromProfile)
{
    BmrResult result;
    result.used = given;
    const int uomId = options().UomID;
    if (!fromProfile) {
        result.bmr = bmrFor(given.weight, given.age, given.height, given.genderId, uomId);
        return result;
    }
    if (!takeProfileBody(currentProfileBody(), uomId, result))
        return result;
    return withWeight(result, currentWeightOnOrBefore(onDate), uomId);
}

DailyBmr::DailyBmr(const QDate& from, const QDate& to)
{
    m_complete = takeProfileBody(currentProfileBody(), options().UomID, m_profile);
    if (m_complete)
        m_weights.read(MainDB(), mainState().CurrentPersonID, from, to);
}

BmrResult DailyBmr::operator()(const QDate& day) const
{
    if (!m_complete)
        return m_profile;
    const std::optional<double> weight =
        m_weights.covers(day) ? m_weights.onOrBefore(day) : currentWeightOnOrBefore(day);
    return withWeight(m_profile, weight, options().UomID);
}

QString WholeUnitsBetween(const QDate& from, int unit, const QDate& to)
{
    const QDate end = to.isValid() ? to : platform::Clock::today();
    if (!from.isValid())
        return {};
    qint64 count = -1;
    switch (unit) {
    case WholeYears: {
        const bool anniversaryReached =
            from.month() < end.month() || (from.month() == end.month() && from.day() <= end.day());
        count = end.year() - from.year() - 1 + (anniversaryReached ? 1 : 0);
        break;
    }
    case WholeMonths: {
        const qint64 boundaries = 12 * (end.year() - from.year()) + end.month() - from.month();
        count = end.day() >= from.day() ? boundaries : boundaries - 1;
        break;
    }
    case WholeDays:
        count = from.daysTo(end);
        break;
    default:
        break;
    }
    return count <= -1 ? QStringLiteral("0") : QString::number(count);
}

} // namespace core
