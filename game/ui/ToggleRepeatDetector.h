#pragma once
// Tells when the player clicks or submits a toggle that is already on. In a toggle group that keeps one choice
// on, such a press changes nothing and the toggle stays silent; the choice menus still need to hear it (on a
// gamepad, pressing submit on the current choice confirms it). A toggle switched on by this very press does not
// count: only one that was on before.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace rs {
class Toggle;
}

namespace corvid::UI {

class ToggleRepeatDetector : public rs::Component, public rs::IPointerClickHandler, public rs::ISubmitHandler {
public:
    /// Raised when the toggle on this entity, on before the press, is clicked or submitted and is still on.
    rs::Event<> onPressedWhileOn;

    void OnPointerClick(rs::PointerEventData& data) override;
    void OnSubmit() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChanged(bool on);
    void Pressed();

    rs::Ref<rs::Toggle> _toggle;
    std::uint64_t _switchedOnFrame = UINT64_MAX;
};

}  // namespace corvid::UI
