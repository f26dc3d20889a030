#pragma once
// A follow-the-click mover: while the left mouse button is held, the point under the pointer on the ground
// (the plane z = 0) becomes its goal. It turns its up direction toward the goal, runs at up to 5 units a second
// (speeding up and slowing down smoothly), stops within 1 unit and sets off again once the goal is more than
// 3 units away. Its sprite child keeps facing the screen upright while the body turns.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace rs {
class Entity;
}

namespace corvid {

/// What a MoveToMousePos keeps while it runs; a copy takes its own position as its goal on Start.
struct MoveToMousePosRunTime {
    /// The goal, world units; its own position before the first update.
    rs::Vec3 newPosition{};
};

class MoveToMousePos : public rs::Component, public rs::RuntimeState<MoveToMousePosRunTime> {
public:
    MoveToMousePos() = default;

    /// Moving toward the goal (false once it has arrived, until the goal is far again).
    bool canMove = true;
    /// Kept upright while the body turns (scene-set, optional).
    rs::Ref<rs::Entity> spriteTransform;
    /// Share of full speed, 0..1.
    float speed = 0;

protected:
    void Start() override;

private:
    void Update() override;
};

}  // namespace corvid
