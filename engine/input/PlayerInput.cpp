/*
 * Keeps the list of enabled players and moves each one to a fitting control scheme when
 * InputSystem reports a used device.
 */
#include "engine/input/PlayerInput.h"

#include <algorithm>

namespace rs {
namespace {
std::vector<PlayerInput*>& Registry() {
    static std::vector<PlayerInput*> all;
    return all;
}
}  // namespace

const std::vector<PlayerInput*>& PlayerInput::All() { return Registry(); }

void PlayerInput::OnEnable() {
    Registry().push_back(this);
    // A scheme already chosen survives disabling and enabling; a default name the asset does not
    // know falls back to its first scheme.
    if (_scheme.empty() && actions) {
        if (!defaultControlScheme.empty() && actions->FindControlScheme(defaultControlScheme))
            _scheme = defaultControlScheme;
        else if (!actions->controlSchemes().empty()) _scheme = actions->controlSchemes().front().name;
    }
}

void PlayerInput::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void PlayerInput::OnDeviceUsed(InputDevice device) {
    if (!actions) return;
    // Staying put when the current scheme lists the device prevents flipping between schemes that
    // share one.
    if (const InputControlScheme* now = actions->FindControlScheme(_scheme); now && now->Uses(device)) return;
    for (const InputControlScheme& s : actions->controlSchemes()) {
        if (s.Uses(device)) {
            _scheme = s.name;
            controlsChanged.Invoke(this);
            return;
        }
    }
}

}  // namespace rs
