/*
 * Turns a share of projectile impacts into burns. Notification names the impact event, and Trigger
 * draws the chance, checks both the projectile and the entity it struck, and passes the latter to
 * the system stored by Prepare.
 */
#include "game/elements/BurnOnHit.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/ElementTags.h"
#include "game/weapons/Projectile.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<BurnOnHit> kBurnOnHit = rs::Reflect<BurnOnHit>("BurnOnHit")
                                              .Field("chanceToHit", &BurnOnHit::chanceToHit)
                                              .Field("burnDamge", &BurnOnHit::burnDamge);
}  // namespace

void BurnOnHit::Prepare() { BurnSys = BurnSystem::SharedInstance; }

std::string_view BurnOnHit::Notification() const { return Projectile::ImpactEvent; }

void BurnOnHit::Trigger(const NotificationArg& sender, const NotificationArg& e) {
    // The draw comes before the checks, so impacts on walls use up a random number too. At a
    // chance of 0.3, a draw of 0.2 goes on and a draw of 0.3 stops; a chance of 0 never burns.
    if (rs::Random::Range(0.0f, 1.0f) >= chanceToHit) return;
    rs::Entity* hit = e.As<rs::Entity>();
    if (!BurnSys || !hit || !ElementTags::IsBulletHitOnEnemy(sender, *hit)) return;
    BurnSys->Burn(hit, burnDamge);
}

}  // namespace corvid::PowerupSystem
