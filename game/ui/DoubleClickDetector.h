#pragma once
// Receives the clicks of its widget and offers an onDoubleClick event for scenes to bind. The game defines no
// double-click timing yet, so the event is never raised; clicks are taken and go no further.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace corvid::UI {

class DoubleClickDetector : public rs::Component, public rs::IPointerClickHandler {
public:
    rs::Event<> onDoubleClick;

    void OnPointerClick(rs::PointerEventData&) override {}
};

}  // namespace corvid::UI
