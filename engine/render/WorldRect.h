#pragma once
// An axis-aligned rectangle in world units (y up).

#include "engine/core/Math.h"

namespace rs {

/// Axis-aligned rectangle in world units, from its lower-left to its upper-right corner.
struct WorldRect {
    Vec2 min;
    Vec2 max;

    /// A rectangle of `size` centred on `centre`.
    static constexpr WorldRect FromCentre(Vec2 centre, Vec2 size) {
        return {centre - size * 0.5f, centre + size * 0.5f};
    }
    constexpr bool Overlaps(const WorldRect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace rs
