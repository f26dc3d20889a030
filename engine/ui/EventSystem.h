#pragma once
// Turns pointer and navigation input into interface events. One event system is current at a time (the most
// recently enabled one). The input layer, a platform adapter or a test calls its plain entry points:
//
//   PointerDown(id, pos) / PointerMove(id, pos) / PointerUp(id, pos)   id: kMousePointerId (-1) or a finger 0..n
//   Navigate(dir) / Submit() / Cancel()                               keys, d-pad, gamepad buttons
//
// Positions are screen pixels, origin top-left. Each pointer is tracked on its own: several fingers press
// different widgets at once, and a drag stays with the finger that began it. A click needs the press and the
// release over the same widget. The mouse keeps hovering after a release; a lifted finger leaves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace rs {

class Entity;

class EventSystem : public Component {
public:
    /// Pixels a pressed pointer must move before a drag begins (for handlers that use the threshold).
    float dragThreshold = 10;
    /// Selected when the event system starts, if set.
    Ref<Entity> firstSelected;

    /// The current event system, or nullptr.
    static EventSystem* current();

    void PointerDown(int pointerId, Vec2 screenPos);
    void PointerMove(int pointerId, Vec2 screenPos);
    void PointerUp(int pointerId, Vec2 screenPos);
    /// The mouse wheel turned by `delta` notches (see IScrollHandler) with the mouse at `screenPos`: the entity
    /// under it, or its nearest ancestor with a scroll handler, receives it. False when nothing took it.
    bool Scroll(Vec2 screenPos, Vec2 delta);
    /// A navigation step for the selected widget.
    void Navigate(MoveDirection dir);
    void Submit();
    void Cancel();

    /// Moves the selection (nullptr: none): the old one gets deselect, the new one select. A change asked for
    /// while a selection change is being announced is refused with a warning.
    void SetSelected(Entity* entity);
    Entity* currentSelected() const { return _selected.get(); }

    /// The topmost graphic under `screenPos` that accepts pointers.
    RaycastResult Raycast(Vec2 screenPos) const;
    /// The topmost one that accepts this pointer (pointer filters asked); the presses, moves and releases of a
    /// pointer hit what this finds.
    RaycastResult Raycast(Vec2 screenPos, int pointerId) const;
    /// All of them, topmost first.
    void RaycastAll(Vec2 screenPos, std::vector<RaycastResult>& out) const;
    /// Whether the pointer is known and over a graphic that accepts it.
    bool IsPointerOverUI(int pointerId = kMousePointerId) const;
    /// The last position of a pointer; (0, 0) for one never seen.
    Vec2 PointerPosition(int pointerId = kMousePointerId) const;
    /// The pointer's state, or nullptr when it is not tracked (a lifted finger).
    const PointerEventData* pointer(int pointerId) const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        bool inUse = false;
        bool pressed = false;
        PointerEventData data;
        Ref<Entity> press, clickTarget, drag;
        std::vector<Ref<Entity>> hovered;  // the entity under the pointer and its ancestors, deepest first
    };
    Pointer& Acquire(int id);
    Pointer* Find(int id);
    const Pointer* Find(int id) const;
    void UpdateHover(Pointer& p, Entity* target);
    void Fill(Pointer& p);

    std::vector<Pointer> _pointers;
    std::vector<Ref<Entity>> _scratch;
    Ref<Entity> _selected;
    bool _changingSelection = false;
    EventSystem* _previous = nullptr;
};

}  // namespace rs
