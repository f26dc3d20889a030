/*
 * Maps between screen pixels and canvas units. scaleFactor turns the screen size and the reference
 * resolution into one number; the conversions multiply or divide by it, flipping y because pixels
 * count down from the top. With no UiSystem, the reference resolution stands in for the screen.
 * Enabling the canvas registers it with the current service.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/ui/UiSystem.h"

namespace rs {

namespace {
// The comma expression discards ReflectEnum's result and yields true, so initialising this
// variable performs the registration. Initialisers in one file run top to bottom, so this one runs
// before kCanvas.
const bool kCanvasModes =
    (ReflectEnum<CanvasRenderMode>("CanvasRenderMode", {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                                        {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera}}),
     true);
}  // namespace

const Reflect<Canvas> kCanvas = Reflect<Canvas>("Canvas")
                                    .Field("renderMode", &Canvas::renderMode)
                                    .Field("sortingOrder", &Canvas::sortingOrder)
                                    .Field("referenceResolution", &Canvas::referenceResolution)
                                    .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
                                    .Field("safeArea", &Canvas::safeArea);

float Canvas::scaleFactor() const {
    const UiSystem* ui = UiSystem::Current();
    float w = ui ? static_cast<float>(ui->screenWidth()) : referenceResolution.x;
    float h = ui ? static_cast<float>(ui->screenHeight()) : referenceResolution.y;
    if (ui && safeArea) {
        // The design fits the safe area, as it fits a whole screen of that size.
        const SafeInsets in = ui->safeInsets();
        w -= static_cast<float>(in.left + in.right);
        h -= static_cast<float>(in.top + in.bottom);
    }
    // Insets can use up the whole screen; a size of zero or less has no usable logarithm, so the
    // scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
    const float m = Clamp01(matchWidthOrHeight);
    // At an even blend, doubling one axis and halving the other cancel out. A 2560 × 720 screen on
    // 1280 × 720 gives logarithms 1 and 0; at 0.5 the scale is 2^0.5, about 1.41.
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    return std::exp2(Lerp(logW, logH, m));
}

UiRect Canvas::rootRect() const {
    const UiSystem* ui = UiSystem::Current();
    const float s = scaleFactor();
    if (!ui) return {0, 0, referenceResolution.x, referenceResolution.y};
    const float w = static_cast<float>(ui->screenWidth());
    const float h = static_cast<float>(ui->screenHeight());
    if (!safeArea) return {0, 0, w / s, h / s};
    const SafeInsets in = ui->safeInsets();
    // Canvas space runs up from the bottom edge.
    return {static_cast<float>(in.left) / s, static_cast<float>(in.bottom) / s,
            (w - static_cast<float>(in.left + in.right)) / s, (h - static_cast<float>(in.top + in.bottom)) / s};
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
    const UiSystem* ui = UiSystem::Current();
    const float h = ui ? static_cast<float>(ui->screenHeight()) : referenceResolution.y;
    const float s = scaleFactor();
    return {screen.x / s, (h - screen.y) / s};
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 canvas) const {
    const UiSystem* ui = UiSystem::Current();
    const float h = ui ? static_cast<float>(ui->screenHeight()) : referenceResolution.y;
    const float s = scaleFactor();
    return {canvas.x * s, h - canvas.y * s};
}

UiRect Canvas::CanvasToScreenRect(UiRect r) const {
    const UiSystem* ui = UiSystem::Current();
    const float h = ui ? static_cast<float>(ui->screenHeight()) : referenceResolution.y;
    const float s = scaleFactor();
    // The top edge in canvas space becomes the screen y: on a screen 1440 pixels high at scale 2,
    // y 100 and height 50 give 1440 - 300 = 1140.
    return {r.x * s, h - r.yMax() * s, r.width * s, r.height * s};
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Register(*this);
}

void Canvas::OnDisable() {
    if (_ui) _ui->Unregister(*this);
}

}  // namespace rs
