/*
 * Applies the inherited stat changes, then edits the attached burning area in place. Without that
 * area the stat changes stand and the rest is skipped.
 */
#include "game/powerups/VisionPowerup.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/powerups/AttachVisionDamage.h"
#include "game/weapons/PersistentHarm.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<VisionPowerup> kVisionPowerup =
    rs::Reflect<VisionPowerup>("VisionPowerup")
        .Base<StatPowerup>()
        .Field("visionDamageMultiplierBonus", &VisionPowerup::visionDamageMultiplierBonus)
        .Field("visionTickSpeedMultiplierBonus", &VisionPowerup::visionTickSpeedMultiplierBonus)
        .Field("setOnHitTrigger", &VisionPowerup::setOnHitTrigger);
}  // namespace

void VisionPowerup::Apply(rs::Entity& target) {
    StatPowerup::Apply(target);
    auto* attach = target.GetComponentInChildren<AttachVisionDamage>(true);
    PersistentHarm* harm = attach ? attach->visionDamage() : nullptr;
    if (!harm) return;
    if (setOnHitTrigger) harm->triggerOnHit = true;
    // The new value replaces the old, so repeated powerups compound. With a bonus of 0.25, damage
    // 10 becomes 12 (12.5 floored), and a second one makes it 15.
    harm->damageAmount =
        static_cast<int>(std::floor((1 + visionDamageMultiplierBonus) * static_cast<float>(harm->damageAmount)));
    // Dividing the interval raises the rate: 0.5 seconds with a bonus of 0.25 becomes 0.4.
    harm->secondsPerTick /= 1 + visionTickSpeedMultiplierBonus;
}

}  // namespace corvid::PowerupSystem
