/*
 * Lays a polygon collider over a line, rebuilding its paths in each LateUpdate from the points of
 * the line renderer that the LineController refers to. The points are read after the controller's
 * Update has moved them, so the collider follows the targets in the same frame. Each segment
 * becomes a rectangle worked out in world space and then carried into the collider's own space. If
 * the controller, the collider or the line is missing, the collider keeps the paths it had.
 */
#include "game/world/LineCollider.h"

#include <span>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/world/LineController.h"

namespace corvid {
namespace {
const rs::Reflect<LineCollider> kLineCollider = rs::Reflect<LineCollider>("LineCollider")
                                                    .Field("lineController", &LineCollider::lineController)
                                                    .Field("polygonCollider2D", &LineCollider::polygonCollider2D)
                                                    .Field("loop", &LineCollider::loop);
}  // namespace

void LineCollider::LateUpdate() {
    const LineController* controller = lineController.get();
    rs::PolygonCollider2D* collider = polygonCollider2D.get();
    if (!controller || !collider) return;
    const rs::LineRenderer* line = controller->lineRenderer.get();
    if (!line) return;
    const std::vector<rs::Vec3>& points = line->points;
    const std::size_t n = points.size();
    // Fewer than two points make no segment, so old paths are cleared rather than left behind.
    if (n < 2) {
        if (collider->pathCount() != 0) collider->SetPathCount(0);
        return;
    }
    // Three points give paths 0-1 and 1-2; with loop a third runs from point 2 to point (2 + 1) %
    // 3 = 0.
    const std::size_t paths = loop ? n : n - 1;
    if (static_cast<std::size_t>(collider->pathCount()) != paths) collider->SetPathCount(static_cast<int>(paths));

    const rs::Transform& lineSpace = line->transform();
    const rs::Transform& colliderSpace = collider->transform();
    const float halfWidth = line->startWidth / 2;
    colliderPoints.resize(4);
    for (std::size_t i = 0; i < paths; ++i) {
        rs::Vec3 a = points[i];
        rs::Vec3 b = points[(i + 1) % n];
        if (!line->useWorldSpace) {
            a = lineSpace.TransformPoint(a);
            b = lineSpace.TransformPoint(b);
        }
        const rs::Vec2 along = (b - a).xy();
        const float length = along.Length();
        if (length < 1e-5f) {
            // Two points on top of each other make no rectangle.
            collider->SetPath(static_cast<int>(i), {});
            continue;
        }
        // The segment's left-hand normal, scaled to half the width: along (4, 0) with halfWidth
        // 0.5 gives o = (0, 0.5), so the corners lie 0.5 above and below the segment, in order
        // round the rectangle.
        const rs::Vec2 o = rs::Vec2{-along.y / length, along.x / length} * halfWidth;
        const rs::Vec2 corners[4] = {a.xy() + o, b.xy() + o, b.xy() - o, a.xy() - o};
        for (int k = 0; k < 4; ++k) {
            colliderPoints[static_cast<std::size_t>(k)] = colliderSpace.InverseTransformPoint({corners[k], a.z}).xy();
        }
        collider->SetPath(static_cast<int>(i), std::span<const rs::Vec2>(colliderPoints));
    }
}

}  // namespace corvid
