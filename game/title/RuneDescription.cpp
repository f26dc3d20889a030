/*
 * Copies the bound rune's icon, price per level, name and description into the widgets of the
 * description area; widgets that are not set are skipped.
 */
#include "game/title/RuneDescription.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<RuneDescription> kRuneDescription =
    rs::Reflect<RuneDescription>("RuneDescription")
        .Field("data", UI::DataUIBinding<RuneData>::DataField<RuneDescription>())
        .Field("iconImage", &RuneDescription::iconImage)
        .Field("costTMP", &RuneDescription::costTMP)
        .Field("nameTMP", &RuneDescription::nameTMP)
        .Field("descriptionTMP", &RuneDescription::descriptionTMP)
        .Method("Refresh", &RuneDescription::Refresh);
}  // namespace

void RuneDescription::Refresh() {
    const RuneData* rune = data();
    // With no rune bound, the widgets keep what they showed last; nothing is cleared here.
    if (!rune) return;
    if (iconImage) iconImage->SetSprite(rune->icon);
    if (costTMP) costTMP->SetText(std::to_string(rune->costPerLevel));
    // Both texts are asked of the rune at each refresh, not kept here.
    if (nameTMP) nameTMP->SetText(rune->nameString());
    if (descriptionTMP) descriptionTMP->SetText(rune->description());
}

}  // namespace corvid::RuneSystem
