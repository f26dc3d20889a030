/*
 * Gives the player's bullets a chance to burn and to freeze what they hit. Init fetches the two
 * shared element systems and observes projectile impacts; OnImpact filters out hits that are not a
 * bullet on an enemy, then rolls for each element.
 */
#include "game/runes/BurnFreezeOnHitRune.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/core/NotificationExtensions.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/ElementTags.h"
#include "game/elements/FreezeSystem.h"
#include "game/weapons/Projectile.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<BurnFreezeOnHitRune> kBurnFreezeOnHitRune =
    rs::Reflect<BurnFreezeOnHitRune>("BurnFreezeOnHitRune")
        .Base<Rune>()
        .Field("chancePerLevel", &BurnFreezeOnHitRune::chancePerLevel)
        .Field("burnDamge", &BurnFreezeOnHitRune::burnDamge)
        .Field("freezeDuration", &BurnFreezeOnHitRune::freezeDuration);
}  // namespace

void BurnFreezeOnHitRune::Init() {
    BurnSys = PowerupSystem::BurnSystem::SharedInstance;
    FreezeSys = PowerupSystem::FreezeSystem::SharedInstance;
    AddObserver(this, NotificationHandler::Bind(this, &BurnFreezeOnHitRune::OnImpact), Projectile::ImpactEvent);
    // Tells OnDestroy that the observer was really added, so a rune destroyed before Init removes
    // nothing.
    _listening = true;
}

void BurnFreezeOnHitRune::OnDestroy() {
    if (_listening)
        RemoveObserver(this, NotificationHandler::Bind(this, &BurnFreezeOnHitRune::OnImpact), Projectile::ImpactEvent);
}

void BurnFreezeOnHitRune::OnImpact(const NotificationArg& sender, const NotificationArg& e) {
    rs::Entity* hit = e.As<rs::Entity>();
    if (!hit || !PowerupSystem::ElementTags::IsBulletHitOnEnemy(sender, *hit)) return;
    // Both draws use this one threshold: 0.1 per level at level 3 gives 0.3, so a hit burns in
    // about 30 % of cases, freezes in about 30 %, and does both in about 9 %.
    const float chance = chancePerLevel * static_cast<float>(level);
    // The draw comes before the null check, so a missing system skips its effect but still uses up
    // a random number.
    if (rs::Random::Range(0.0f, 1.0f) < chance && BurnSys) BurnSys->Burn(hit, burnDamge);
    if (rs::Random::Range(0.0f, 1.0f) < chance && FreezeSys) FreezeSys->Freeze(hit, freezeDuration);
}

}  // namespace corvid::RuneSystem
