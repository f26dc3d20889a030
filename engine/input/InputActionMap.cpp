/*
 * Passes enabling and disabling on to each action of the group, and keeps the group's own flag so
 * that actions added later follow it.
 */
#include "engine/input/InputActionMap.h"

namespace rs {

InputAction& InputActionMap::AddAction(std::string name, InputActionType type) {
    _actions.push_back(std::make_unique<InputAction>(std::move(name), type));
    _actions.back()->_map = this;
    // A new action starts enabled; being at rest, it is switched off without a callback.
    if (!_enabled) _actions.back()->Disable();
    return *_actions.back();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& a : _actions)
        if (a->name() == name) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    _enabled = true;
    for (auto& a : _actions) a->Enable();
}

void InputActionMap::Disable() {
    _enabled = false;
    for (auto& a : _actions) a->Disable();
}

}  // namespace rs
