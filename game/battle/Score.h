#pragma once
// The score of one run: points for the time survived, for the kills and for the levels gained.
#include <cstdint>
#include <string>

namespace corvid {

struct Score {
    std::string timeSurvivedString;
    std::int32_t timeSurvivedScore = 0;
    std::int32_t enemiesKilled = 0;
    std::int32_t enemiesKilledScore = 0;
    std::int32_t levelsEarned = 0;
    std::int32_t levelsEarnedScore = 0;

    std::int32_t totalScore() const { return timeSurvivedScore + enemiesKilledScore + levelsEarnedScore; }
};

}  // namespace corvid
