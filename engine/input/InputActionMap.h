#pragma once
// A named group of actions ("PlayerMap", "UI"), enabled and disabled together.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace rs {

class InputActionMap {
public:
    explicit InputActionMap(std::string name) : _name(std::move(name)) {}
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return _name; }
    /// Adds an action (loading); the map owns it.
    InputAction& AddAction(std::string name, InputActionType type);
    /// The action of that name, or nullptr.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return _actions; }

    void Enable();
    void Disable();
    bool enabled() const { return _enabled; }

private:
    std::string _name;
    std::vector<std::unique_ptr<InputAction>> _actions;
    bool _enabled = true;
};

}  // namespace rs
