#pragma once
// A set of action maps and control schemes, loaded from a JSON file of assets/data/input:
//   {"controlSchemes": [{"name": "Keyboard&Mouse", "devices": ["keyboard", "mouse"]}, ...],
//    "maps": [{"name": "PlayerMap", "actions": [
//       {"name": "Fire", "type": "button", "bindings": [{"path": "mouse/left", "scheme": "Keyboard&Mouse"}]},
//       {"name": "Move", "type": "vector", "bindings": [
//          {"composite": "2DVector", "up": "keyboard/w", "down": "keyboard/s", "left": "keyboard/a",
//           "right": "keyboard/d"}]}]}]}
// Types: "button", "value", "vector", "passThrough"; control paths as in InputControl.h.
// A mistake names the file and the JSON pointer of the field, and the rest of the file is still used.
// While an asset exists, InputSystem updates its actions.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionMap.h"

namespace rs {

struct InputState;

struct InputControlScheme {
    std::string name;
    std::vector<InputDevice> devices;
    bool Uses(InputDevice device) const;
};

class InputActionAsset {
public:
    InputActionAsset();
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    /// Reads a file; nullptr (logged) when it cannot be read or is not a JSON object.
    static std::shared_ptr<InputActionAsset> Load(const std::filesystem::path& path);
    /// Reads the text of a file named `file` (for messages).
    static std::shared_ptr<InputActionAsset> FromJson(std::string_view text, const std::string& file);

    const std::string& name() const { return _name; }
    InputActionMap* FindActionMap(std::string_view name) const;
    /// "Map/Action", or the first action of that name in any map; nullptr when there is none.
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputActionMap>>& maps() const { return _maps; }
    const std::vector<InputControlScheme>& controlSchemes() const { return _schemes; }
    const InputControlScheme* FindControlScheme(std::string_view name) const;

    void Enable();
    void Disable();

    /// Updates every enabled action from the device state.
    void Update(const InputState& state);
    /// Every asset alive, for InputSystem.
    static const std::vector<InputActionAsset*>& All();

    /// Adds a map (loading and tests).
    InputActionMap& AddMap(std::string name);
    void AddControlScheme(InputControlScheme scheme) { _schemes.push_back(std::move(scheme)); }

private:
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _schemes;
};

}  // namespace rs
