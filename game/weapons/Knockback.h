#pragma once
// Pushes what it touches: on collision contact with an entity whose tag contains `hitTag` and which moves by
// velocity (and is not knock-back immune), that entity's velocity is replaced by knockbackForce along the
// direction this entity was travelling (or, for something that does not move, away from this entity). The
// movement system's drag then slows the push down.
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
};

}  // namespace corvid
