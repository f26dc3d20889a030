/*
 * Applies the inherited stat changes, then strengthens the shared thunder generator; if there is
 * no generator, only the stat changes take effect.
 */
#include "game/powerups/ThunderDamageUp.h"

#include "engine/data/Reflect.h"
#include "game/elements/ThunderGenerator.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<ThunderDamageUp> kThunderDamageUp =
    rs::Reflect<ThunderDamageUp>("ThunderDamageUp")
        .Base<StatPowerup>()
        .Field("thunderDamageMulti", &ThunderDamageUp::thunderDamageMulti);
}  // namespace

void ThunderDamageUp::Apply(rs::Entity& target) {
    StatPowerup::Apply(target);
    ThunderGenerator* thunder = ThunderGenerator::SharedInstance;
    if (!thunder) return;
    thunder->damageMod.AddMultiplierBonus(thunderDamageMulti);
    // Multiplies what is already there, so growth compounds: two of them give 1.75 × 1.75 =
    // 3.0625.
    thunder->sizeMultiplier *= kSizeFactor;
}

}  // namespace corvid::PowerupSystem
