#pragma once
// Steers its mover toward a random enemy near the player (within seekDistanceX × seekDistanceY of the player's
// position), or back to the player when none is near. Every fixed step the velocity grows by acceleration
// toward the target; within 1 unit of it a new target is chosen for the next step. A target that was only put
// back in the pool still exists: the seeker flies to where it was and picks another on arrival.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace corvid {

class MoveComponent2D;

class SeekEnemy : public rs::Component {
public:
    rs::Ref<MoveComponent2D> moveComponent;
    /// World units per second squared.
    float acceleration = 20;
    float seekDistanceX = 9;
    float seekDistanceY = 6;
    /// The player's entity: found above the seeker before its first update, or set by whoever releases it.
    rs::Ref<rs::Entity> player;
    rs::Ref<rs::Entity> _target;

    /// A random enemy near the player, or the player itself.
    void GetNewTarget();

protected:
    void Start() override;

private:
    void FixedUpdate() override;
};

}  // namespace corvid
