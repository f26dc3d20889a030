#pragma once
// Cuts a simple polygon into pieces Box2D accepts (convex, at most 8 points). Used by the physics system.
#include <array>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace rs {

class PolygonDecomposer {
public:
    using Triangle = std::array<Vec2, 3>;

    /// Twice the signed area: positive for counter-clockwise points.
    static float SignedArea2(std::span<const Vec2> points);
    /// Convex (no turn the other way; straight runs allowed).
    static bool IsConvex(std::span<const Vec2> points);
    /// Ear clipping of a simple polygon of either winding into counter-clockwise triangles appended to `out`;
    /// `scratch` is reused working space. Returns false when the points do not form a simple polygon (what could
    /// be cut is still appended).
    static bool Triangulate(std::span<const Vec2> points, std::vector<Triangle>& out, std::vector<int>& scratch);
};

}  // namespace rs
