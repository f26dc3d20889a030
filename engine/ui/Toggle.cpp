/*
 * Keeps a toggle's value, its graphic and its group in step. Clicks, submits and both public
 * setters end in Set, which may be refused by the group. Enabling registers the toggle with its
 * group and disabling undoes that, with _registeredWith holding the group that really has it.
 */
#include "engine/ui/Toggle.h"

#include "engine/data/Reflect.h"
#include "engine/ui/ToggleGroup.h"

namespace rs {

const Reflect<Toggle> kToggle = Reflect<Toggle>("Toggle")
                                    .Base<Selectable>()
                                    .Field("isOn", &Toggle::isOn)
                                    .Field("graphic", &Toggle::graphic)
                                    .Field("group", &Toggle::group)
                                    .Field("onValueChanged", &Toggle::onValueChanged)
                                    .Method("SetIsOn", &Toggle::SetIsOn)
                                    .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.get()) {
        g->Register(*this);
        _registeredWith = g;
        // The value may already be on before enabling, so the group is told now, with notify
        // false.
        if (isOn) g->NotifyToggleOn(*this, false);
    }
    UpdateGraphic();
}

void Toggle::OnDisable() {
    // Uses the recorded group, since the public group field may have been reassigned meanwhile.
    if (_registeredWith) _registeredWith->Unregister(*this);
    _registeredWith = nullptr;
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (_registeredWith) _registeredWith->Unregister(*this);
    _registeredWith = nullptr;
    group = newGroup;
    // An inactive toggle only stores the group; OnEnable registers it later.
    if (newGroup && isActiveAndEnabled()) {
        newGroup->Register(*this);
        _registeredWith = newGroup;
        if (isOn) newGroup->NotifyToggleOn(*this, false);
    }
}

ToggleGroup* Toggle::activeGroup() const {
    ToggleGroup* g = group.get();
    // A group that is disabled, or not yet registered with, puts no limits on the toggle.
    return g && g->isActiveAndEnabled() && _registeredWith == g ? g : nullptr;
}

void Toggle::Set(bool value, bool notify) {
    // Setting the same value again raises no event.
    if (isOn == value) return;
    ToggleGroup* g = activeGroup();
    if (g && !value && !g->allowSwitchOff && !g->AnyOtherOn(*this)) return;  // the last one on stays on
    // Stored before the group is told, and the event comes last, after the group and the graphic
    // have been updated.
    isOn = value;
    if (g && value) g->NotifyToggleOn(*this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnSubmit() {
    if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace rs
