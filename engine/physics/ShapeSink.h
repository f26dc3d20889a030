#pragma once
// What a collider describes its shape to. Points are in the collider entity's own space, before the collider's
// offset; the physics system applies the offset, the entity's scale and rotation, and its place on the body.
#include <span>

#include "engine/core/Math.h"

namespace rs {

class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    virtual void Circle(Vec2 center, float radius) = 0;
    /// A simple closed polygon (convex or not, either winding). Degenerate parts are left out.
    virtual void Polygon(std::span<const Vec2> points) = 0;
    /// A two-sided segment.
    virtual void Edge(Vec2 a, Vec2 b) = 0;
};

}  // namespace rs
