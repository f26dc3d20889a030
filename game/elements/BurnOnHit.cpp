#include "game/elements/BurnOnHit.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/core/NotificationExtensions.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/ElementTags.h"
#include "game/weapons/Projectile.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<BurnOnHit> kBurnOnHit = rs::Reflect<BurnOnHit>("BurnOnHit")
                                              .Field("chanceToHit", &BurnOnHit::chanceToHit)
                                              .Field("burnDamge", &BurnOnHit::burnDamge);
}  // namespace

void BurnOnHit::Start() {
    BurnSys = BurnSystem::SharedInstance;
    AddObserver(this, NotificationHandler::Bind(this, &BurnOnHit::OnImpact), Projectile::ImpactEvent);
}

void BurnOnHit::OnDestroy() {
    RemoveObserver(this, NotificationHandler::Bind(this, &BurnOnHit::OnImpact), Projectile::ImpactEvent);
}

void BurnOnHit::OnImpact(const NotificationArg& sender, const NotificationArg& e) {
    if (rs::Random::Range(0.0f, 1.0f) >= chanceToHit) return;
    rs::Entity* hit = e.As<rs::Entity>();
    if (!BurnSys || !hit || !ElementTags::IsBulletHitOnEnemy(sender, *hit)) return;
    BurnSys->Burn(hit, burnDamge);
}

}  // namespace corvid::PowerupSystem
