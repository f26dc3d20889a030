#pragma once
// Pushes what it touches: on collision contact with an entity whose tag contains `hitTag` and which moves by
// velocity (and is not knock-back immune), that entity's velocity is replaced by knockbackForce along the
// direction this entity was travelling (or, for something that does not move, away from this entity). The
// movement system's drag then slows the push down. An area (its own collider a trigger: the glyph's push, a
// blast, a shockwave) pushes every solid body that enters it the same way, once per entry, away from its centre,
// so it throws the crowd back without being a solid body that the physics must sweep against every enemy.
#include <string>

#include "engine/core/Component.h"

namespace corvid {

class Knockback : public rs::Component {
public:
    /// Fragment of the tag of the entities it pushes.
    std::string hitTag;
    /// Speed given to the struck entity, world units per second; set from the projectile recipe.
    float knockbackForce = 0;

private:
    void OnCollisionEnter2D(const rs::Collision2D& collision) override;
    void OnTriggerEnter2D(rs::Collider2D& other) override;
    void Push(rs::Entity* other);
};

}  // namespace corvid
