#pragma once
// A picture cut from an atlas page: which texture, where on it, where its pivot is and how big it is in the world.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace rs {

/// One sprite of a loaded atlas. Sprites are owned by the render system and live as long as it does; components
/// keep plain pointers to them.
struct Sprite {
    std::string name;
    /// Texture ids in the render system's texture table, one per Material (the normal, flash and grey pages).
    int textures[kMaterialCount] = {0, 0, 0};
    /// Rectangle on the atlas page in pixels (x, y from the top-left).
    int x = 0, y = 0, w = 0, h = 0;
    /// The same rectangle as texture coordinates 0..1.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    /// Pivot as a fraction of the size: x from the left edge, y from the top edge.
    Vec2 pivot{0.5f, 0.5f};
    /// Size in world units (16 art pixels per unit).
    Vec2 size{1, 1};
    /// Nine-slice borders in atlas pixels, inward from each edge (stretchable interface sprites; 0 otherwise).
    float sliceLeft = 0, sliceTop = 0, sliceRight = 0, sliceBottom = 0;
};

}  // namespace rs
