#pragma once
// A trail left behind a moving entity (bullets, dashes): points dropped as the entity moves, each fading and
// thinning over `time` seconds of scaled time, then gone.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

namespace rs {

class RenderList;

class TrailRenderer : public Component {
public:
    /// Seconds a point of the trail lives.
    float time = 0.3f;
    /// Multiplies both widths.
    float widthMultiplier = 1;
    /// Width (world units, before the multiplier) at the entity and at the end of the trail.
    float startWidth = 0.2f;
    float endWidth = 0;
    /// Colour at the entity and at the end of the trail.
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    /// A new point is dropped once the entity is this far (world units) from the last one.
    float minVertexDistance = 0.1f;
    /// Whether new points are dropped; points already there fade out either way.
    bool emitting = true;
    /// Most points kept; the oldest goes first when it is reached. Read when the component is first enabled.
    int maxPoints = 64;
    int sortingLayer = 0;
    int sortingOrder = 0;

    /// Removes every point (a pooled bullet taken again must not draw a streak from its last life).
    void Clear();
    /// Points now in the trail (not counting the live point at the entity).
    int positionCount() const { return _count; }
    /// Age in seconds of the oldest point, 0 with none.
    float oldestAge() const;

    void AddTo(RenderList& list, const Camera::View& view) const;

    RegistrySlot renderSlot;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Point {
        Vec2 position;
        float age;
    };
    const Point& At(int i) const { return _points[static_cast<std::size_t>((_head + i) % _capacity)]; }

    std::vector<Point> _points;  // ring, oldest at _head
    int _capacity = 0;
    int _head = 0;
    int _count = 0;
};

}  // namespace rs
