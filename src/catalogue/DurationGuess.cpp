#include "catalogue/DurationGuess.h"

#include "core/TextHelpers.h"
#include "units/NumberText.h"

#include <QLocale>
#include <QRegularExpression>

namespace catalogue {
namespace {

const char* const MinuteUnits[] = {"minutes", "minute", "min", "min.", "mins", "mins.", "m", "m."};
const char* const HourUnits[] = {"hours", "hour", "hr", "hr.", "hrs", "hrs.", "h", "h."};

std::optional<double> numberWithout(const QString& lowered, const char* unit)
{
    return durationNumber(core::ReplaceText(lowered, QString::fromLatin1(unit), QString()));
}

} // namespace

std::optional<double> durationNumber(const QString& text)
{
    QString plain = text.trimmed();
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        plain.replace(point, QStringLiteral("."));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}


QString GuessDurationMinutes(const QString& duration)
{
    const QString lowered = duration.toLower();
    for (const char* unit : MinuteUnits) {
        if (const auto minutes = numberWithout(lowered, unit))
            return units::formatGeneral(*minutes);
    }
    for (const char* unit : HourUnits) {
        if (const auto hours = numberWithout(lowered, unit))
            return units::formatGeneral(*hours * 60);
    }
    return QStringLiteral("????");
}

} // namespace catalogue
