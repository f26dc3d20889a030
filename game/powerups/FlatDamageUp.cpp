#include "game/powerups/FlatDamageUp.h"

#include "engine/data/Reflect.h"
#include "game/core/NotificationExtensions.h"
#include "game/elements/BehaviourSupport.h"
#include "game/shared/Health.h"
#include "game/weapons/Projectile.h"

namespace corvid {
namespace {
const rs::Reflect<FlatDamageUp> kFlatDamageUp =
    rs::Reflect<FlatDamageUp>("FlatDamageUp").Field("damage", &FlatDamageUp::damage);
}  // namespace

void FlatDamageUp::Start() {
    AddObserver(this, NotificationHandler::Bind(this, &FlatDamageUp::OnImpact), Projectile::ImpactEvent);
}

void FlatDamageUp::OnDestroy() {
    RemoveObserver(this, NotificationHandler::Bind(this, &FlatDamageUp::OnImpact), Projectile::ImpactEvent);
}

void FlatDamageUp::OnImpact(const NotificationArg& sender, const NotificationArg& e) {
    if (Health* target = PowerupSystem::Behaviour::BulletHitOnEnemy(sender, e)) target->HPChange(-damage);
}

}  // namespace corvid
