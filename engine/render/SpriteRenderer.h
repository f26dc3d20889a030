#pragma once
// Draws one sprite at its entity: position, rotation and scale from the entity's world transform.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRect.h"

namespace rs {

class RenderList;

/// A sprite drawn while the component is enabled and its entity active. Drawn in order of (sortingLayer,
/// sortingOrder, when it was enabled); sprites of the same atlas page and material that follow one another in
/// that order are drawn in one batch.
class SpriteRenderer : public Component {
public:
    /// The picture; null draws nothing. Owned by the render system.
    const Sprite* sprite = nullptr;
    /// Tint (multiplies the sprite's colours; alpha fades it).
    Color color = Color::White();
    /// Mirror about the pivot, horizontally / vertically.
    bool flipX = false;
    bool flipY = false;
    /// Coarse draw order (ground, world, effects, ...); lower layers are drawn first.
    int sortingLayer = 0;
    /// Draw order inside a layer; lower first.
    int sortingOrder = 0;
    Material material = Material::Normal;

    /// Sets the sprite by name through the render system (a missing name gives the magenta square).
    void SetSprite(std::string_view name);
    /// The sprite's rectangle in the world (the bounding box when turned); empty at the entity with no sprite.
    WorldRect bounds() const;

    /// Adds this sprite to the frame's list (the render system calls it).
    void AddTo(RenderList& list, const Camera::View& view) const;

    RegistrySlot renderSlot;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rs
