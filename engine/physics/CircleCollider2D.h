#pragma once
#include "engine/physics/Collider2D.h"

namespace rs {

/// A disc. Its radius is multiplied by the larger of the entity's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    /// World units, before scale.
    float radius = 0.5f;

    void BuildShapes(ShapeSink& sink) const override;
};

}  // namespace rs
