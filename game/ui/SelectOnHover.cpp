/*
 * Turns a pointer-enter event into a Select call, provided the widget is interactable; without a
 * Selectable the event does nothing.
 */
#include "game/ui/SelectOnHover.h"

#include "engine/data/Reflect.h"
#include "engine/ui/Selectable.h"

namespace corvid::UI {

const rs::Reflect<SelectOnHover> kSelectOnHover =
    rs::Reflect<SelectOnHover>("SelectOnHover").Field("selectable", &SelectOnHover::selectable);

void SelectOnHover::Awake() {
    if (!selectable) selectable = GetComponent<rs::Selectable>();
}

void SelectOnHover::OnPointerEnter(rs::PointerEventData&) {
    // The hasSelection test avoids a second Select when the pointer comes back to the current
    // choice.
    if (selectable && selectable->IsInteractable() && !selectable->hasSelection()) selectable->Select();
}

}  // namespace corvid::UI
