/*
 * Converts between world units and screen pixels, and works out which part of the world is in
 * view, from the entity's transform and the picture size. The conversions go through a View
 * snapshot, so they agree on one set of numbers. Enabled cameras enlist in a registry, from which
 * the main one is picked.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/render/RenderSystem.h"

namespace rs {

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : RenderRegistry<Camera>::Items()) {
        if (!best || c->renderSlot.sequence < best->renderSlot.sequence) best = c;
    }
    return best;
}

void Camera::SetPixelSize(int width, int height) {
    // At least one pixel, so that pixelsPerUnit stays above zero for the divisions below.
    _pixelWidth = std::max(width, 1);
    _pixelHeight = std::max(height, 1);
}

Camera::View Camera::MakeView() const {
    View v;
    const Transform& t = transform();
    v.position = t.position().xy();
    const float r = t.rotation() * kDegToRad;
    v.cos = std::cos(r);
    v.sin = std::sin(r);
    v.ppu = pixelsPerUnit();
    v.halfWidth = static_cast<float>(_pixelWidth) * 0.5f;
    v.halfHeight = static_cast<float>(_pixelHeight) * 0.5f;
    return v;
}

Vec2 Camera::WorldToScreen(Vec2 world) const { return MakeView().WorldToScreen(world); }

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const View v = MakeView();
    // With the default size, 720 pixels over 10 units give 72 per unit, so pixel x 1000 lies (1000
    // - 640) / 72 = 5 units right of the centre.
    const float x = (screen.x - v.halfWidth) / v.ppu;
    const float y = (v.halfHeight - screen.y) / v.ppu;
    // Rotate back by the camera's rotation.
    return v.position + Vec2{x * v.cos - y * v.sin, x * v.sin + y * v.cos};
}

WorldRect Camera::VisibleRect() const {
    const View v = MakeView();
    const float hw = v.halfWidth / v.ppu, hh = v.halfHeight / v.ppu;
    // Half extents of the box around the turned view: 8.9 by 5 becomes 5 by 8.9 at 90 degrees.
    const float ex = std::abs(hw * v.cos) + std::abs(hh * v.sin);
    const float ey = std::abs(hw * v.sin) + std::abs(hh * v.cos);
    return {{v.position.x - ex, v.position.y - ey}, {v.position.x + ex, v.position.y + ey}};
}

void Camera::OnEnable() {
    if (RenderSystem* r = RenderSystem::Current()) SetPixelSize(r->outputWidth(), r->outputHeight());
    RenderRegistry<Camera>::Add(*this);
}

void Camera::OnDisable() { RenderRegistry<Camera>::Remove(*this); }

}  // namespace rs
