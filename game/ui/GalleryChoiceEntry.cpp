/*
 * Registers the gallery toggle's binding with its one data field, the choice it carries.
 */
#include "game/ui/GalleryChoiceEntry.h"

#include "engine/data/Reflect.h"

namespace corvid::UI {

const rs::Reflect<GalleryChoiceEntry> kGalleryChoiceEntry =
    rs::Reflect<GalleryChoiceEntry>("GalleryChoiceEntry")
        .Field("data", DataUIBinding<GalleryChoice>::DataField<GalleryChoiceEntry>());

}  // namespace corvid::UI
