/*
 * Answers projectile impacts with an occasional thunder strike. Prepare stores the shared
 * generator, Notification names the impact event, and Trigger draws the chance and passes the
 * struck entity on to the generator.
 */
#include "game/elements/ThunderOnHit.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/elements/ThunderGenerator.h"
#include "game/weapons/Projectile.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<ThunderOnHit> kThunderOnHit = rs::Reflect<ThunderOnHit>("ThunderOnHit")
                                                    .Field("chanceToHit", &ThunderOnHit::chanceToHit)
                                                    .Field("baseDamage", &ThunderOnHit::baseDamage);
}  // namespace

void ThunderOnHit::Prepare() { TGen = ThunderGenerator::SharedInstance; }

std::string_view ThunderOnHit::Notification() const { return Projectile::ImpactEvent; }

void ThunderOnHit::Trigger(const NotificationArg&, const NotificationArg& e) {
    // A draw equal to the chance fails, so a chance of 0 does not strike even on a draw of 0; with
    // 0.25, about one impact in four gets through.
    if (rs::Random::Range(0.0f, 1.0f) >= chanceToHit) return;
    rs::Entity* hit = e.As<rs::Entity>();
    if (TGen && hit) TGen->GenerateAt(hit, baseDamage);
}

}  // namespace corvid::PowerupSystem
