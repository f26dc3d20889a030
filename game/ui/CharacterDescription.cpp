/*
 * Fills the description area from the bound character whenever the data is set, at Start if the
 * scene set it, or when Refresh is called by name. Each widget is optional and is skipped when not
 * assigned.
 */
#include "game/ui/CharacterDescription.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationSystem.h"

namespace corvid::UI {
namespace {
const rs::Reflect<CharacterDescription> kCharacterDescription =
    rs::Reflect<CharacterDescription>("CharacterDescription")
        .Field("data", DataUIBinding<Player::CharacterData>::DataField<CharacterDescription>())
        .Field("portrait", &CharacterDescription::portrait)
        .Field("nameTMP", &CharacterDescription::nameTMP)
        .Field("healthTMP", &CharacterDescription::healthTMP)
        .Field("descriptionTMP", &CharacterDescription::descriptionTMP)
        .Method("Refresh", &CharacterDescription::Refresh);
}  // namespace

void CharacterDescription::Refresh() {
    const Player::CharacterData* character = data();
    if (!character) return;
    // A character without a portrait leaves the picture already shown.
    if (portrait && character->portrait) portrait->SetSprite(character->portrait);
    // The text is looked up at the moment of drawing, so a change of language reaches these labels
    // only with another Refresh.
    if (nameTMP) nameTMP->SetText(LocalizationSystem::GetLocalizedValue(character->nameStringID.key));
    if (healthTMP) healthTMP->SetText(std::to_string(character->startHP));
    if (descriptionTMP)
        descriptionTMP->SetText(LocalizationSystem::GetLocalizedValue(character->descriptionStringID.key));
}

}  // namespace corvid::UI
