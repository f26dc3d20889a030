#pragma once
// The pointer coming over a widget selects it, so the mouse and the gamepad share one highlighted choice.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace rs {
class Selectable;
}

namespace corvid::UI {

class SelectOnHover : public rs::Component, public rs::IPointerEnterHandler {
public:
    /// The widget on this entity (scene-set; found on the entity when left empty).
    rs::Ref<rs::Selectable> selectable;

    void OnPointerEnter(rs::PointerEventData& data) override;

protected:
    void Awake() override;
};

}  // namespace corvid::UI
