/*
 * Tracks whether a widget is hovered, pressed or selected, tints its target graphic to match, and
 * finds the neighbour for a navigation step. The event handlers change a flag and then call
 * UpdateVisual, which takes the state from currentState. Select only asks the event system for the
 * selection; the flag that shows it is set in OnSelect, or in OnEnable when the entity is already
 * selected. Neighbours come from the service the widget registered with on enabling.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rs {

const Reflect<Selectable> kSelectable = Reflect<Selectable>("Selectable")
                                            .Field("interactable", &Selectable::interactable)
                                            .Field("targetGraphic", &Selectable::targetGraphic)
                                            .Field("normalColor", &Selectable::normalColor)
                                            .Field("highlightedColor", &Selectable::highlightedColor)
                                            .Field("pressedColor", &Selectable::pressedColor)
                                            .Field("selectedColor", &Selectable::selectedColor)
                                            .Field("disabledColor", &Selectable::disabledColor)
                                            .Field("navigable", &Selectable::navigable)
                                            .Method("SetInteractable", &Selectable::SetInteractable)
                                            .Method("Select", &Selectable::Select);

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    _ui = UiSystem::Current();
    if (_ui) _ui->Register(*this);
    _pointerInside = _pointerDown = _hasSelection = false;  // a copy does not inherit its original's pointers
    // Must follow the reset above: an entity that is already the event system's selection gets its
    // flag back here.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelected() == &entity()) _hasSelection = true;
    UpdateVisual();
}

void Selectable::OnDisable() {
    if (_ui) _ui->Unregister(*this);
    // With no service, FindSelectable returns nullptr, so a disabled widget does not navigate.
    _ui = nullptr;
    _pointerInside = _pointerDown = _hasSelection = false;
    UpdateVisual();
}

// Worked out afresh at each call from the switch, the active state and the canvas groups. The tint
// reflects a change in them only when UpdateVisual next runs.
bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(entity());
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelected(&entity());
}

SelectionState Selectable::currentState() const {
    // The order of the tests is the priority. Pressed comes before Selected because a press on a
    // navigable widget also asks for the selection, which would otherwise hide the pressed tint.
    // Hovering over a selected widget leaves it in the Selected state.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateVisual() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    switch (currentState()) {
        case SelectionState::Normal: g->SetTint(normalColor); break;
        case SelectionState::Highlighted: g->SetTint(highlightedColor); break;
        case SelectionState::Pressed: g->SetTint(pressedColor); break;
        case SelectionState::Selected: g->SetTint(selectedColor); break;
        case SelectionState::Disabled: g->SetTint(disabledColor); break;
    }
}

Vec2 Selectable::screenCenter() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    // A widget without a RectTransform counts as lying at the screen's top-left corner.
    return rt ? rt->screenRect().center() : Vec2{};
}

Selectable* Selectable::FindSelectable(MoveDirection dir) const {
    Vec2 d;
    switch (dir) {
        case MoveDirection::Left: d = {-1, 0}; break;
        case MoveDirection::Right: d = {1, 0}; break;
        case MoveDirection::Up: d = {0, -1}; break;  // screen y grows downward
        case MoveDirection::Down: d = {0, 1}; break;
        case MoveDirection::None: return nullptr;
    }
    if (!_ui) return nullptr;
    const RectTransform* rt = GetComponent<RectTransform>();
    const UiRect me = rt ? rt->screenRect() : UiRect{};
    // Start from the edge this step leaves by, so a wide neighbour beside us is not mistaken for one ahead.
    const Vec2 from = me.center() + Vec2{d.x * me.width * 0.5f, d.y * me.height * 0.5f};
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : _ui->selectables()) {
        if (s == this || !s->navigable || !s->IsInteractable()) continue;
        const Vec2 v = s->screenCenter() - from;
        const float along = Vec2::Dot(d, v);
        // Drops widgets behind or exactly beside the starting edge. It also keeps `v` from being
        // zero in the division below.
        if (along <= 0) continue;
        // Equals cos(angle) / distance without a square root. Moving right from (100, 50), a
        // centre at (300, 50) scores 200 / 40000 = 0.005 and one at (150, 150) scores 50 / 12500 =
        // 0.004, so the straight one wins although it is farther away.
        const float score = along / v.SqrLength();
        // On equal scores the widget that comes first in the service's list is kept.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    UpdateVisual();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    UpdateVisual();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    if (navigable) Select();
    _pointerDown = true;
    UpdateVisual();
}

// Clears the flag without asking IsInteractable, unlike OnPointerDown, so a widget switched off
// during a press does not stay pressed.
void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    UpdateVisual();
}

void Selectable::OnSelect() {
    _hasSelection = true;
    UpdateVisual();
}

void Selectable::OnDeselect() {
    _hasSelection = false;
    UpdateVisual();
}

void Selectable::OnMove(AxisEventData& data) {
    // With no neighbour that way, the selection stays where it is.
    if (Selectable* next = FindSelectable(data.moveDir)) next->Select();
}

}  // namespace rs
