#pragma once
// A collider kept with the player: an ordinary enemy that leaves it goes back to the pool, without dying (no
// death notification, no experience). Champions and passive creatures are never despawned this way.
#include "engine/core/Component.h"

namespace corvid {

class DespawnRange : public rs::Component {
public:
    /// Whether an entity of this tag is sent back when it leaves the range: the tag contains "Enemy" and
    /// contains neither "Champion" nor "Passive".
    static bool Despawns(const rs::Entity& entity);

private:
    void OnCollisionExit2D(const rs::Collision2D& collision) override;
    // The range is meant to be a trigger (a solid range would push the enemies inside it out); leaving it as a
    // trigger counts the same.
    void OnTriggerExit2D(rs::Collider2D& other) override;
    void Leave(rs::Entity& other);
};

}  // namespace corvid
