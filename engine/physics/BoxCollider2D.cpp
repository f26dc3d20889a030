/*
 * Hands a rectangle about the origin to the sink as four corners, counter-clockwise from the lower
 * left.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ShapeSink.h"

namespace rs {

void BoxCollider2D::BuildShapes(ShapeSink& sink) const {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    sink.Polygon(corners);
}

}  // namespace rs
