#pragma once
// A timed boost: when taken, its percentages are added to the player's stats for `duration` seconds of battle
// time (the clock stops while the game is paused), then taken away again. The routine belongs to the player's
// controller; taking the powerup again starts another boost that overlaps the first.
#include <vector>

#include "engine/core/Coroutine.h"
#include "game/powerups/Powerup.h"
#include "game/shared/StatType.h"

namespace corvid::Player {
class StatsHolder;
}

namespace corvid::PowerupSystem {

class AdrenalinePowerup : public Powerup {
public:
    /// One stat of the boost and its percentage as a fraction (0.5 is +50 %); added to the stat's bonus, also
    /// when negative.
    struct StatChange {
        StatType type = StatType::FireRate;
        float value = 0;
    };

    /// Seconds of scaled time the boost lasts.
    float duration = 0;
    std::vector<StatChange> statChanges;

    /// Starts the boost on the PlayerController of `target`.
    void Apply(rs::Entity& target) override;

private:
    static rs::Coroutine BoostCR(Player::StatsHolder& stats, std::vector<StatChange> changes, float duration);
};

}  // namespace corvid::PowerupSystem
