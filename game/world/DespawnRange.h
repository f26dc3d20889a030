#pragma once
// The range kept with the player: an ordinary enemy that leaves it goes back to the pool, without dying (no
// death notification, no experience). Champions and passive creatures are never despawned this way.
//
// With a radius, the range is the circle of that radius around its entity, and every enemy of the battle's
// controller is measured against it each fixed step: one that was inside and whose collider no longer touches
// the circle has left (one placed outside is left alone until it has come in). Without one, the range is its
// own collider, and an enemy leaves when their contact ends.
#include "engine/core/Component.h"

namespace corvid {

class DespawnRange : public rs::Component {
public:
    /// World units; 0: the range's own collider decides (template-set).
    float radius = 0;

    /// Whether an entity of this tag is sent back when it leaves the range: the tag contains "Enemy" and
    /// contains neither "Champion" nor "Passive".
    static bool Despawns(const rs::Entity& entity);

private:
    void FixedUpdate() override;
    void OnCollisionExit2D(const rs::Collision2D& collision) override;
    // The range is meant to be a trigger (a solid range would push the enemies inside it out); leaving it as a
    // trigger counts the same.
    void OnTriggerExit2D(rs::Collider2D& other) override;
    void Leave(rs::Entity& other);
};

}  // namespace corvid
