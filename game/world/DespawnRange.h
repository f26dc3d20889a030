#pragma once
// The range kept with the player: an ordinary enemy that leaves it goes back to the pool, without dying (no
// death notification, no experience). Champions and passive creatures are never despawned this way.
//
// The range is the circle of `radius` around its entity, and every enemy of the battle's controller is measured
// against it each fixed step: one that was inside and whose collider no longer touches the circle has left (one
// placed outside is left alone until it has come in).
#include "engine/core/Component.h"

namespace corvid {

class DespawnRange : public rs::Component {
public:
    /// World units (template-set); 0 or less: no range, nothing is sent back.
    float radius = 0;

    /// Whether an entity of this tag is sent back when it leaves the range: the tag contains "Enemy" and
    /// contains neither "Champion" nor "Passive".
    static bool Despawns(const rs::Entity& entity);

private:
    void FixedUpdate() override;
    static void Leave(rs::Entity& other);
};

}  // namespace corvid
