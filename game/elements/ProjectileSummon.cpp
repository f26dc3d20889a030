/*
 * Launches a summon that is used up by its first enemy. Init passes the player on to the seeker,
 * OnEnable schedules the release from the parent, and both kinds of contact end in Touch, which
 * deals the damage and switches the entity off.
 */
#include "game/elements/ProjectileSummon.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/elements/SeekEnemy.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "game/shared/StatMod.h"

namespace corvid {
namespace {
const rs::Reflect<ProjectileSummon> kProjectileSummon =
    rs::Reflect<ProjectileSummon>("ProjectileSummon").Base<Summon>().Field("baseDamage", &ProjectileSummon::baseDamage);
}  // namespace

void ProjectileSummon::Init() {
    SeekEnemy* seek = GetComponent<SeekEnemy>();
    // Once detached, the seeker can no longer find the player among its ancestors, so it is told
    // here.
    if (seek && player) seek->player = &player->entity();
}

void ProjectileSummon::OnEnable() {
    if (entity().activeInHierarchy() && entity().parent()) StartCoroutine(DetachCR());
}

rs::Coroutine ProjectileSummon::DetachCR() {
    // Start looks for the player among the ancestors; detaching directly in OnEnable would take
    // them away too early on the first activation.
    co_await rs::NextFrame{};
    entity().SetParent(nullptr, true);
}

void ProjectileSummon::OnCollisionEnter2D(const rs::Collision2D& collision) { Touch(collision.otherEntity); }
void ProjectileSummon::OnTriggerEnter2D(rs::Collider2D& other) { Touch(&other.entity()); }

void ProjectileSummon::Touch(rs::Entity* other) {
    // The activeSelf test makes a second contact do nothing once the first has switched the
    // projectile off.
    if (!other || !other->CompareTag("Enemy") || !entity().activeSelf()) return;
    if (Health* health = other->GetComponent<Health>()) {
        // Flooring the negative value rounds the loss up: 2.5 becomes -2.5, then -3.
        health->HPChange(static_cast<int>(std::floor(-summonDamageMod().Modify(static_cast<float>(baseDamage)))));
    }
    // Reached for a tagged enemy without Health too, so that contact also spends the projectile.
    entity().SetActive(false);
}

}  // namespace corvid
