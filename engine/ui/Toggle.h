#pragma once
// An on/off widget. A click or submit flips it; in a toggle group, switching one on switches the others off,
// and the group decides whether the last one on may be switched off.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace rs {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool isOn = false;
    /// Shown while the toggle is on (a check mark, a frame); optional.
    Ref<Graphic> graphic;
    /// The group that makes this toggle exclusive with others; optional.
    Ref<ToggleGroup> group;
    /// Raised with the new value on every change (not by SetIsOnWithoutNotify); bindable from scenes.
    Event<bool> onValueChanged;

    /// Sets the value and raises onValueChanged if it changed (a group may refuse switching off its last one).
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    /// Moves the toggle into another group (nullptr: none).
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void UpdateGraphic();
    ToggleGroup* activeGroup() const;
    ToggleGroup* _registeredWith = nullptr;
};

}  // namespace rs
