#include "exchange/RegistryRewards.h"

#include "calendar/RewardState.h"
#include "calendar/Rewards.h"
#include "core/Options.h"
#include "core/Registry.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "units/NumberText.h"

namespace exchange {
namespace {

constexpr int PoundsUnit = 1;

QString setting(const char* name)
{
    return core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey), QString::fromLatin1(name));
}

void makeCurrent(const OldRewardSettings& settings)
{
    calendar::RewardState& state = calendar::rewardState();
    state.RewardType = settings.RewardType;
    state.RewardWeight = settings.RewardWeight;
    state.RewardMessage = settings.RewardMessage;
    state.RewardSound = settings.RewardSound;
}

} // namespace

std::optional<OldRewardSettings> readOldRewardSettings()
{
    OldRewardSettings settings;
    const QString type = setting(platform::keys::RewardType);
    if (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.contains(type))
        settings.RewardType = type.toInt();

    const QString weight = setting(platform::keys::RewardWeight);
    if (weight.isEmpty()) {
        settings.RewardWeight = core::options().UomID == PoundsUnit ? 2.0 : 0.9;
    } else {
        const std::optional<double> number = units::parseNumber(weight);
        if (!number)
            return std::nullopt;
        settings.RewardWeight = *number;
    }

    settings.RewardMessage = setting(platform::keys::RewardMessage);
    if (settings.RewardMessage.isEmpty())
        settings.RewardMessage = QStringLiteral("Great job!  You're one step closer to that ideal weight!");
    settings.RewardSound = setting(platform::keys::RewardSound);
    if (settings.RewardSound.isEmpty())
        settings.RewardSound = platform::Paths::shippedFile(QString::fromLatin1(calendar::RewardSoundName));
    makeCurrent(settings);
    return settings;
}

bool insertRewardRows(platform::Database& target, const OldRewardSettings& settings)
{
    const auto people = target.query(QStringLiteral("SELECT PersonID FROM people WHERE PersonID > 0;"));
    if (!people)
        return false;
    for (const QVariantList& person : people->rows) {
        if (!target.execute(QStringLiteral("INSERT INTO rewards (PersonID, RewardType, RewardWeight, RewardMessage, "
                                           "RewardSound) VALUES (?, ?, ?, ?, ?);"),
                            {person.value(0), settings.RewardType, settings.RewardWeight, settings.RewardMessage,
                             settings.RewardSound}))
            return false;
    }
    return true;
}

} // namespace exchange
