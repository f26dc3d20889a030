/*
 * Keeps one detector alive across scenes and turns two input actions into the controller events.
 * Awake settles which instance stays, Start subscribes to the actions, and each callback raises
 * its event and records the scheme. Update delivers the announcement that Awake leaves pending
 * after a handover.
 */
#include "game/input/InputDetector.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "engine/input/InputActionAsset.h"
#include "game/input/InputActionsField.h"

namespace corvid {
namespace {
const rs::Reflect<InputDetector> kInputDetector =
    rs::Reflect<InputDetector>("InputDetector")
        .Field("inputs", &InputDetector::inputs)
        .Field("onControllerActive", &InputDetector::onControllerActive)
        .Field("onControllerInactive", &InputDetector::onControllerInactive);
}  // namespace

void InputDetector::Awake() {
    if (InputDetector* existing = Instance.get(); existing && existing != this) {
        // The detector of an earlier scene lives on; it takes this scene's bindings (the old scene's targets
        // are gone) and tells them once, at its next update, that a gamepad is in hand.
        existing->onControllerActive = onControllerActive;
        existing->onControllerInactive = onControllerInactive;
        // False when the keyboard or mouse was used last, so a new scene is told nothing in that
        // case.
        existing->_announcePending = existing->_usingGamepad;
        rs::Runtime::Current().Destroy(&entity());
        return;
    }
    Instance = this;
    if (!entity().parent()) rs::Runtime::Current().DontDestroyOnLoad(entity());
}

// Without the asset both action pointers stay null, which the checks in OnDestroy allow for.
void InputDetector::Start() {
    if (!inputs) {
        rs::Log::Error("InputDetector on \"" + entity().Path() +
                       "\": no input actions; the control scheme is not detected.");
        return;
    }
    _kbmAction = inputs->FindAction("InputDetector/KBMUsed");
    _gamepadAction = inputs->FindAction("InputDetector/GamepadUsed");
    if (_kbmAction) _kbmAction->started.AddListener(this, &InputDetector::OnKBMUsed);
    if (_gamepadAction) _gamepadAction->started.AddListener(this, &InputDetector::OnGamepadUsed);
}

void InputDetector::Update() {
    if (!_announcePending) return;
    // Cleared before the event is raised, so each handover is announced once at most.
    _announcePending = false;
    if (_usingGamepad) onControllerInactive.Invoke();
}

// The actions hold this object as a listener, so it must leave them before it goes. The test on
// Instance keeps a duplicate's end from clearing the survivor.
void InputDetector::OnDestroy() {
    if (_kbmAction) _kbmAction->started.RemoveListener(this, &InputDetector::OnKBMUsed);
    if (_gamepadAction) _gamepadAction->started.RemoveListener(this, &InputDetector::OnGamepadUsed);
    if (Instance == this) Instance = nullptr;
}

// The event comes before the flag changes: a listener that asks usingGamepad() still gets the
// previous scheme. OnGamepadUsed keeps the same order.
void InputDetector::OnKBMUsed(const rs::InputAction::CallbackContext&) {
    onControllerActive.Invoke();
    _usingGamepad = false;
    rs::Log::Info("usingGamepad: false");
}

void InputDetector::OnGamepadUsed(const rs::InputAction::CallbackContext&) {
    onControllerInactive.Invoke();
    _usingGamepad = true;
    rs::Log::Info("usingGamepad: true");
}

}  // namespace corvid
