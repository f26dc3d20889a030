#include "game/ui/PowerupWidget.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationSystem.h"
#include "game/powerups/Powerup.h"

namespace corvid::UI {
namespace {
constexpr std::size_t kChestDescriptionRoom = 1024;
}  // namespace

const rs::Reflect<PowerupWidget> kPowerupWidget = rs::Reflect<PowerupWidget>("PowerupWidget")
                                                      .Field("icon", &PowerupWidget::icon)
                                                      .Field("nameTMP", &PowerupWidget::nameTMP)
                                                      .Field("descriptionTMP", &PowerupWidget::descriptionTMP);

void PowerupWidget::SetProperties(PowerupProperties properties) {
    const PowerupSystem::Powerup* powerup = properties.powerup;
    if (!powerup) return;
    if (icon && powerup->icon) icon->SetSprite(powerup->icon);
    if (nameTMP) nameTMP->AssignText(LocalizationSystem::GetLocalizedValue(powerup->nameStringID.key));
    if (descriptionTMP) {
        // Room for the longest description at once, so that a longer one later in the night grows nothing.
        if (_description.capacity() < kChestDescriptionRoom) _description.reserve(kChestDescriptionRoom);
        if (descriptionTMP->text.capacity() < kChestDescriptionRoom)
            descriptionTMP->text.reserve(kChestDescriptionRoom);
        powerup->DescriptionInto(_description);
        descriptionTMP->AssignText(_description);
    }
}

}  // namespace corvid::UI
