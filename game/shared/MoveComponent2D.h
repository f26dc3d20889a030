#pragma once
// The velocity of everything in the battle that moves by velocity: enemies, projectiles, seekers, knocked-back
// bodies. Steering behaviours and knock-back only write `vector`; MoveSystem2D applies drag, moves the body and
// turns the entity to face its motion, every fixed step.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/physics/Rigidbody2D.h"

namespace corvid {

class MoveComponent2D : public rs::Component {
public:
    /// The velocity before its most recent change (world units per second); set by every SetVector.
    rs::Vec2 vectorLastFrame{};
    /// Exponential decay rate of the speed, per second.
    float drag = 0;
    /// The body that is moved.
    rs::Ref<rs::Rigidbody2D> Rb;
    /// Knock-back leaves this entity alone.
    bool knockbackImmune = false;
    /// The movement system turns the entity to face its velocity (flipping it upright when moving left).
    bool rotateTowardsMove = false;

    /// The velocity, world units per second.
    rs::Vec2 vector() const { return _vector; }
    /// Keeps the old velocity in vectorLastFrame, then stores the new one.
    void SetVector(rs::Vec2 v) {
        vectorLastFrame = _vector;
        _vector = v;
    }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class MoveSystem2D;
    /// Place in MoveSystem2D's list; a copy is not registered.
    struct Registration {
        std::int32_t index = -1;
        bool warnedNoBody = false;
    };
    rs::Vec2 _vector{};
    rs::RuntimeState<Registration> _registration;
};

}  // namespace corvid
