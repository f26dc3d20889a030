#include "game/powerups/PierceOnKill.h"

#include "engine/data/Reflect.h"
#include "engine/physics/Collision2D.h"
#include "game/core/NotificationExtensions.h"
#include "game/weapons/Projectile.h"

namespace corvid {
namespace {
const rs::Reflect<PierceOnKill> kPierceOnKill = rs::Reflect<PierceOnKill>("PierceOnKill");
}  // namespace

void PierceOnKill::Start() {
    AddObserver(this, NotificationHandler::Bind(this, &PierceOnKill::OnKill), Projectile::KillEvent);
}

void PierceOnKill::OnDestroy() {
    RemoveObserver(this, NotificationHandler::Bind(this, &PierceOnKill::OnKill), Projectile::KillEvent);
}

void PierceOnKill::OnKill(const NotificationArg& sender, const NotificationArg& e) {
    Projectile* projectile = sender.As<Projectile>();
    const rs::Collision2D* contact = e.As<const rs::Collision2D>();
    if (!projectile || !contact || !contact->otherEntity || !contact->otherEntity->CompareTag("Enemy")) return;
    projectile->piercing += 1;
}

}  // namespace corvid
