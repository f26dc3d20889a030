/*
 * Turns anchors, pivots, offsets and scales into rectangles on the root canvas or the screen.
 * Resolve climbs to the root canvas and comes back down through Step, which derives each frame
 * from its parent's. A frame keeps its rectangle unscaled and carries the accumulated origin and
 * scale beside it; CanvasRectOf combines them.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Canvas.h"

namespace rs {

const Reflect<RectTransform> kRectTransform = Reflect<RectTransform>("RectTransform")
                                                  .Field("anchorMin", &RectTransform::anchorMin)
                                                  .Field("anchorMax", &RectTransform::anchorMax)
                                                  .Field("pivot", &RectTransform::pivot)
                                                  .Field("anchoredPosition", &RectTransform::anchoredPosition)
                                                  .Field("sizeDelta", &RectTransform::sizeDelta);

Canvas* FindRootCanvas(const Entity& entity) {
    Canvas* root = nullptr;
    // Keeps climbing after a match and overwrites it, so an outer enabled canvas wins over a
    // nested one.
    for (const Entity* e = &entity; e; e = e->parent()) {
        if (Canvas* c = e->GetComponent<Canvas>(); c && c->enabled()) root = c;
    }
    return root;
}

RectTransform::Frame RectTransform::Resolve(const Entity& entity) {
    Canvas* own = entity.GetComponent<Canvas>();
    // Only the root canvas starts a new frame, and its own RectTransform is ignored. A nested
    // canvas is placed like an ordinary element.
    if (own && own->enabled() && FindRootCanvas(entity) == own) return Step(Frame{}, entity, nullptr, own);
    const Frame parent = entity.parent() ? Resolve(*entity.parent()) : Frame{};
    return Step(parent, entity, entity.GetComponent<RectTransform>(), nullptr);
}

RectTransform::Frame RectTransform::Step(const Frame& parent, const Entity& entity, const RectTransform* rt,
                                         Canvas* rootCanvas) {
    if (rootCanvas) return Frame{rootCanvas->rootRect(), {}, {1, 1}, rootCanvas};
    if (!rt) return parent;

    const UiRect& p = parent.rect;
    const Vec2 aMin{p.x + rt->anchorMin.x * p.width, p.y + rt->anchorMin.y * p.height};
    const Vec2 aMax{p.x + rt->anchorMax.x * p.width, p.y + rt->anchorMax.y * p.height};
    const Vec2 size{aMax.x - aMin.x + rt->sizeDelta.x, aMax.y - aMin.y + rt->sizeDelta.y};
    // In an 800 x 600 parent at (0, 0), with centred anchors and pivot, position (10, 20) and size
    // 100 x 50, the pivot point is (410, 320) and the rectangle starts at (360, 295).
    const Vec2 pivotPoint{Lerp(aMin.x, aMax.x, rt->pivot.x) + rt->anchoredPosition.x,
                          Lerp(aMin.y, aMax.y, rt->pivot.y) + rt->anchoredPosition.y};
    const UiRect rect{pivotPoint.x - rt->pivot.x * size.x, pivotPoint.y - rt->pivot.y * size.y, size.x, size.y};

    // The element's scale acts about its pivot: parent point = pivot + k × (own point − pivot).
    const Vec3 s3 = entity.transform().localScale();
    const Vec2 k{s3.x, s3.y};
    Frame f;
    f.rect = rect;
    f.scale = {parent.scale.x * k.x, parent.scale.y * k.y};
    // Expanding the formula above leaves pivot × (1 − k) as a constant shift. With a pivot at x
    // 400, k 0.5 and an unscaled parent, the origin is 200: the pivot stays at 200 + 0.5 × 400 =
    // 400, while an edge at 350 moves to 375.
    f.origin = {parent.origin.x + parent.scale.x * pivotPoint.x * (1 - k.x),
                parent.origin.y + parent.scale.y * pivotPoint.y * (1 - k.y)};
    f.canvas = parent.canvas;
    return f;
}

UiRect RectTransform::CanvasRectOf(const Frame& f) {
    float x0 = f.origin.x + f.scale.x * f.rect.x, x1 = f.origin.x + f.scale.x * f.rect.xMax();
    float y0 = f.origin.y + f.scale.y * f.rect.y, y1 = f.origin.y + f.scale.y * f.rect.yMax();
    // A negative scale mirrors the edges; swapping them keeps width and height from turning
    // negative.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::size() const {
    const UiRect r = Resolve(entity()).rect;
    return {r.width, r.height};
}

UiRect RectTransform::canvasRect() const { return CanvasRectOf(Resolve(entity())); }

UiRect RectTransform::screenRect() const {
    const UiRect r = canvasRect();
    const Canvas* c = canvas();
    // Without an enabled canvas above there is nothing to convert with, so the rectangle is
    // returned as it is.
    return c ? c->CanvasToScreenRect(r) : r;
}

Canvas* RectTransform::canvas() const { return FindRootCanvas(entity()); }

void RectTransform::Set(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float left, float right, float top, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // In a parent 200 wide, left 10 and right 30 give a sizeDelta of -40 and a width of 160. With
    // a centred pivot the offset is 5 - 15 = -10, so the pivot lies at 90 and the left edge at 10.
    sizeDelta = {-(left + right), -(top + bottom)};
    // With the anchors spanning the parent, the pivot point sits at the same fraction of the inset rectangle.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

}  // namespace rs
