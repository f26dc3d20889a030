#pragma once
// Deals a fixed damage to what it touches: on every collision contact with an entity whose tag contains
// `hitTag` and which has a Health, that Health takes -damageAmount. Carried by projectiles, explosions, thunder
// strikes and hazards.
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
};

}  // namespace corvid
