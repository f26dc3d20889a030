/*
 * Takes hit points from tagged entities on contact: collisions go straight to Hit, trigger entries
 * only after AreaContact::Entered accepts them.
 */
#include "game/weapons/Harmful.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collision2D.h"
#include "game/shared/DamageSource.h"
#include "game/shared/Health.h"
#include "game/weapons/AreaContact.h"

namespace corvid {
namespace {
const rs::Reflect<Harmful> kHarmful = rs::Reflect<Harmful>("Harmful")
                                          .Field("hitTag", &Harmful::hitTag)
                                          .Field("damageAmount", &Harmful::damageAmount)
                                          .Field("statsSource", &Harmful::statsSource);
}  // namespace

void Harmful::OnCollisionEnter2D(const rs::Collision2D& collision) { Hit(collision.otherEntity); }

void Harmful::OnTriggerEnter2D(rs::Collider2D& other) {
    if (AreaContact::Entered(*this, other)) Hit(&other.entity());
}

void Harmful::Hit(rs::Entity* other) {
    if (!other || !other->TagContains(hitTag)) return;
    if (Health* health = other->GetComponent<Health>()) {
        // The scope has to be open while HPChange runs, so that the loss is booked under
        // statsSource.
        DamageSource::Scope source(statsSource);
        // HPChange takes a signed change, so a damageAmount of 5 is passed as -5.
        health->HPChange(-damageAmount);
    }
}

}  // namespace corvid
