#pragma once

#include <cstdint>

namespace rokka {

// Whether the daily gift is due: at once until one has been collected, then
// 24 hours after each collection on zu's clock. Keeps no state of its own.
class DailyRewardManager {
public:
    static constexpr std::int64_t kWaitSeconds = 86'400;

    static DailyRewardManager* getInstance();

    // The gift for c gifts collected so far: 50,000, then 60,000 rising by
    // 5,000 a gift up to 100,000 from the ninth on.
    static std::int64_t rewardFor(std::int32_t collected);

    bool canShow() const;
    // Opens the gift dialog on top when the gift is due; whether it did.
    bool tryShow() const;
};

}  // namespace rokka
