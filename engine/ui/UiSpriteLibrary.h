#pragma once
// The interface's view of the baked atlas: an Image shows a UiSprite, and this makes one for each sprite of the
// render system's atlas that the interface asks for by name ("ui/panel", "ui/button_normal"), with the sprite's
// nine-slice borders and its grey page for the locked look. The sprites live until Clear or until another render
// system becomes current; images must not keep them longer than the render system lives.
#include <string_view>

#include "engine/ui/UiSprite.h"

namespace rs {

class UiSpriteLibrary {
public:
    /// The interface sprite of that atlas sprite; nullptr without a render system, without pixels (list-only
    /// mode) or when the atlas has no such sprite.
    static const UiSprite* Find(std::string_view name);
    /// Whether the current render system's atlas has a sprite of that name (false without a render system).
    static bool Has(std::string_view name);
    /// Whether a render system is there to ask.
    static bool Available();
    /// Points every sprite made so far at its atlas page's textures again, after the render system made them
    /// anew (RenderSystem::RebuildTextures): the images keep their sprites.
    static void RefreshTextures();
    /// Forgets every sprite made so far.
    static void Clear();
};

}  // namespace rs
