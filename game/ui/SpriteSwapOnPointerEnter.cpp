/*
 * Gives an image another sprite when the pointer enters and puts back the one recorded in Awake
 * when it leaves. Without a target image, the events do nothing.
 */
#include "game/ui/SpriteSwapOnPointerEnter.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSpriteField.h"

namespace corvid::UI {

const rs::Reflect<SpriteSwapOnPointerEnter> kSpriteSwapOnPointerEnter =
    rs::Reflect<SpriteSwapOnPointerEnter>("SpriteSwapOnPointerEnter")
        .Field("targetImage", &SpriteSwapOnPointerEnter::targetImage)
        .Field("mouseOverSprite", &SpriteSwapOnPointerEnter::mouseOverSprite);

void SpriteSwapOnPointerEnter::Awake() {
    // Recorded once: a sprite given to the image later is replaced by this one at the next pointer
    // exit.
    if (targetImage) _originalSprite = targetImage->sprite;
}

void SpriteSwapOnPointerEnter::OnPointerEnter(rs::PointerEventData&) {
    if (targetImage) targetImage->SetSprite(mouseOverSprite);
}

void SpriteSwapOnPointerEnter::OnPointerExit(rs::PointerEventData&) {
    if (targetImage) targetImage->SetSprite(_originalSprite);
}

}  // namespace corvid::UI
