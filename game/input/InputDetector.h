#pragma once
// Tells which control scheme the player uses, for the whole program (it survives scene loads): a key, the mouse
// or a touch raises onControllerActive, a gamepad raises onControllerInactive (the scenes' bindings rely on
// exactly this pairing). Every scene carries one; the first lives on, and the copy in each scene loaded after it
// hands over that scene's bindings and removes itself. A scene loaded while the gamepad is in use hears
// onControllerInactive once, so it starts out matching the controls in the player's hands.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/input/InputAction.h"

namespace rs {
class InputActionAsset;
}

namespace corvid {

/// What the input detector keeps while it runs; a copy has found no action yet.
struct InputDetectorRunTime {
protected:
    rs::InputAction* _kbmAction = nullptr;
    rs::InputAction* _gamepadAction = nullptr;
    bool _usingGamepad = false;
    bool _announcePending = false;
};

class InputDetector : public rs::Component, public rs::RuntimeState<InputDetectorRunTime> {
public:
    InputDetector() = default;

    /// The single instance; a second one destroys its own entity.
    static inline rs::Ref<InputDetector> Instance;

    /// Holds the "InputDetector" map with "KBMUsed" and "GamepadUsed".
    std::shared_ptr<rs::InputActionAsset> inputs;
    /// Keyboard or mouse used.
    rs::Event<> onControllerActive;
    /// Gamepad used.
    rs::Event<> onControllerInactive;

    /// The last scheme used was the gamepad.
    bool usingGamepad() const { return _usingGamepad; }
    void SetUsingGamepad(bool value) { _usingGamepad = value; }

    void OnKBMUsed(const rs::InputAction::CallbackContext& context);
    void OnGamepadUsed(const rs::InputAction::CallbackContext& context);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Update() override;
};

}  // namespace corvid
