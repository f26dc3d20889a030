#include "game/elements/ThunderOnHit.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/core/NotificationExtensions.h"
#include "game/elements/ThunderGenerator.h"
#include "game/weapons/Projectile.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<ThunderOnHit> kThunderOnHit = rs::Reflect<ThunderOnHit>("ThunderOnHit")
                                                    .Field("chanceToHit", &ThunderOnHit::chanceToHit)
                                                    .Field("baseDamage", &ThunderOnHit::baseDamage);
}  // namespace

void ThunderOnHit::Start() {
    TGen = ThunderGenerator::SharedInstance;
    AddObserver(this, NotificationHandler::Bind(this, &ThunderOnHit::OnImpact), Projectile::ImpactEvent);
}

void ThunderOnHit::OnDestroy() {
    RemoveObserver(this, NotificationHandler::Bind(this, &ThunderOnHit::OnImpact), Projectile::ImpactEvent);
}

void ThunderOnHit::OnImpact(const NotificationArg&, const NotificationArg& e) {
    if (rs::Random::Range(0.0f, 1.0f) >= chanceToHit) return;
    rs::Entity* hit = e.As<rs::Entity>();
    if (TGen && hit) TGen->GenerateAt(hit, baseDamage);
}

}  // namespace corvid::PowerupSystem
