#pragma once
// A rune that changes the player's stats for the whole battle: each stat change is applied `level` times when the
// rune is attached, exactly as a stat powerup applies it (a flat +1 at level 3 gives +3; a -10 % reduction at
// level 3 multiplies by 0.9 three times). Also holds the stat arithmetic the threshold rune shares.
#include <vector>

#include "game/powerups/StatChange.h"
#include "game/progression/Rune.h"

namespace corvid::RuneSystem {

class StatRune : public Rune {
public:
    /// Applied `level` times each, in order.
    std::vector<StatChange> statChanges;

    /// Applies every change `times` times, then pushes the changed stats to their holders.
    static void ApplyAll(Player::PlayerController& player, const std::vector<StatChange>& changes, int times);
    /// The exact inverse of ApplyAll with the same arguments.
    static void RemoveAll(Player::PlayerController& player, const std::vector<StatChange>& changes, int times);

protected:
    void Init() override;
};

}  // namespace corvid::RuneSystem
