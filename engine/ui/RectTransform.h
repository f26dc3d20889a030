#pragma once
// The rectangle of an interface element, placed inside the rectangle of its parent (the nearest ancestor with a
// RectTransform, or the canvas). The anchors are fractions of the parent's rectangle; the pivot is the fraction of
// this rectangle that sits at the anchored position; the size is the anchors' span plus `sizeDelta`.
// The entity's local scale scales the rectangle (and its children) about the pivot; rotation is not applied.
//
// The rectangle is computed on demand from the current values up the hierarchy, so it is always up to date.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace rs {

class Canvas;
class Entity;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from the anchor reference point, in canvas units.
    Vec2 anchoredPosition{};
    /// The size beyond the span of the anchors, in canvas units.
    Vec2 sizeDelta{100, 100};

    /// Width and height in this element's own units (before any scale).
    Vec2 size() const;
    /// The rectangle in root-canvas units (origin bottom-left, y up), with every scale applied.
    UiRect canvasRect() const;
    /// The rectangle in screen pixels (origin top-left, y down).
    UiRect screenRect() const;
    /// The root canvas this element lives on, or nullptr.
    Canvas* canvas() const;

    /// Places the element with both anchors at `anchor` (and the pivot there too), at `position` with `size`.
    void Set(Vec2 anchor, Vec2 position, Vec2 size);
    /// Stretches the element over its parent, inset by the given margins (canvas units).
    void Stretch(float left = 0, float right = 0, float top = 0, float bottom = 0);

    /// How an entity's own coordinates map into root-canvas units: canvas = origin + scale × local, and its
    /// rectangle in its own coordinates. Entities without a RectTransform pass their parent's frame through.
    struct Frame {
        UiRect rect{};
        Vec2 origin{};
        Vec2 scale{1, 1};
        Canvas* canvas = nullptr;
    };
    static Frame Resolve(const Entity& entity);
    /// The frame of `entity` from the frame of its parent, for walks down the tree that have the parent's
    /// already: `rt` is the entity's RectTransform (nullptr: none) and `rootCanvas` its own Canvas when that is
    /// the root canvas (enabled, with no enabled Canvas above), else nullptr. The same values as Resolve, to
    /// the last bit.
    static Frame Step(const Frame& parent, const Entity& entity, const RectTransform* rt, Canvas* rootCanvas);
    /// The rectangle of a frame in root-canvas units (what canvasRect gives for the element of that frame).
    static UiRect CanvasRectOf(const Frame& frame);
};

/// The root canvas above (or on) `entity`: the topmost enabled Canvas of its parent chain.
Canvas* FindRootCanvas(const Entity& entity);

}  // namespace rs
