#pragma once
// A collider made of several closed paths (a laser made of one rectangle per segment, an arena wall).
//
// Each path is a simple polygon of any shape and winding. Solid paths (the default) are filled: a convex path of
// up to 8 points is one shape, any other path is cut into triangles. With `edgesOnly` each path is its outline
// only (two-sided segments), so something can be kept inside it, as in an arena.
#include <span>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace rs {

class PolygonCollider2D : public Collider2D {
public:
    /// The paths, in the entity's own space; each closes on itself. Paths with fewer than 3 points are skipped.
    std::vector<std::vector<Vec2>> paths;
    /// Outline only, no filled area.
    bool edgesOnly = false;

    int pathCount() const { return static_cast<int>(paths.size()); }
    /// Sets the number of paths (new ones are empty) and remakes the shapes before the next step.
    void SetPathCount(int count);
    /// Replaces path `index` (grows the list when needed) and remakes the shapes before the next step. Reuses
    /// the path's storage, so a laser updating its rectangles each frame does not allocate once warm.
    void SetPath(int index, std::span<const Vec2> points);

    void BuildShapes(ShapeSink& sink) const override;
};

}  // namespace rs
