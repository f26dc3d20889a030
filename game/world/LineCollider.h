#pragma once
// Gives a line (a laser) a matching polygon collider: after every frame's updates, one rectangle path per
// segment, as wide as the line's start width; with `loop` one more joins the last point to the first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rs {
class PolygonCollider2D;
}

namespace corvid {

class LineController;

class LineCollider : public rs::Component {
public:
    /// The line followed (template-set).
    rs::Ref<LineController> lineController;
    /// The collider given one path per segment (template-set).
    rs::Ref<rs::PolygonCollider2D> polygonCollider2D;
    /// The line is closed: the last point joins the first.
    bool loop = false;
    /// Working list of one rectangle's corners, in the collider's space.
    std::vector<rs::Vec2> colliderPoints;

private:
    void LateUpdate() override;
};

}  // namespace corvid
