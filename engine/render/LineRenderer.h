#pragma once
// A line through points (lasers, aim guides): a strip whose width goes from startWidth to endWidth along its
// length, solid or textured with sprite frames that cycle at a rate (an animated laser).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

namespace rs {

class RenderList;
struct Sprite;

class LineRenderer : public Component {
public:
    /// The points of the line, in world space (or the entity's local space when useWorldSpace is false).
    std::vector<Vec3> points;
    bool useWorldSpace = true;
    /// Width in world units at the first and at the last point.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color = Color::White();
    /// Texture frames, stretched once along the line; empty draws a solid line.
    std::vector<const Sprite*> frames;
    /// Frames shown per second of scaled time, counted from when the line was enabled.
    float frameRate = 10;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void SetPosition(std::size_t index, Vec3 point);
    /// The frame shown now (0 without frames).
    int currentFrame() const;

    /// Adds the line to the frame's list (the render system calls it).
    void AddTo(RenderList& list, const Camera::View& view) const;

    RegistrySlot renderSlot;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    double _enabledAt = 0;
};

}  // namespace rs
