/*
 * Copies one powerup's sprite, localized name and description into those of the three widgets that
 * are set. The name is looked up during the SetProperties call, so the label holds the value found
 * at that moment.
 */
#include "game/ui/PowerupWidget.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationSystem.h"
#include "game/powerups/Powerup.h"
#include "game/ui/DescriptionText.h"

namespace corvid::UI {

const rs::Reflect<PowerupWidget> kPowerupWidget = rs::Reflect<PowerupWidget>("PowerupWidget")
                                                      .Field("icon", &PowerupWidget::icon)
                                                      .Field("nameTMP", &PowerupWidget::nameTMP)
                                                      .Field("descriptionTMP", &PowerupWidget::descriptionTMP);

void PowerupWidget::SetProperties(PowerupProperties properties) {
    const PowerupSystem::Powerup* powerup = properties.powerup;
    if (!powerup) return;
    // A powerup without a sprite leaves the former picture in place, while the name and
    // description below still change.
    if (icon && powerup->icon) icon->SetSprite(powerup->icon);
    if (nameTMP) nameTMP->AssignText(LocalizationSystem::GetLocalizedValue(powerup->nameStringID.key));
    if (descriptionTMP) ShowDescription(*descriptionTMP, *powerup, _description);
}

}  // namespace corvid::UI
