/*
 * Fills the gallery's description area from the bound choice: Refresh looks up both text keys and
 * writes the results to whichever labels the scene supplied.
 */
#include "game/ui/GalleryChoiceDescription.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationSystem.h"

namespace corvid::UI {

const rs::Reflect<GalleryChoiceDescription> kGalleryChoiceDescription =
    rs::Reflect<GalleryChoiceDescription>("GalleryChoiceDescription")
        .Field("data", DataUIBinding<GalleryChoice>::DataField<GalleryChoiceDescription>())
        .Field("nameTMP", &GalleryChoiceDescription::nameTMP)
        .Field("descriptionTMP", &GalleryChoiceDescription::descriptionTMP)
        .Field("iconImage", &GalleryChoiceDescription::iconImage)
        .Method("Refresh", &GalleryChoiceDescription::Refresh);

// With no choice bound it returns at once, so the previous texts and picture stay.
void GalleryChoiceDescription::Refresh() {
    const GalleryChoice* choice = data();
    if (!choice) return;
    if (nameTMP) nameTMP->SetText(LocalizationSystem::GetLocalizedValue(choice->nameStringID.key));
    if (descriptionTMP) descriptionTMP->SetText(LocalizationSystem::GetLocalizedValue(choice->descriptionStringID.key));
    // A choice without an icon leaves the image on its last picture rather than clearing it.
    if (iconImage && choice->icon) iconImage->SetSprite(choice->icon);
}

}  // namespace corvid::UI
