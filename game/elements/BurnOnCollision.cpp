/*
 * Turns physics contacts into burns. Both contact callbacks pass the other entity to Touch, which
 * checks its tag and hands it to the shared BurnSystem. There is no cooldown or memory of earlier
 * contacts, so each matching callback asks for a burn.
 */
#include "game/elements/BurnOnCollision.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/elements/BurnSystem.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<BurnOnCollision> kBurnOnCollision = rs::Reflect<BurnOnCollision>("BurnOnCollision")
                                                          .Field("hitTag", &BurnOnCollision::hitTag)
                                                          .Field("burnDamage", &BurnOnCollision::burnDamage);
}  // namespace

void BurnOnCollision::OnCollisionEnter2D(const rs::Collision2D& collision) { Touch(collision.otherEntity); }
void BurnOnCollision::OnTriggerEnter2D(rs::Collider2D& other) { Touch(&other.entity()); }

void BurnOnCollision::Touch(rs::Entity* other) {
    if (!other || !other->TagContains(hitTag)) return;
    // The system is looked up at each contact, so one that comes while no BurnSystem exists does
    // nothing. A target that is already burning gets a further stack of damage.
    if (BurnSystem* burn = BurnSystem::SharedInstance) burn->Burn(other, burnDamage);
}

}  // namespace corvid::PowerupSystem
