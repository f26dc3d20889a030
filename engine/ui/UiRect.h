#pragma once
// An axis-aligned rectangle of the interface: in canvas units (origin bottom-left, y up) or in screen pixels
// (origin top-left, y down, as the window reports pointer positions). Which one is said where it is used.
#include "engine/core/Math.h"

namespace rs {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Inclusive of the lower edges, exclusive of the upper ones, so two touching rectangles never share a point.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace rs
