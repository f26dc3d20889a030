/*
 * Goes straight to the shared burn, thunder and freeze systems and raises one modifier on each;
 * the target entity is not used.
 */
#include "game/powerups/ElementStatPowerup.h"

#include "engine/data/Reflect.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/FreezeSystem.h"
#include "game/elements/ThunderGenerator.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<ElementStatPowerup> kElementStatPowerup =
    rs::Reflect<ElementStatPowerup>("ElementStatPowerup")
        .Base<StatPowerup>()
        .Field("burnDamageMulti", &ElementStatPowerup::burnDamageMulti)
        .Field("thunderDamageMulti", &ElementStatPowerup::thunderDamageMulti)
        .Field("freezeDurationMutli", &ElementStatPowerup::freezeDurationMutli);
}  // namespace

// Leaving out StatPowerup::Apply is what keeps the inherited stat changes to the description;
// calling it here would apply them as well.
void ElementStatPowerup::Apply(rs::Entity&) {
    if (BurnSystem* burn = BurnSystem::SharedInstance) burn->burnDamageMultiplier.Increase(burnDamageMulti);
    // Each system is checked separately, so a missing one does not keep the others from being
    // strengthened.
    if (ThunderGenerator* thunder = ThunderGenerator::SharedInstance) {
        thunder->damageMod.AddMultiplierBonus(thunderDamageMulti);
    }
    if (FreezeSystem* freeze = FreezeSystem::SharedInstance)
        freeze->durationMod.AddMultiplierBonus(freezeDurationMutli);
}

}  // namespace corvid::PowerupSystem
