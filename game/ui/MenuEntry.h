#pragma once
// A button of a Menu. Hovering it with the pointer selects it, so the pointer and the gamepad always agree on
// which entry is current; it also reports when it receives the selection and when the player cancels on it.
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"

namespace corvid::UI {

class MenuEntry : public rs::Button, public rs::ICancelHandler {
public:
    /// Raised after the entry received the selection (scene-bound).
    rs::Event<> onSelect;
    /// Raised when the cancel input comes while the entry is selected (scene-bound).
    rs::Event<> onCancel;

    void OnPointerEnter(rs::PointerEventData& data) override;
    void OnSelect() override;
    void OnCancel() override;
};

}  // namespace corvid::UI
