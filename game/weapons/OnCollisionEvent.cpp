/*
 * Turns collisions with matching entities into an event that listeners can be bound to by name.
 */
#include "game/weapons/OnCollisionEvent.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collision2D.h"

namespace corvid {
namespace {
const rs::Reflect<OnCollisionEvent> kOnCollisionEvent = rs::Reflect<OnCollisionEvent>("OnCollisionEvent")
                                                            .Field("targetTag", &OnCollisionEvent::targetTag)
                                                            .Field("onCollision", &OnCollisionEvent::onCollision);
}  // namespace

void OnCollisionEvent::OnCollisionEnter2D(const rs::Collision2D& collision) {
    const rs::Entity* other = collision.otherEntity;
    // The event carries no argument, so listeners do not learn what was hit. Trigger contacts do
    // not come through here.
    if (other && other->TagContains(targetTag)) onCollision.Invoke();
}

}  // namespace corvid
