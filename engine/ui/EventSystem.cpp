/*
 * Turns pointer, scroll and navigation input into calls on the handler interfaces of components.
 * Pointer calls raycast through the UiSystem, update which entities are hovered, then send events
 * to handlers found at or above the hit; navigation, submit and cancel go to the selected entity
 * alone. State between calls lives in one record per pointer: PointerDown fixes the press, click
 * and drag targets, PointerMove may turn the press into a drag, and PointerUp settles and clears
 * them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/ui/UiSystem.h"

namespace rs {

const Reflect<EventSystem> kEventSystem = Reflect<EventSystem>("EventSystem")
                                              .Field("dragThreshold", &EventSystem::dragThreshold)
                                              .Field("firstSelected", &EventSystem::firstSelected)
                                              .Method("SetSelected", &EventSystem::SetSelected);

namespace {
EventSystem* gCurrent = nullptr;

/// Calls `f` on every enabled component of `e` that implements H; true when there was one.
template <class H, class F>
bool Execute(Entity* e, F&& f) {
    if (!e) return false;
    bool any = false;
    // Index loop: a handler may add components to the entity.
    for (std::size_t i = 0; i < e->components().size(); ++i) {
        Component* c = e->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) {
            f(*h);
            any = true;
        }
    }
    return any;
}

/// The first entity from `e` up its ancestors with an enabled component implementing H.
template <class H>
Entity* GetEventHandler(Entity* e) {
    for (; e; e = e->parent()) {
        for (const auto& c : e->components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return e;
        }
    }
    return nullptr;
}

// Only the nearest entity with a handler gets the event; ancestors above it are not told, and a
// null return means nobody handled it.
template <class H, class F>
Entity* ExecuteHierarchy(Entity* e, F&& f) {
    Entity* target = GetEventHandler<H>(e);
    Execute<H>(target, f);
    return target;
}

bool UsesThreshold(Entity* e) {
    bool uses = true;
    Execute<IDragHandler>(e, [&](IDragHandler& h) { uses = uses && h.UsesDragThreshold(); });
    return uses;
}
}  // namespace

EventSystem* EventSystem::current() { return gCurrent; }

void EventSystem::OnEnable() {
    if (gCurrent != this) {
        _previous = gCurrent;
        gCurrent = this;
    }
    // Methods hold references into _pointers while handlers run; up to eleven records fit without
    // moving the earlier ones.
    _pointers.reserve(11);
    _scratch.reserve(16);
}

void EventSystem::OnDisable() {
    if (gCurrent == this) gCurrent = _previous && Object::Find(_previous->id()) == _previous ? _previous : nullptr;
    _previous = nullptr;
}

void EventSystem::Start() {
    if (Entity* e = firstSelected.get()) SetSelected(e);
}

EventSystem::Pointer* EventSystem::Find(int id) {
    for (Pointer& p : _pointers) {
        if (p.inUse && p.data.pointerId == id) return &p;
    }
    return nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int id) const {
    for (const Pointer& p : _pointers) {
        if (p.inUse && p.data.pointerId == id) return &p;
    }
    return nullptr;
}

// A pointer already tracked keeps its state, which lets PointerMove measure delta from the last
// position. A new id may take over a free record, so everything left from the former pointer is
// reset.
EventSystem::Pointer& EventSystem::Acquire(int id) {
    if (Pointer* p = Find(id)) return *p;
    auto it = std::find_if(_pointers.begin(), _pointers.end(), [](const Pointer& p) { return !p.inUse; });
    if (it == _pointers.end()) {
        _pointers.emplace_back();
        it = _pointers.end() - 1;
        it->hovered.reserve(16);
    }
    it->inUse = true;
    it->pressed = false;
    it->data = PointerEventData{};
    it->data.pointerId = id;
    it->press = it->clickTarget = it->drag = nullptr;
    it->hovered.clear();
    return *it;
}

// Handlers see plain pointers, so these are copied from the references again whenever the targets
// may have changed.
void EventSystem::Fill(Pointer& p) {
    p.data.pointerPress = p.press.get();
    p.data.pointerDrag = p.drag.get();
}

// Compares the old and new chains from the entity under the pointer up to the root. Moving from
// button A to button B in the same panel sends exit to A and enter to B, while the shared panel
// hears nothing. A null target exits everything.
void EventSystem::UpdateHover(Pointer& p, Entity* target) {
    _scratch.clear();
    for (Entity* e = target; e; e = e->parent()) _scratch.push_back(e);
    auto contains = [](const std::vector<Ref<Entity>>& list, const Ref<Entity>& e) {
        return std::find(list.begin(), list.end(), e) != list.end();
    };
    Fill(p);
    for (const Ref<Entity>& old : p.hovered) {
        if (Entity* e = old.get(); e && !contains(_scratch, old)) {
            Execute<IPointerExitHandler>(e, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
        }
    }
    for (const Ref<Entity>& now : _scratch) {
        if (Entity* e = now.get(); e && !contains(p.hovered, now)) {
            Execute<IPointerEnterHandler>(e, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
        }
    }
    p.hovered.swap(_scratch);
}

void EventSystem::PointerDown(int id, Vec2 pos) {
    Pointer& p = Acquire(id);
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    p.data.pressPosition = pos;
    p.data.pressed = true;
    p.data.pressTime = Time::unscaledTime();
    p.data.currentRaycast = Raycast(pos, id);
    Entity* hit = p.data.currentRaycast.entity;
    UpdateHover(p, hit);

    // Pressing anything that cannot take the selection (or nothing) clears it.
    if (GetEventHandler<ISelectHandler>(hit) != currentSelected()) SetSelected(nullptr);

    p.pressed = true;
    p.data.eligibleForClick = true;
    p.data.dragging = false;
    Entity* click = GetEventHandler<IPointerClickHandler>(hit);
    Fill(p);
    Entity* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
    // Press and click targets can differ: with a down handler on a child and a click handler on
    // its parent, the child gets the up event and the parent the click.
    p.press = press ? press : click;
    p.clickTarget = click;
    p.drag = GetEventHandler<IDragHandler>(hit);
    Fill(p);
}

void EventSystem::PointerMove(int id, Vec2 pos) {
    Pointer& p = Acquire(id);
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    p.data.currentRaycast = Raycast(pos, id);
    UpdateHover(p, p.data.currentRaycast.entity);
    if (!p.pressed) return;
    Entity* drag = p.drag.get();
    if (!drag) return;
    if (!p.data.dragging) {
        // With a threshold of 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10
        // away. Once dragging, the distance is not checked again, so returning to the start does
        // not end it.
        const bool far = Vec2::Distance(pos, p.data.pressPosition) >= dragThreshold;
        if (UsesThreshold(drag) && !far) return;
        // Dragging something other than what was pressed (a list under a button) cancels the press.
        if (Entity* press = p.press.get(); press && press != drag) {
            // The pressed entity gets its up event now; clearing press keeps PointerUp from
            // sending a second one.
            Fill(p);
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
            p.data.eligibleForClick = false;
            p.press = nullptr;
        }
        p.data.dragging = true;
        Fill(p);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    }
    Fill(p);
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::PointerUp(int id, Vec2 pos) {
    Pointer* found = Find(id);
    // A release without a tracked press, or a second release, sends nothing.
    if (!found || !found->pressed) return;
    Pointer& p = *found;
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    p.data.currentRaycast = Raycast(pos, id);
    Entity* hit = p.data.currentRaycast.entity;
    Fill(p);

    if (Entity* press = p.press.get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    }
    // Looked up afresh at the release point: pressing a button's label and releasing over its icon
    // both lead to the button, so it clicks; releasing over another button does not.
    Entity* click = GetEventHandler<IPointerClickHandler>(hit);
    if (click && p.data.eligibleForClick && p.clickTarget.get() == click) {
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    }
    if (Entity* drag = p.drag.get(); drag && p.data.dragging) {
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
    }
    // Cleared after the handlers, so that they still see dragging and eligibleForClick as the
    // press left them.
    p.pressed = false;
    p.data.pressed = false;
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    p.press = p.clickTarget = p.drag = nullptr;
    Fill(p);

    if (id == kMousePointerId) {
        UpdateHover(p, hit);
    } else {
        UpdateHover(p, nullptr);  // a lifted finger leaves everything it was over
        // Frees the record for a later Acquire; the mouse keeps its own, along with its hover and
        // position.
        p.inUse = false;
    }
}

bool EventSystem::Scroll(Vec2 screenPos, Vec2 delta) {
    PointerEventData data;
    data.pointerId = kMousePointerId;
    data.position = screenPos;
    data.currentRaycast = Raycast(screenPos, kMousePointerId);
    return ExecuteHierarchy<IScrollHandler>(data.currentRaycast.entity,
                                            [&](IScrollHandler& h) { h.OnScroll(data, delta); }) != nullptr;
}

void EventSystem::Navigate(MoveDirection dir) {
    AxisEventData data{dir};
    // Goes to the selected entity's own handlers without climbing to its ancestors; with nothing
    // selected it does nothing.
    Execute<IMoveHandler>(currentSelected(), [&](IMoveHandler& h) { h.OnMove(data); });
}

void EventSystem::Submit() {
    Execute<ISubmitHandler>(currentSelected(), [](ISubmitHandler& h) { h.OnSubmit(); });
}

void EventSystem::Cancel() {
    Execute<ICancelHandler>(currentSelected(), [](ICancelHandler& h) { h.OnCancel(); });
}

void EventSystem::SetSelected(Entity* e) {
    if (_changingSelection) {
        Log::Warning(
            "EventSystem: the selection was changed while a selection change was being announced; "
            "the new change is ignored.");
        return;
    }
    if (e == currentSelected()) return;
    _changingSelection = true;
    Entity* old = currentSelected();
    // The old entity hears OnDeselect while _selected still names it; the new one is stored before
    // its OnSelect. A null `e` only deselects.
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    _selected = e;
    Execute<ISelectHandler>(e, [](ISelectHandler& h) { h.OnSelect(); });
    _changingSelection = false;
}

RaycastResult EventSystem::Raycast(Vec2 pos) const {
    UiSystem* ui = UiSystem::Current();
    return ui ? ui->Raycast(pos) : RaycastResult{};
}

RaycastResult EventSystem::Raycast(Vec2 pos, int pointerId) const {
    UiSystem* ui = UiSystem::Current();
    return ui ? ui->Raycast(pos, pointerId) : RaycastResult{};
}

void EventSystem::RaycastAll(Vec2 pos, std::vector<RaycastResult>& out) const {
    out.clear();
    if (UiSystem* ui = UiSystem::Current()) ui->RaycastAll(pos, out);
}

bool EventSystem::IsPointerOverUI(int id) const {
    const Pointer* p = Find(id);
    // Casts again at the last known position instead of using currentRaycast, so interface that
    // appeared or vanished since the last event counts. A lifted finger is no longer tracked and
    // gives false.
    return p && static_cast<bool>(Raycast(p->data.position, id));
}

Vec2 EventSystem::PointerPosition(int id) const {
    const Pointer* p = Find(id);
    return p ? p->data.position : Vec2{};
}

// The result points into the pointer list, whose records can move when it grows and are reused for
// other pointers, so read it at once and do not store it.
const PointerEventData* EventSystem::pointer(int id) const {
    const Pointer* p = Find(id);
    return p ? &p->data : nullptr;
}

}  // namespace rs
