#pragma once
// Burns what it touches: on contact with an entity whose tag contains hitTag, that entity is burned with
// burnDamage. Solid and trigger contacts both count, so that a trigger ring carried around the player burns the
// enemies that walk into it without pushing them. The contacts are those of the colliders on this entity.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace rs {
class Entity;
}

namespace corvid::PowerupSystem {

class BurnOnCollision : public rs::Component {
public:
    /// Fragment of the tag of the entities it burns.
    std::string hitTag;
    std::int32_t burnDamage = 1;

private:
    void OnCollisionEnter2D(const rs::Collision2D& collision) override;
    void OnTriggerEnter2D(rs::Collider2D& other) override;
    void Touch(rs::Entity* other);
};

}  // namespace corvid::PowerupSystem
