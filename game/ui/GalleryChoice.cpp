/*
 * Registers GalleryChoice for loading from data; LocalizedStringField.h must stay included
 * although no line names it, because it holds the codec that reads a text key from a plain JSON
 * string.
 */
#include "game/ui/GalleryChoice.h"

#include "engine/data/Reflect.h"
#include "engine/ui/UiSpriteField.h"
#include "game/localization/LocalizedStringField.h"

namespace corvid::UI {

const rs::Reflect<GalleryChoice> kGalleryChoice = rs::Reflect<GalleryChoice>("GalleryChoice")
                                                      .Base<rs::DataAsset>()
                                                      .Field("nameStringID", &GalleryChoice::nameStringID)
                                                      .Field("descriptionStringID", &GalleryChoice::descriptionStringID)
                                                      .Field("icon", &GalleryChoice::icon);

}  // namespace corvid::UI
