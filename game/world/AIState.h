#pragma once
// The two modes of an enemy. The mode is not stored: the enemy controller works it out every fixed step from the
// distance to the player and the enemy's special timer.
namespace corvid {

enum class AIState : int {
    /// Accelerating toward the player, or away from a fellow enemy that is too close.
    Chasing = 0,
    /// In special range, or still cooling down from the last special attack: no acceleration.
    Special = 1,
};

}  // namespace corvid
