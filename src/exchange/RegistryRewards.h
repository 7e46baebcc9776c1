#pragma once

#include <QString>

#include <optional>

namespace platform {
class Database;
}

namespace exchange {

// The reward settings that installations before 2.6 kept in the program's settings instead of a
// rewards table.
struct OldRewardSettings {
    int RewardType = 3;
    double RewardWeight = 0;
    QString RewardMessage;
    QString RewardSound;
};

// Reads them, each missing or empty value taking its default (a weekly reward of 2 lb or 0.9 kg,
// the standard message, the shipped sound), and makes them the program's reward settings until
// the next profile load. Nothing when the stored weight is no number.
std::optional<OldRewardSettings> readOldRewardSettings();

// One reward row with those settings for every profile from 1 up of the target.
bool insertRewardRows(platform::Database& target, const OldRewardSettings& settings);

} // namespace exchange
