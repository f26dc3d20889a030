/*
 * Freezes entities on touch: solid collisions and trigger overlaps both lead to Touch, which lets
 * through those whose tag contains hitTag and hands them to the freeze system.
 */
#include "game/elements/FreezeOnCollision.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/elements/FreezeSystem.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<FreezeOnCollision> kFreezeOnCollision = rs::Reflect<FreezeOnCollision>("FreezeOnCollision")
                                                              .Field("hitTag", &FreezeOnCollision::hitTag)
                                                              .Field("duration", &FreezeOnCollision::duration);
}  // namespace

void FreezeOnCollision::OnCollisionEnter2D(const rs::Collision2D& collision) { Touch(collision.otherEntity); }
void FreezeOnCollision::OnTriggerEnter2D(rs::Collider2D& other) { Touch(&other.entity()); }

void FreezeOnCollision::Touch(rs::Entity* other) {
    if (!other || !other->TagContains(hitTag)) return;
    // The system is looked up at each touch, not kept, so without one in the scene a touch does
    // nothing.
    if (FreezeSystem* freeze = FreezeSystem::SharedInstance) freeze->Freeze(other, duration);
}

}  // namespace corvid::PowerupSystem
