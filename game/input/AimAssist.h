#pragma once
// The touch aim's assist: an aim direction turned onto the nearest enemy that lies within a small angle of it,
// so that a thumb a little off still hits. Only active enemies (copies of the battle's object pool whose tag
// contains "Enemy") count.
#include "engine/core/Math.h"

namespace corvid {

class AimAssist {
public:
    /// `aim` (a stick value, any length) turned toward the nearest enemy within `degrees` of it and `range`
    /// world units of `from`, with its length kept; `aim` unchanged when there is none or aim is (0, 0).
    /// Allocates nothing.
    static rs::Vec2 Turn(rs::Vec2 aim, rs::Vec2 from, float degrees, float range);
};

}  // namespace corvid
