/*
 * Answers a projectile's kill notification by raising the piercing count of that one bullet,
 * provided the contact was with an enemy.
 */
#include "game/powerups/PierceOnKill.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collision2D.h"
#include "game/weapons/Projectile.h"

namespace corvid {
namespace {
const rs::Reflect<PierceOnKill> kPierceOnKill = rs::Reflect<PierceOnKill>("PierceOnKill");
}  // namespace

std::string_view PierceOnKill::Notification() const { return Projectile::KillEvent; }

void PierceOnKill::Trigger(const NotificationArg& sender, const NotificationArg& e) {
    Projectile* projectile = sender.As<Projectile>();
    const rs::Collision2D* contact = e.As<const rs::Collision2D>();
    if (!projectile || !contact || !contact->otherEntity || !contact->otherEntity->CompareTag("Enemy")) return;
    // The kill must be announced before the contact uses up a pierce: a bullet with 0 goes to 1,
    // drops back to 0 and flies on.
    projectile->piercing += 1;
}

}  // namespace corvid
