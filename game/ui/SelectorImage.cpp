/*
 * Enables the marker image on select and disables it on deselect; before the first event it stays
 * as the scene set it.
 */
#include "game/ui/SelectorImage.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"

namespace corvid::UI {

const rs::Reflect<SelectorImage> kSelectorImage =
    rs::Reflect<SelectorImage>("SelectorImage").Field("img", &SelectorImage::img);

void SelectorImage::OnSelect() {
    if (img) img->SetEnabled(true);
}

void SelectorImage::OnDeselect() {
    if (img) img->SetEnabled(false);
}

}  // namespace corvid::UI
