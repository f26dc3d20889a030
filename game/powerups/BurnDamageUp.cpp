/*
 * Applies the powerup to the shared burn system and not to the entity passed in, so without a burn
 * system it changes nothing.
 */
#include "game/powerups/BurnDamageUp.h"

#include "engine/data/Reflect.h"
#include "game/elements/BurnSystem.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<BurnDamageUp> kBurnDamageUp =
    rs::Reflect<BurnDamageUp>("BurnDamageUp").Base<Powerup>().Field("burnDamageMulti", &BurnDamageUp::burnDamageMulti);
}  // namespace

void BurnDamageUp::Apply(rs::Entity&) {
    if (BurnSystem* burn = BurnSystem::SharedInstance) burn->burnDamageMultiplier.Increase(burnDamageMulti);
}

}  // namespace corvid::PowerupSystem
