#pragma once
// Burning: a burning enemy takes a tick of damage once a second (scaled time) for as long as any burn put on it
// is still running. Every application adds its damage to the target for `burnDuration` seconds without
// restarting the clock, so applications stack; a flame from the pool is shown on the target meanwhile.
//
// One per battle scene, reached through BurnSystem::SharedInstance (set on creation). Triggers and powerups call
// Burn; every call is announced on the event bus with "BurnSystem.InflictBurnEvent" so that further powerups can
// chain on it. A burn ends when its target leaves play (deactivated) or its stacked damage runs out; the flame
// then goes back to the pool.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/shared/Multiplier.h"

namespace corvid {
class ObjectPooler;
}

namespace corvid::PowerupSystem {

/// What the burn system keeps during a battle; a copy burns nothing yet.
struct BurnSystemRunTime {
    /// Scales every tick: a tick deals floor(value × damage). Raised by powerups.
    Player::Multiplier burnDamageMultiplier;
    /// The pool, taken before the first update.
    ObjectPooler* OP = nullptr;
};

class BurnSystem : public rs::Component, public rs::RuntimeState<BurnSystemRunTime> {
public:
    /// One burning target.
    struct BurnTarget {
        rs::Ref<rs::Entity> target;
        /// The sum of the damage of every application still running on it; one tick deals this (scaled by the
        /// multiplier).
        std::int32_t damage = 0;
        /// The flame shown on it (none when the pool had none to give).
        rs::Ref<rs::Entity> flame;
    };

    BurnSystem() = default;

    /// The single instance of the scene, or nullptr.
    static inline BurnSystem* SharedInstance = nullptr;
    /// Posted on every Burn call; sender: the burn system, no argument.
    static inline const std::string InflictBurnEvent = "BurnSystem.InflictBurnEvent";

    /// The flame shown on a burning target (scene-set); registered with the pool under burnFXOPTag.
    rs::Ref<rs::Entity> burnFXPrefab;
    /// Pool tag of the flame (scene-set).
    std::string burnFXOPTag;
    /// Seconds of scaled time one application keeps adding its damage to the ticks.
    float burnDuration = 4.1f;

    /// Adds `burnDamage` to the target's ticks for the next burnDuration seconds, starting a burn (and its
    /// flame) when it is not burning yet. A target without a Health is logged and not burned. Always posts
    /// "BurnSystem.InflictBurnEvent".
    void Burn(rs::Entity* target, int burnDamage);
    /// Whether the target is burning now (a walk of the current targets).
    bool IsBurning(const rs::Entity* target) const;

    /// The targets burning now, in order of ignition.
    const std::vector<BurnTarget>& currentTargets() const { return _currentTargets; }

protected:
    void Awake() override;
    /// Registers the flame with the pool (100 copies, expandable).
    void Start() override;
    /// Lets the applications whose time is up stop adding to their targets' ticks.
    void Update() override;
    /// The routines stop with the system: every burn ends and its flame goes back to the pool.
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// One application: it adds `amount` to its target until the scaled clock reaches `expiresAt`.
    struct Stack {
        rs::Ref<rs::Entity> target;
        std::int32_t amount = 0;
        double expiresAt = 0;
    };

    /// The record of a target, found by identity (a destroyed target's record is still found).
    BurnTarget* Find(rs::ObjectId target);
    void AddStack(BurnTarget& burning, int burnDamage);
    rs::Coroutine BurnCR(rs::Ref<rs::Entity> target, int burnDamage);
    /// Takes the target's record and stacks away and puts its flame back under the pool.
    void EndBurn(rs::ObjectId target);

    rs::RuntimeState<std::vector<BurnTarget>> _currentTargets;
    rs::RuntimeState<std::vector<Stack>> _stacks;
};

}  // namespace corvid::PowerupSystem
