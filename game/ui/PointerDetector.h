#pragma once
// Reports the pointer events of its widget as events that scenes and other components bind to.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace corvid::UI {

class PointerDetector : public rs::Component,
                        public rs::IPointerEnterHandler,
                        public rs::IPointerExitHandler,
                        public rs::IPointerDownHandler,
                        public rs::IPointerUpHandler {
public:
    rs::Event<> onEnter;
    rs::Event<> onExit;
    rs::Event<> onDown;
    rs::Event<> onUp;

    void OnPointerEnter(rs::PointerEventData&) override { onEnter.Invoke(); }
    void OnPointerExit(rs::PointerEventData&) override { onExit.Invoke(); }
    void OnPointerDown(rs::PointerEventData&) override { onDown.Invoke(); }
    void OnPointerUp(rs::PointerEventData&) override { onUp.Invoke(); }
};

}  // namespace corvid::UI
