#pragma once
// Navigating onto a choice chooses it: when the widget receives the selection, its toggle switches on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace rs {
class Toggle;
}

namespace corvid::UI {

class ToggleOnSelect : public rs::Component, public rs::ISelectHandler {
public:
    /// The toggle on this entity (scene-set; found on the entity when left empty).
    rs::Ref<rs::Toggle> toggle;

    void OnSelect() override;

protected:
    void Awake() override;
};

}  // namespace corvid::UI
