#pragma once
// The player's experience and level. Experience pickups feed it; each level gained raises OnLevelChanged,
// which the battle turns into the level-up menu. At most one level is gained per gain: any surplus stays and
// is converted by the next gain, so a large gain opens one level-up menu at a time.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace corvid::Player {

class PlayerXP : public rs::Component {
public:
    /// Experience gathered towards the next level.
    std::int32_t xp = 0;
    /// Raised with `xp` after every gain.
    rs::Event<int> OnXPChanged;
    /// Raised with the experience needed for the next level.
    rs::Event<int> OnXPToLevelChanged;
    /// Raised with the new level when a level is gained.
    rs::Event<int> OnLevelChanged;

    /// The current level (1 at the start of a battle).
    std::int32_t level() const { return _level; }
    /// The experience that must be exceeded to reach the next level.
    std::int32_t xpToLevel() const { return XPToReach(_level + 1); }
    /// The cost of reaching level n (n >= 2).
    static std::int32_t XPToReach(std::int32_t n);

    /// Adds experience; when it exceeds the cost of the next level, that level is gained.
    void GainXP(int amount);

protected:
    void Awake() override;

private:
    std::int32_t _level = 1;
};

}  // namespace corvid::Player
