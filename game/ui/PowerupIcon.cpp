/*
 * Puts the sprite of the bound powerup on an image. Without a powerup, an image or a sprite,
 * Refresh changes nothing and the former picture stays.
 */
#include "game/ui/PowerupIcon.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"

namespace corvid::UI {

const rs::Reflect<PowerupIcon> kPowerupIcon =
    rs::Reflect<PowerupIcon>("PowerupIcon")
        .Field("data", DataUIBinding<PowerupSystem::Powerup>::DataField<PowerupIcon>())
        .Field("iconImage", &PowerupIcon::iconImage)
        .Method("Refresh", &PowerupIcon::Refresh);

void PowerupIcon::Refresh() {
    const PowerupSystem::Powerup* powerup = data();
    if (!powerup) return;
    if (iconImage && powerup->icon) iconImage->SetSprite(powerup->icon);
}

}  // namespace corvid::UI
