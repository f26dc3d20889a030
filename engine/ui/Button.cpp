/*
 * Clicks and submits both go through Press, which raises onClick only while IsInteractable holds,
 * so a call from code obeys the same rule.
 */
#include "engine/ui/Button.h"

#include "engine/data/Reflect.h"

namespace rs {

const Reflect<Button> kButton =
    Reflect<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick).Method("Press", &Button::Press);

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnSubmit() { Press(); }

}  // namespace rs
