/*
 * Extends a button with selection on hover and with select and cancel events; where a Button
 * method is overridden, the base handler runs first.
 */
#include "game/ui/MenuEntry.h"

#include "engine/data/Reflect.h"

namespace corvid::UI {

const rs::Reflect<MenuEntry> kMenuEntry = rs::Reflect<MenuEntry>("MenuEntry")
                                              .Base<rs::Button>()
                                              .Field("onSelect", &MenuEntry::onSelect)
                                              .Field("onCancel", &MenuEntry::onCancel);

void MenuEntry::OnPointerEnter(rs::PointerEventData& data) {
    Button::OnPointerEnter(data);
    // An entry that already has the selection is left alone, so hovering does not select it a
    // second time.
    if (IsInteractable() && !hasSelection()) Select();
}

void MenuEntry::OnSelect() {
    Button::OnSelect();
    onSelect.Invoke();
}

void MenuEntry::OnCancel() { onCancel.Invoke(); }

}  // namespace corvid::UI
