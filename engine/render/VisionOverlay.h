#pragma once
// The dark of the night: darkness over the whole screen with a soft round opening centred on this entity (the
// player's light). The opening's radius grows and shrinks with the entity's scale, so a tween or powerup that
// scales the entity widens the view. Renderers on a higher sorting layer (glowing eyes) show through.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

namespace rs {

class RenderList;

class VisionOverlay : public Component {
public:
    /// Radius of the opening in world units at scale 1 (multiplied by the entity's x scale); the edge softens
    /// over its outer half.
    float radius = 3;
    /// The colour of the dark; alpha is how dark.
    Color darkness{0.01f, 0.01f, 0.04f, 0.94f};
    /// Drawn above the world by default.
    int sortingLayer = 100;
    int sortingOrder = 0;

    /// The opening's radius now, in world units.
    float worldRadius() const;

    /// Adds the darkness to the frame's list: the gradient square around the opening and four dark bands around
    /// it (the render system calls it).
    void AddTo(RenderList& list, const Camera::View& view, int gradientTexture) const;

    RegistrySlot renderSlot;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rs
