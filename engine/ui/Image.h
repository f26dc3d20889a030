#pragma once
// A picture or a plain colour filling its rectangle: simple (stretched), sliced (nine-slice: corners keep their
// size, edges and centre stretch) or filled (a horizontal or vertical part of it, for bars). A locked image is
// drawn grey, for choices the player has not unlocked yet.
#include <cstdint>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSprite.h"

namespace rs {

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical };

class Image : public Graphic {
public:
    /// The picture, owned by whoever made it (an atlas); nullptr draws a plain rectangle of `color`.
    const UiSprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    /// For filled images: which part is shown, from the left (horizontal) or from the bottom (vertical).
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    /// Canvas units per sprite texel for the nine-slice borders.
    float borderScale = 1.0f;
    /// The grey look of a locked choice.
    bool locked = false;

    void SetSprite(const UiSprite* s) { sprite = s; }
    void SetLocked(bool value) { locked = value; }
    void SetFillAmount(float value) { fillAmount = Clamp01(value); }

    void Draw(const UiDrawContext& context) override;

    /// The grey of a colour: its luminance, darkened, with the same opacity.
    static Color LockedColor(Color c);
};

}  // namespace rs
