#pragma once
// What a map's horde schedule allows at once, worked out when the map starts: the pools of what the battle
// makes for each enemy (a burn's flame) or for each kill (a soul, a shatter, a burst of bullets) are sized from
// it, so that a night at its busiest finds every copy already made.
#include <algorithm>
#include <cmath>

namespace corvid {

struct HordeLimits {
    /// Enemies that can be active together: the largest horde of every kind at once.
    int alive = 0;
    /// Enemies the schedule sends a second at its busiest moment.
    float arrivalsPerSecond = 0;

    /// The most enemies that can die within `seconds`: every one alive and every one that arrives meanwhile.
    int DeathsWithin(float seconds) const {
        return alive + static_cast<int>(std::ceil(arrivalsPerSecond * std::max(seconds, 0.0f)));
    }
};

/// What one registration of a pool asks of the horde: `perDeath` copies for each kill, each living `seconds`,
/// and `perEnemy` copies for each enemy alive (at least the pool's own amount in any case).
struct PoolNeed {
    float perDeath = 0;
    float seconds = 0;
    float perEnemy = 0;

    bool operator==(const PoolNeed&) const = default;

    int CopiesFor(const HordeLimits& horde) const {
        const double copies = perDeath * horde.DeathsWithin(seconds) + perEnemy * horde.alive;
        return static_cast<int>(std::ceil(std::min(copies, 1e6)));
    }
};

}  // namespace corvid
