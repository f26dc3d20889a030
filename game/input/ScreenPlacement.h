#pragma once
// Places interface elements at screen points and reads them back: the crosshair follows the aim, a joystick's
// base jumps under the finger. Screen points are pixels with the origin at the top-left corner (y down).
#include "engine/core/Math.h"

namespace rs {
class Entity;
}

namespace corvid {

class ScreenPlacement {
public:
    /// Moves the element's pivot onto `screen` by changing its anchored position. Does nothing for an entity
    /// without a RectTransform or outside a canvas.
    static void MoveTo(rs::Entity& element, rs::Vec2 screen);
    /// The screen point of the element's pivot ((0, 0) outside a canvas).
    static rs::Vec2 ScreenPosition(const rs::Entity& element);
    /// Screen pixels per local unit of the element (its canvas's scale and every scale above it); 1 outside a
    /// canvas.
    static rs::Vec2 PixelsPerUnit(const rs::Entity& element);
};

}  // namespace corvid
