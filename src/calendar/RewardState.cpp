#include "calendar/RewardState.h"

#include "core/UserSave.h"

namespace calendar {

RewardState& rewardState()
{
    static RewardState state;
    // The reward is the profile's rewards row: a save the data file refuses puts it back.
    static const bool kept = [] {
        core::keepAcrossRefusedSaves([] { return [copy = state] { state = copy; }; });
        return true;
    }();
    Q_UNUSED(kept);
    return state;
}

void resetRewardState() { rewardState() = RewardState{}; }

} // namespace calendar
