/*
 * Replaces the velocity of tagged, movable entities on contact; collisions and accepted trigger
 * entries share Push.
 */
#include "game/weapons/Knockback.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collision2D.h"
#include "game/shared/MoveComponent2D.h"
#include "game/weapons/AreaContact.h"

namespace corvid {
namespace {
const rs::Reflect<Knockback> kKnockback = rs::Reflect<Knockback>("Knockback")
                                              .Field("hitTag", &Knockback::hitTag)
                                              .Field("knockbackForce", &Knockback::knockbackForce);
}  // namespace

void Knockback::OnCollisionEnter2D(const rs::Collision2D& collision) { Push(collision.otherEntity); }

void Knockback::OnTriggerEnter2D(rs::Collider2D& other) {
    if (AreaContact::Entered(*this, other)) Push(&other.entity());
}

void Knockback::Push(rs::Entity* other) {
    if (!other || !other->TagContains(hitTag)) return;
    MoveComponent2D* target = other->GetComponent<MoveComponent2D>();
    if (!target || target->knockbackImmune) return;
    rs::Vec2 direction;
    // Having a MoveComponent2D decides the direction, not the kind of contact: an area that has
    // one pushes along its travel.
    if (const MoveComponent2D* self = GetComponent<MoveComponent2D>()) {
        // The velocity before this contact changed it (a bounce or the end of the flight).
        direction = self->vectorLastFrame;
    } else {
        direction = other->transform().position().xy() - transform().position().xy();
    }
    // Only the direction counts, not this entity's speed: a velocity of (3, 4) with a force of 10
    // gives (6, 8). Setting rather than adding keeps repeated hits from piling up.
    target->SetVector(direction.Normalized() * knockbackForce);
}

}  // namespace corvid
