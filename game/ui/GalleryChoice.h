#pragma once
// One choice of the interface gallery's toggle menu: a name, a description and a picture. It stands in for the
// characters and guns of the title screen, so the gallery exercises the same toggle menu the loadout uses.
#include "engine/data/DataAsset.h"
#include "engine/ui/UiSprite.h"
#include "game/localization/LocalizedString.h"

namespace corvid::UI {

struct GalleryChoice : rs::DataAsset {
    LocalizedString nameStringID;
    LocalizedString descriptionStringID;
    /// A sprite of the atlas, optional.
    const rs::UiSprite* icon = nullptr;
};

}  // namespace corvid::UI
