/*
 * Fills a powerup's name, description, icon and tree from the bound data. Refresh treats the parts
 * separately, so missing widgets are skipped and a failure in the texts does not stop the rest.
 */
#include "game/ui/PowerupDescription.h"

#include <exception>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationSystem.h"
#include "game/ui/DescriptionText.h"
#include "game/ui/PowerupTreeUI.h"

namespace corvid::UI {

const rs::Reflect<PowerupDescription> kPowerupDescription =
    rs::Reflect<PowerupDescription>("PowerupDescription")
        .Field("data", DataUIBinding<PowerupSystem::Powerup>::DataField<PowerupDescription>())
        .Field("nameTMP", &PowerupDescription::nameTMP)
        .Field("descriptionTMP", &PowerupDescription::descriptionTMP)
        .Field("iconImage", &PowerupDescription::iconImage)
        .Field("powerupTreeUI", &PowerupDescription::powerupTreeUI)
        .Method("Refresh", &PowerupDescription::Refresh);

void PowerupDescription::Refresh() {
    const PowerupSystem::Powerup* powerup = data();
    // Without data the widgets keep what they last showed.
    if (!powerup) return;
    // A powerup whose texts cannot be made still shows its icon and its tree.
    try {
        // If the name throws, the description is skipped too, since both share this try block.
        if (nameTMP) nameTMP->AssignText(LocalizationSystem::GetLocalizedValue(powerup->nameStringID.key));
        if (descriptionTMP) ShowDescription(*descriptionTMP, *powerup, _description);
    } catch (const std::exception& e) {
        rs::Log::Error("PowerupDescription \"" + entity().name() + "\": the texts of powerup \"" +
                       powerup->assetPath() + "\" failed: " + e.what());
    }
    // A powerup without an icon leaves the previous sprite in place.
    if (iconImage && powerup->icon) iconImage->SetSprite(powerup->icon);
    if (PowerupTreeUI* tree = powerupTreeUI.get()) {
        if (powerup->powerupTreeUIData) {
            tree->entity().SetActive(true);
            tree->SetData(powerup->powerupTreeUIData);
        } else {
            // Hides the tree, so the one of a powerup shown earlier does not stay beside this one.
            tree->entity().SetActive(false);
        }
    }
}

}  // namespace corvid::UI
