#pragma once
// Grows a widget while the pointer is over it and gives it back its own scale when the pointer leaves.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"

namespace corvid::UI {

class ScaleOnPointerEnter : public rs::Component, public rs::IPointerEnterHandler, public rs::IPointerExitHandler {
public:
    /// Local scale while the pointer is over the widget.
    rs::Vec3 scaleTo{1.1f, 1.1f, 1};

    void OnPointerEnter(rs::PointerEventData& data) override;
    void OnPointerExit(rs::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    rs::Vec3 _originalScale{1, 1, 1};
};

}  // namespace corvid::UI
