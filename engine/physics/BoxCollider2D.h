#pragma once
#include "engine/physics/Collider2D.h"

namespace rs {

/// A rectangle centred on the offset, turned with the entity.
class BoxCollider2D : public Collider2D {
public:
    /// Width and height, world units before scale.
    Vec2 size{1, 1};

    void BuildShapes(ShapeSink& sink) const override;
};

}  // namespace rs
