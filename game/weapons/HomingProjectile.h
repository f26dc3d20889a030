#pragma once
// Bends a projectile's flight toward an enemy: when the projectile comes out of the pool it picks a random
// enemy anywhere on the field, and every fixed step it accelerates toward that enemy. A target that dies or
// leaves is replaced by a new random one the step after. Drag is the only speed limit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class Entity;
}

namespace corvid {

class MoveComponent2D;

class HomingProjectile : public rs::Component {
public:
    /// The projectile's movement; template-set.
    rs::Ref<MoveComponent2D> moveComponent;
    /// Pull toward the target, world units per second squared; template-set.
    float acceleration = 0;

    /// The enemy followed now, or nullptr.
    rs::Entity* target() const { return _target.get(); }

protected:
    void OnEnable() override;

private:
    void FixedUpdate() override;
    static rs::Entity* PickTarget();

    rs::Ref<rs::Entity> _target;
};

}  // namespace corvid
