#include "core/DurationReview.h"

#include "core/DataAccess.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/NumberHelpers.h"
#include "core/PendingHooks.h"
#include "core/Registry.h"
#include "platform/Database.h"
#include "platform/SettingsKeys.h"

namespace core {
namespace {

QString programKey() { return QString::fromLatin1(platform::keys::ProgramKey); }
QString markerName() { return QString::fromLatin1(platform::keys::DurationsToConvert); }

} // namespace

void markDurationsToConvert() { SaveSettingString(programKey(), markerName(), QStringLiteral("-1")); }

bool durationsToConvert() { return GetSettingString(programKey(), markerName()) == QLatin1String("-1"); }

void clearDurationsToConvert() { SaveSettingString(programKey(), markerName(), QStringLiteral("0")); }

void ReviewExerciseDurations()
{
    if (!durationsToConvert() || !MainDB().isOpen())
        return;
    const WholeNumber color =
        textToLong(LookupValue(QStringLiteral("BackColor"), QStringLiteral("people"), QStringLiteral("PersonID = 1")));
    if (color.ok())
        mainState().BackColor = color.value;
    pendingHooks().ReviewExerciseDurations();
}

} // namespace core
