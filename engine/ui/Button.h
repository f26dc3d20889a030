#pragma once
// A widget that raises `onClick` when it is clicked (pressed and released over it) or submitted while selected.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace rs {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// Raised on each click or submit while the button is interactable; bindable from scenes.
    Event<> onClick;

    /// Clicks the button from code (nothing happens when it is not interactable).
    void Press();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
};

}  // namespace rs
