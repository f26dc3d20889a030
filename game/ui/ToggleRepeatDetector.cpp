/*
 * Tells a press on a toggle that was already on from the press that turned it on. The toggle's
 * value event stamps the frame of each switch-on, and clicks and submits both go through Pressed,
 * which compares that stamp with the current frame.
 */
#include "game/ui/ToggleRepeatDetector.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Toggle.h"

namespace corvid::UI {

const rs::Reflect<ToggleRepeatDetector> kToggleRepeatDetector =
    rs::Reflect<ToggleRepeatDetector>("ToggleRepeatDetector")
        .Field("onPressedWhileOn", &ToggleRepeatDetector::onPressedWhileOn);

void ToggleRepeatDetector::Awake() {
    _toggle = GetComponent<rs::Toggle>();
    if (_toggle) _toggle->onValueChanged.AddListener(this, &ToggleRepeatDetector::OnValueChanged);
}

void ToggleRepeatDetector::OnDestroy() {
    if (_toggle) _toggle->onValueChanged.RemoveListener(this, &ToggleRepeatDetector::OnValueChanged);
}

void ToggleRepeatDetector::OnValueChanged(bool on) {
    if (on) _switchedOnFrame = rs::Time::frameCount();
}

void ToggleRepeatDetector::OnPointerClick(rs::PointerEventData&) { Pressed(); }

void ToggleRepeatDetector::OnSubmit() { Pressed(); }

void ToggleRepeatDetector::Pressed() {
    rs::Toggle* toggle = _toggle.get();
    // If this handler runs before the toggle has reacted to the press, isOn is still false and the
    // press is dropped here; if it runs after, the frame check drops it.
    if (!toggle || !toggle->isOn || !toggle->IsInteractable()) return;
    if (_switchedOnFrame == rs::Time::frameCount()) return;  // this press is what switched it on
    onPressedWhileOn.Invoke();
}

}  // namespace corvid::UI
