/*
 * Hands the sink a circle about the origin, with scale not applied.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ShapeSink.h"

namespace rs {

void CircleCollider2D::BuildShapes(ShapeSink& sink) const { sink.Circle({0, 0}, radius); }

}  // namespace rs
