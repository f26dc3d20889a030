/*
 * Listens for projectile impacts and passes some of the enemies struck by bullets on to the freeze
 * system that Prepare looked up once; without that system an impact changes nothing.
 */
#include "game/elements/FreezeOnHit.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/elements/ElementTags.h"
#include "game/elements/FreezeSystem.h"
#include "game/weapons/Projectile.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<FreezeOnHit> kFreezeOnHit = rs::Reflect<FreezeOnHit>("FreezeOnHit")
                                                  .Field("chanceToHit", &FreezeOnHit::chanceToHit)
                                                  .Field("freezeDuration", &FreezeOnHit::freezeDuration);
}  // namespace

void FreezeOnHit::Prepare() { FreezeSys = FreezeSystem::SharedInstance; }

std::string_view FreezeOnHit::Notification() const { return Projectile::ImpactEvent; }

void FreezeOnHit::Trigger(const NotificationArg& sender, const NotificationArg& e) {
    // Drawn before the impact is examined, so each impact uses up a draw; with chanceToHit at 0.25
    // a draw of 0.25 already fails, and at 0 none passes.
    if (rs::Random::Range(0.0f, 1.0f) >= chanceToHit) return;
    rs::Entity* hit = e.As<rs::Entity>();
    if (!FreezeSys || !hit || !ElementTags::IsBulletHitOnEnemy(sender, *hit)) return;
    FreezeSys->Freeze(hit, freezeDuration);
}

}  // namespace corvid::PowerupSystem
