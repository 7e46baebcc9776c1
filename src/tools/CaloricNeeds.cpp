#include "tools/CaloricNeeds.h"

#include "core/HealthCalcs.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <cmath>
#include <limits>

namespace tools {
namespace {

constexpr double HighestWeight = 1000;
constexpr int HighestAge = 150;

QString calories(double value) { return units::formatGeneral(double(units::roundToLong(value))) + QStringLiteral(" calories"); }


double totalHeight(double first, double second, int uomId)
{
    return uomId == core::UomPounds ? first * 12 + second : first * 100 + second;
}

} // namespace

const std::array<ActivityLevel, ActivityLevelCount>& activityLevels()
{
    static const std::array<ActivityLevel, ActivityLevelCount> levels{{
        {QStringLiteral("Light"), QStringLiteral("Golf, Office Work, Walking (leisurely)"), 1.35,
         QStringLiteral("With a light activity level"), 3360},
        {QStringLiteral("Moderate"), QStringLiteral("Biking, Swimming, Tennis, Mowing"), 1.58,
         QStringLiteral("With a moderate level of activity"), 5160},
        {QStringLiteral("Heavy"), QStringLiteral("Racquetball, Running, Basketball (full court)"), 1.9,
         QStringLiteral("If you can maintain a heavy activity level"), 6960},
    }};
    return levels;
}

QString caloricNeedsPrompt() { return QStringLiteral("Click the <Calculate Now> button to see your results."); }

QString caloricNeedsLeadIn()
{
    return QStringLiteral("So, if you did nothing but lie awake in bed all day, you would burn");
}

QString restingCaloriesText(double bmr) { return calories(bmr) + u'.'; }

QString activityCaloriesText(double bmr, int column)
{
    return calories(bmr * activityLevels().at(column).multiplier);
}

QString caloricAdvice(int column, const QString& amount, const QString& restingText, bool currentWeight)
{
    const QString& opening = activityLevels().at(column).opening;
    const QString resting = restingText.left(restingText.size() - 1);
    if (currentWeight) {
        return opening + QStringLiteral(" you will need to consume ") + amount
            + QStringLiteral(" per day to maintain your current weight.  If you're trying to lose weight by cutting "
                             "calories, a healthy idea would be to consume less than ")
            + amount + QStringLiteral(" without going much less than your BMR of ") + resting
            + QStringLiteral(", or your metabolism may slow down as a result.  In addition, most experts agree that "
                             "500-1000 calories per day is the most you can safely cut from your diet.");
    }
    return opening + QStringLiteral(" you'll need to consume ") + amount
        + QStringLiteral(" each day to maintain your goal weight.  If you're trying to lose weight by cutting your "
                         "calories, this doesn't necessarily mean that ")
        + amount
        + QStringLiteral(" should be your goal right now.  Most experts agree that 500-1000 calories per day is the "
                         "most you can safely cut from your diet.  In any case, try not to go much less than your BMR of ")
        + resting + QStringLiteral(" or this may slow your metabolism and make it harder to burn fat.");
}

QString heightCaption(double first, double second, int uomId)
{
    const QString unit = uomId == core::UomPounds ? QStringLiteral(" Inches") : QStringLiteral(" Cm");
    return units::formatGeneral(totalHeight(first, second, uomId)) + unit;
}

std::optional<int> formulaHeight(double first, double second, int uomId)
{
    const double height = units::roundHalfEven(totalHeight(first, second, uomId));
    if (!std::isfinite(height) || height < std::numeric_limits<qint16>::min()
        || height > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(height);
}

int calendarYearsOld(const QDate& birth, const QDate& today) { return today.year() - birth.year(); }

bool isUsableMeasure(double value) { return units::isAboveZeroAtTwoDecimals(value) && value < HighestWeight; }

bool canEstimate(const CaloricInputs& inputs)
{
    return inputs.weight && isUsableMeasure(*inputs.weight) && inputs.age && *inputs.age >= 0
        && *inputs.age <= HighestAge && inputs.height && *inputs.height > 0 && inputs.genderId;
}

QString caloricNeedsRefusal()
{
    return QStringLiteral("Your caloric needs cannot be estimated: the weight must be above 0 and below 1000, the age "
                          "from 0 to 150, and your profile needs a height and a gender.");
}

} // namespace tools
