#include "exchange/OldEditionSettings.h"

#include "core/Options.h"
#include "core/Registry.h"
#include "exchange/ConversionRows.h"
#include "platform/Database.h"
#include "platform/SettingsKeys.h"

namespace exchange {
namespace {

template <typename T, typename Read>
void takeForEveryChart(const SourceRow& control, const char* field, core::Options::PerChart<T>& option, Read read)
{
    const std::optional<QVariant> value = control.field(QLatin1String(field));
    if (!value || value->isNull())
        return;
    for (int chart = 1; chart <= 4; ++chart)
        option[chart] = read(*value);
}

bool asFlag(const QVariant& value) { return value.toBool(); }
int asNumber(const QVariant& value) { return value.toInt(); }

void takeControlRow(platform::Database& source)
{
    const auto control = source.query(QStringLiteral("SELECT * FROM control LIMIT 1;"));
    if (!control || control->rows.isEmpty())
        return;
    const SourceRow row(control->columns, control->rows.first());
    core::Options& o = core::options();
    if (const auto loss = row.field(QStringLiteral("ShowDailyLoss")); loss && !loss->isNull())
        o.ShowLoss = loss->toBool();
    takeForEveryChart(row, "LineWidth", o.LineWidth, asNumber);
    takeForEveryChart(row, "ShowGridlines", o.ShowGridlines, asFlag);
    takeForEveryChart(row, "PlotPoints", o.PlotPoints, asFlag);
    takeForEveryChart(row, "LineColor", o.LineColor, asNumber);
    takeForEveryChart(row, "PlotColor", o.PointColor, asNumber);
    takeForEveryChart(row, "ShowDataLabels", o.ShowDataLabels, asFlag);
}

QString oldSetting(const char* name)
{
    return core::GetSettingString(QString::fromLatin1(platform::keys::OldVersionKey), QString::fromLatin1(name));
}

void takeOldSettingsKey()
{
    const QString lossFactor = oldSetting(platform::keys::LossFactor);
    if (lossFactor == QLatin1String("-1") || lossFactor == QLatin1String("1"))
        core::options().LossFactor = lossFactor.toInt();
    const QString colorCoding = oldSetting(platform::keys::ColorCoding);
    if (colorCoding == QLatin1String("-1") || colorCoding == QLatin1String("0"))
        core::options().ColorCoding = colorCoding == QLatin1String("-1");
}

} // namespace

void carryOldEditionSettings(platform::Database& source)
{
    takeControlRow(source);
    takeOldSettingsKey();
}

} // namespace exchange
