/*
 * Converts between screen points and the positions of interface elements, measured at their
 * pivots. MoveTo goes from screen to canvas to the parent's units and shifts the element by the
 * difference; ScreenPosition walks the same chain backwards.
 */
#include "game/input/ScreenPlacement.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace corvid {
namespace {
rs::Vec2 PivotInParent(const rs::RectTransform& rt) {
    // A rect at x 10 that is 200 wide with pivot 0.5 gives 110.
    const rs::UiRect r = rs::RectTransform::Resolve(rt.entity()).rect;
    return {r.x + rt.pivot.x * r.width, r.y + rt.pivot.y * r.height};
}
}  // namespace

void ScreenPlacement::MoveTo(rs::Entity& element, rs::Vec2 screen) {
    rs::RectTransform* rt = element.GetComponent<rs::RectTransform>();
    if (!rt) return;
    const rs::Canvas* canvas = rt->canvas();
    if (!canvas) return;
    const rs::Vec2 target = canvas->ScreenToCanvasPoint(screen);
    const rs::RectTransform::Frame parent =
        element.parent() ? rs::RectTransform::Resolve(*element.parent()) : rs::RectTransform::Frame{};
    // A parent scaled to zero cannot be divided out, so the element stays where it is.
    if (parent.scale.x == 0 || parent.scale.y == 0) return;
    const rs::Vec2 wanted{(target.x - parent.origin.x) / parent.scale.x, (target.y - parent.origin.y) / parent.scale.y};
    // Adding the difference leaves the anchors out of the sum: a pivot at 80 that should be at 100
    // moves the anchored position by 20.
    rt->anchoredPosition = rt->anchoredPosition + (wanted - PivotInParent(*rt));
}

rs::Vec2 ScreenPlacement::ScreenPosition(const rs::Entity& element) {
    const rs::RectTransform* rt = element.GetComponent<rs::RectTransform>();
    const rs::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return {};
    const rs::RectTransform::Frame parent =
        element.parent() ? rs::RectTransform::Resolve(*element.parent()) : rs::RectTransform::Frame{};
    const rs::Vec2 local = PivotInParent(*rt);
    return canvas->CanvasToScreenPoint(
        {parent.origin.x + parent.scale.x * local.x, parent.origin.y + parent.scale.y * local.y});
}

rs::Vec2 ScreenPlacement::PixelsPerUnit(const rs::Entity& element) {
    const rs::RectTransform* rt = element.GetComponent<rs::RectTransform>();
    const rs::Canvas* canvas = rt ? rt->canvas() : nullptr;
    // A scale of 1 rather than 0 lets callers divide by the result.
    if (!canvas) return {1, 1};
    const rs::RectTransform::Frame f = rs::RectTransform::Resolve(element);
    return {f.scale.x * canvas->scaleFactor(), f.scale.y * canvas->scaleFactor()};
}

}  // namespace corvid
