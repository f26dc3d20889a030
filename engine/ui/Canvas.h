#pragma once
// The root of a tree of interface elements. Everything under it with a RectTransform is laid out inside a
// rectangle the size of the screen measured in canvas units: the screen scaled from the reference resolution
// (1280 × 720 by default), matching its width, its height or a blend of both.
//
// Canvas space has its origin at the bottom-left corner of the screen and y upward; screen pixels have their
// origin at the top-left and y downward, as the window reports the pointer.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace rs {

class UiSystem;

enum class CanvasRenderMode : std::uint8_t {
    /// Drawn over everything.
    ScreenSpaceOverlay,
    /// Drawn through the 2D camera, which fills the screen: placed like an overlay, drawn before all overlays.
    ScreenSpaceCamera,
};

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    /// Higher orders draw later (on top) and are hit first by pointers.
    int sortingOrder = 0;
    /// The screen size the interface was designed for, in canvas units.
    Vec2 referenceResolution{1280, 720};
    /// 0 scales with the screen width, 1 with its height; between them a logarithmic blend of the two.
    float matchWidthOrHeight = 0.5f;
    /// Lays the canvas out inside the screen's safe area (SafeArea: clear of a phone's display cut-outs and
    /// rounded corners) instead of the whole screen, scaled to it as to a screen of its size. For the HUD, the
    /// touch controls and the menus; pictures that must fill the screen keep it off.
    bool safeArea = false;

    /// Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    /// The whole canvas in canvas units: origin (0, 0), the screen's size divided by the scale factor; with
    /// safeArea, the screen less its insets (UiSystem::safeInsets).
    UiRect rootRect() const;
    /// Converts a screen pixel position (origin top-left) into canvas units (origin bottom-left), and back.
    Vec2 ScreenToCanvasPoint(Vec2 screen) const;
    Vec2 CanvasToScreenPoint(Vec2 canvas) const;
    /// A rectangle in canvas units as screen pixels.
    UiRect CanvasToScreenRect(UiRect canvas) const;

    /// Order of registration, to keep canvases of equal sort order in a stable order.
    std::uint32_t serial() const { return _serial; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    std::uint32_t _serial = 0;
    UiSystem* _ui = nullptr;  // the service this canvas is registered with
};

}  // namespace rs
