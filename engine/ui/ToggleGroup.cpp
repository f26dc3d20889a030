/*
 * Keeps the member toggles exclusive by switching the others off through their own Set. The list
 * holds plain pointers without owning them, so a toggle has to unregister before it is destroyed.
 * List order decides which toggle counts as first, both at start and in look-ups.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/ui/Toggle.h"

namespace rs {

const Reflect<ToggleGroup> kToggleGroup = Reflect<ToggleGroup>("ToggleGroup")
                                              .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
                                              .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);

// Joining twice keeps the first place in the order.
void ToggleGroup::Register(Toggle& t) {
    if (std::find(_toggles.begin(), _toggles.end(), &t) == _toggles.end()) _toggles.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) { std::erase(_toggles, &t); }

void ToggleGroup::Start() {
    // A group that may not be all off starts with one toggle on: the first one that is, or else the first.
    if (allowSwitchOff || _toggles.empty()) return;
    // With toggles off, on, on, the second stays on and the third goes off; both paths pass false
    // for notify.
    Toggle* first = GetFirstActiveToggle();
    if (!first) {
        _toggles.front()->Set(true, false);
        return;
    }
    NotifyToggleOn(*first, false);
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

bool ToggleGroup::AnyOtherOn(const Toggle& except) const {
    return std::any_of(_toggles.begin(), _toggles.end(), [&](const Toggle* t) { return t != &except && t->isOn; });
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : _toggles) {
        if (t->isOn) return t;
    }
    return nullptr;
}

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
    for (Toggle* t : _toggles) {
        if (t->isOn) out.push_back(t);
    }
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    // Index loop: a listener may switch toggles and change the list.
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        // The toggle is compared by address and its own state is left alone; those already off get
        // no Set call.
        Toggle* t = _toggles[i];
        if (t != &on && t->isOn) t->Set(false, notify);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool saved = allowSwitchOff;
    // Lifted for the loop because the group otherwise keeps its last toggle on, then put back.
    allowSwitchOff = true;
    for (std::size_t i = 0; i < _toggles.size(); ++i) _toggles[i]->Set(false, notify);
    allowSwitchOff = saved;
}

}  // namespace rs
