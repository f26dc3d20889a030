/*
 * Enters a mover in MoveSystem2D's list when it starts, takes it out on destruction, and brings
 * both the velocity and the body to rest on every disable.
 */
#include "game/shared/MoveComponent2D.h"

#include "engine/data/Reflect.h"
#include "game/shared/MoveSystem2D.h"

namespace corvid {
namespace {
const rs::Reflect<MoveComponent2D> kMoveComponent2D =
    rs::Reflect<MoveComponent2D>("MoveComponent2D")
        .Field("drag", &MoveComponent2D::drag)
        .Field("Rb", &MoveComponent2D::Rb)
        .Field("knockbackImmune", &MoveComponent2D::knockbackImmune)
        .Field("rotateTowardsMove", &MoveComponent2D::rotateTowardsMove);
}  // namespace

void MoveComponent2D::Start() {
    if (_registration.index < 0) MoveSystem2D::Register(*this);
}

void MoveComponent2D::OnDisable() {
    // Going through SetVector keeps the last motion readable in vectorLastFrame after the stop.
    SetVector({0, 0});
    if (rs::Rigidbody2D* rb = Rb.get()) {
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
}

void MoveComponent2D::OnDestroy() { MoveSystem2D::Unregister(*this); }

}  // namespace corvid
