#pragma once
// The picture an Image shows: a region of a texture with optional nine-slice borders. The atlas of the
// renderer owns the texture; a UiSprite only points into it and must not outlive it.
#include <SDL.h>

namespace rs {

struct UiSprite {
    SDL_Texture* texture = nullptr;
    /// Region of the texture in texels; a zero width or height means the whole texture.
    SDL_Rect source{0, 0, 0, 0};
    /// Nine-slice borders in texels, measured inward from each edge of `source`.
    float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    /// Optional grey copy of the same region for the locked look; without one the locked look darkens the tint.
    SDL_Texture* lockedTexture = nullptr;

    bool hasBorder() const { return borderLeft > 0 || borderRight > 0 || borderTop > 0 || borderBottom > 0; }
};

}  // namespace rs
