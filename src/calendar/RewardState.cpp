#include "calendar/RewardState.h"

namespace calendar {

RewardState& rewardState()
{
    static RewardState state;
    return state;
}

void resetRewardState() { rewardState() = RewardState{}; }

} // namespace calendar
