#pragma once

#include <QString>

namespace calendar {

// The reward kinds a profile chooses from.
enum RewardKind { NoReward = 0, PersonalReward = 1, DailyReward = 2, WeeklyReward = 3 };

// The current profile's reward settings (its rewards row) and the last reward test's results.
struct RewardState {
    int RewardType = NoReward;
    double RewardWeight = 0;    // type 1: the reward weight; types 2 and 3: the loss that earns it
    QString RewardMessage;
    QString RewardSound;        // full path of the WAV file the reward window plays
    double RewardLoss = 0;      // the loss the last test compared with RewardWeight
    QString RewardText;         // what the last met test's entry achieved, shown by the reward window
};

RewardState& rewardState();
void resetRewardState();

} // namespace calendar
