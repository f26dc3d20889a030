#pragma once
// Damage over time while touching: every `secondsPerTick` of scaled time each Health touching it (tag contains
// `hitTag`) loses `damageAmount`, in the order they first touched. The clock runs whether or not anything
// touches, so a newcomer takes its first damage at the next tick. Collision and trigger contacts both count.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

class Health;

namespace corvid {

/// What a PersistentHarm keeps while it hurts; a copy touches nothing yet.
struct PersistentHarmRunTime {
protected:
    std::vector<rs::Ref<Health>> _damageTargets;
    std::vector<rs::Ref<Health>> _tickTargets;  ///< the list as it was when a tick began
    float _timer = 0;
};

class PersistentHarm : public rs::Component, public rs::RuntimeState<PersistentHarmRunTime> {
public:
    PersistentHarm() = default;

    /// Fragment of the tag of the entities it damages.
    std::string hitTag;
    /// Hit points taken per tick.
    std::int32_t damageAmount = 1;
    /// Seconds between ticks.
    float secondsPerTick = 0.5f;
    /// Each tick also posts "Projectile.ImpactEvent" per target (sender: this, argument: the target's entity).
    bool triggerOnHit = false;

    /// The Healths touching now, in order of contact (one entry per contact).
    const std::vector<rs::Ref<Health>>& damageTargets() const { return _damageTargets; }

protected:
    void Awake() override;

private:
    void Update() override;
    void OnCollisionEnter2D(const rs::Collision2D& collision) override;
    void OnCollisionExit2D(const rs::Collision2D& collision) override;
    void OnTriggerEnter2D(rs::Collider2D& other) override;
    void OnTriggerExit2D(rs::Collider2D& other) override;
    void Add(rs::Entity* other);
    void Remove(rs::Entity* other);
};

}  // namespace corvid
