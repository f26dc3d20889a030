#pragma once
// The view of the world: an orthographic camera that sits on its entity (position and rotation follow the
// entity's transform, so shakes and follow scripts just move the entity).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/WorldRect.h"

namespace rs {

/// Orthographic camera. Screen coordinates are pixels of the render target with y down (as SDL's); world
/// coordinates are world units with y up.
class Camera : public Component {
public:
    /// Half the height of the view in world units.
    float orthographicSize = 5;
    /// What the screen is cleared to before the world is drawn.
    Color backgroundColor{0.02f, 0.03f, 0.06f, 1};

    /// The camera the world is drawn with: the enabled camera that enlisted first; null when there is none.
    static Camera* main();

    /// Size of the picture in pixels. The render system sets it every frame; 1280x720 until then.
    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    void SetPixelSize(int width, int height);
    /// Screen pixels per world unit.
    float pixelsPerUnit() const {
        return static_cast<float>(_pixelHeight) / (2 * (orthographicSize > 1e-4f ? orthographicSize : 1e-4f));
    }

    /// World point (units) to screen point (pixels, y down).
    Vec2 WorldToScreen(Vec2 world) const;
    /// Screen point (pixels, y down) to world point (units).
    Vec2 ScreenToWorld(Vec2 screen) const;
    /// The world rectangle the camera sees (its bounding box when the camera is turned).
    WorldRect VisibleRect() const;
    /// Whether any part of the world rectangle may be on screen.
    bool IsVisible(const WorldRect& rect) const { return VisibleRect().Overlaps(rect); }

    /// Captures the camera's transform for many conversions in a row (the render system does this once a
    /// frame); a view stays valid until the camera or its entity moves.
    struct View {
        Vec2 position;
        float cos = 1, sin = 0;
        float ppu = 72;
        float halfWidth = 640, halfHeight = 360;
        Vec2 WorldToScreen(Vec2 world) const {
            const Vec2 d = world - position;
            // Rotate by minus the camera's rotation.
            const float x = d.x * cos + d.y * sin;
            const float y = -d.x * sin + d.y * cos;
            return {halfWidth + x * ppu, halfHeight - y * ppu};
        }
    };
    View MakeView() const;

    RegistrySlot renderSlot;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _pixelWidth = 1280;
    int _pixelHeight = 720;
};

}  // namespace rs
