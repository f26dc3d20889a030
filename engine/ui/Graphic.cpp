/*
 * Combines a graphic's colour factors, finds its screen rectangle through the RectTransform beside
 * it, and converts colours for SDL.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace rs {

const Reflect<Graphic> kGraphic =
    Reflect<Graphic>("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);

Color Graphic::FinalColor(float groupAlpha) const {
    return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a * groupAlpha};
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

UiRect Graphic::screenRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->screenRect() : UiRect{};
}

SDL_Color ToSdlColor(Color c) {
    // Clamping first keeps the cast within 0..255, and adding 0.5 rounds to nearest: 0.5 becomes
    // 128, 1.2 becomes 255.
    auto channel = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace rs
