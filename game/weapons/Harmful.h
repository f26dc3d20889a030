#pragma once
// Deals a fixed damage to what it touches: on every collision contact with an entity whose tag contains
// `hitTag` and which has a Health, that Health takes -damageAmount. Carried by projectiles, explosions, thunder
// strikes and hazards. An area (its own collider a trigger, such as a blast that passes through the crowd instead
// of shoving it) hurts the same way every solid body that enters it.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace corvid {

class Harmful : public rs::Component {
public:
    /// Fragment of the tag of the entities it damages ("Enemy", "Player").
    std::string hitTag;
    /// Hit points taken per contact; set by whoever takes the entity from the pool (the projectile factory,
    /// an explosion's projectile...).
    std::int32_t damageAmount = 0;
    /// Text key naming this damage in the run statistics ("stats_source_bullets"); empty counts as other.
    std::string statsSource;

private:
    void OnCollisionEnter2D(const rs::Collision2D& collision) override;
    void OnTriggerEnter2D(rs::Collider2D& other) override;
    void Hit(rs::Entity* other);
};

}  // namespace corvid
