/*
 * Edits the path list and turns it into shapes: the setters change `paths` and call Rebuild, while
 * BuildShapes hands each usable path to the sink.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ShapeSink.h"

namespace rs {

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) count = 0;
    if (static_cast<int>(paths.size()) == count) return;
    paths.resize(static_cast<std::size_t>(count));
    Rebuild();
}

void PolygonCollider2D::SetPath(int index, std::span<const Vec2> points) {
    if (index < 0) return;
    // Index 2 on an empty list makes three paths; the first two stay empty and yield no shape.
    if (index >= static_cast<int>(paths.size())) paths.resize(static_cast<std::size_t>(index) + 1);
    auto& path = paths[static_cast<std::size_t>(index)];
    path.assign(points.begin(), points.end());
    Rebuild();
}

void PolygonCollider2D::BuildShapes(ShapeSink& sink) const {
    for (const auto& path : paths) {
        if (path.size() < 3) continue;
        if (edgesOnly) {
            // The modulo closes the outline, joining the last point to the first.
            for (std::size_t i = 0; i < path.size(); ++i) sink.Edge(path[i], path[(i + 1) % path.size()]);
        } else {
            sink.Polygon(path);
        }
    }
}

}  // namespace rs
