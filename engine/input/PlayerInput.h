#pragma once
// The player's link to the input actions: the action asset and the control scheme in use. The scheme follows
// the device the player touches: a key or the mouse selects the scheme that lists the keyboard or mouse, a
// gamepad button or stick the one that lists the gamepad. controlsChanged is raised once per switch.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/InputActionAsset.h"

namespace rs {

class PlayerInput : public Component {
public:
    /// The actions (scene-set).
    std::shared_ptr<InputActionAsset> actions;
    /// The scheme at start; empty: the asset's first scheme.
    std::string defaultControlScheme;

    /// The scheme in use ("Keyboard&Mouse", "Gamepad"), empty when the asset has none.
    const std::string& currentControlScheme() const { return _scheme; }
    /// Raised once each time the scheme changes.
    Event<PlayerInput*> controlsChanged;

    /// An action by "Map/Action" or by name; nullptr when there is none.
    InputAction* FindAction(std::string_view name) const { return actions ? actions->FindAction(name) : nullptr; }

    /// Told by InputSystem that a device was used.
    void OnDeviceUsed(InputDevice device);
    /// Every enabled PlayerInput.
    static const std::vector<PlayerInput*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _scheme;
};

}  // namespace rs
