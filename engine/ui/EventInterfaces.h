#pragma once
// What the event system tells interface components, and the handler interfaces through which it tells them.
// A component receives an event by deriving from the handler interface; the event system finds it on the entity
// under the pointer (or the nearest ancestor that has one) or on the selected entity.
//
// The handler interfaces are kept together here: each is a single pure virtual operation, and reading them side
// by side is the documentation of the event system's vocabulary.
#include <cstdint>

#include "engine/core/Math.h"

namespace rs {

class Entity;
class Graphic;
class Canvas;
class EventSystem;

/// Pointer id of the mouse; touches use 0, 1, 2, ... in the order the platform numbers its fingers.
inline constexpr int kMousePointerId = -1;

/// Direction of a navigation step (arrow keys, d-pad, stick).
enum class MoveDirection : std::uint8_t { Left, Up, Right, Down, None };

/// The topmost graphic under a screen point.
struct RaycastResult {
    Entity* entity = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    explicit operator bool() const { return entity != nullptr; }
};

/// One pointer (the mouse or one finger) as the handlers see it. Positions are screen pixels, origin top-left.
struct PointerEventData {
    int pointerId = kMousePointerId;
    Vec2 position{};
    /// Where the current press began.
    Vec2 pressPosition{};
    /// Movement since the previous event of this pointer.
    Vec2 delta{};
    /// The entity that received the press (down handler or, lacking one, click handler), while pressed.
    Entity* pointerPress = nullptr;
    /// The entity that receives this press's drag events.
    Entity* pointerDrag = nullptr;
    /// The graphic under the pointer now.
    RaycastResult currentRaycast{};
    bool dragging = false;
    /// Cleared when the press turns into a drag of another entity: that press can no longer click.
    bool eligibleForClick = false;
    /// Whether the pointer is pressed now (a finger on the screen, the mouse button held).
    bool pressed = false;
    /// Real time (unscaled seconds) at which the current or last press began; -1 before the first.
    double pressTime = -1;
};

/// A navigation step.
struct AxisEventData {
    MoveDirection moveDir = MoveDirection::None;
};

/// Lets only some pointers hit the graphics of its entity (an on-screen joystick that answers fingers but not
/// the desktop mouse). Pointers it refuses pass through to whatever lies below; the entity's children decide for
/// themselves.
class IPointerFilter {
public:
    virtual ~IPointerFilter() = default;
    /// Whether the pointer `pointerId` (kMousePointerId or a finger) may hit this entity's graphics.
    virtual bool AcceptsPointer(int pointerId) const = 0;
};

/// Lets only some pointers reach this entity's descendants (a screen that ignores touches for a moment after it
/// opens). A pointer it refuses can still hit the entity's own graphics, which swallow it; nothing below the
/// entity sees it.
class IPointerGate {
public:
    virtual ~IPointerGate() = default;
    /// Whether the pointer `pointerId` (its state in `data`, nullptr when it is unknown) may reach the children.
    virtual bool AdmitsPointer(int pointerId, const PointerEventData* data) const = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    /// The pointer came over this entity or one of its descendants.
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    /// The pointer left this entity and all its descendants (a finger also leaves when it is lifted).
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// Sent to the entity that received the press, wherever the pointer is released.
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Pressed and released over the same entity.
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// Every move of the pointer that pressed this entity, once it has moved past the drag threshold.
    virtual void OnDrag(PointerEventData& data) = 0;
    /// False for handlers that follow the pointer from its first move (sliders).
    virtual bool UsesDragThreshold() const { return true; }
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    /// A navigation step while this entity is selected.
    virtual void OnMove(AxisEventData& data) = 0;
};

class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    /// The submit input (Enter, the gamepad's south button) while this entity is selected.
    virtual void OnSubmit() = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    /// The mouse wheel turned over this entity: `delta.y` notches, positive away from the player (show what lies
    /// above), `delta.x` sideways.
    virtual void OnScroll(PointerEventData& data, Vec2 delta) = 0;
};

class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    /// The cancel input (Escape, the gamepad's east button) while this entity is selected.
    virtual void OnCancel() = 0;
};

}  // namespace rs
