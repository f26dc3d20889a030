/*
 * Runs a virtual mouse from the gamepad's left stick and south button while the component is
 * enabled. OnEnable creates that mouse at the screen centre and subscribes UpdateMotion to the
 * input system's afterUpdate; OnDisable undoes both. Update watches for a change of control scheme
 * and hands the pointer position between the real and the virtual mouse, while UpdateMotion moves
 * and presses the virtual one. The input system's state holds the position, and PlaceGraphic
 * mirrors it on the cursor graphic.
 */
#include "game/input/GamepadCursor.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "game/input/ScreenPlacement.h"
#include "game/input/ShootingCursor.h"

namespace corvid {
namespace {
const rs::Reflect<GamepadCursor> kGamepadCursor = rs::Reflect<GamepadCursor>("GamepadCursor")
                                                      .Field("playerInput", &GamepadCursor::playerInput)
                                                      .Field("cursorTransform", &GamepadCursor::cursorTransform)
                                                      .Field("cursorSpeed", &GamepadCursor::cursorSpeed);
}  // namespace

// Whatever is not gamepadScheme counts as mouse here, so the graphic and the system pointer are
// set to opposite states for any scheme.
void GamepadCursor::ShowFor(const std::string& scheme) {
    rs::InputSystem* input = rs::InputSystem::Current();
    rs::Entity* graphic = cursorTransform.get();
    const bool gamepad = scheme == ShootingCursor::gamepadScheme;
    if (graphic) graphic->SetActive(gamepad);
    if (input) input->SetSystemPointerVisible(!gamepad);
}

void GamepadCursor::OnEnable() {
    rs::InputSystem* input = rs::InputSystem::Current();
    if (!input) return;
    _stick = rs::InputControl::Parse("gamepad/leftStick");
    _south = rs::InputControl::Parse("gamepad/south");
    const std::string scheme = playerInput ? playerInput->currentControlScheme() : std::string();
    ShowFor(scheme);
    // Recorded now so that the first Update does not take the starting scheme for a change and
    // hand positions over.
    previousControlScheme = scheme;
    input->AddVirtualMouse();
    const rs::Vec2 size = input->screenSize();
    // Halved as integers, so the start lies on a whole pixel: a width of 1365 gives 682, not
    // 682.5.
    const rs::Vec2 centre{static_cast<float>(static_cast<int>(size.x) / 2),
                          static_cast<float>(static_cast<int>(size.y) / 2)};
    input->SetVirtualMousePosition(centre);
    PlaceGraphic(centre);
    // Starts as released, so a south button already held counts as a new press at the first
    // UpdateMotion that runs.
    _previousMouseState = false;
    _mouseHandedAt = input->state().mousePosition;
    input->afterUpdate.AddListener(this, &GamepadCursor::UpdateMotion);
}

// The system pointer comes back whatever the scheme, since nothing here would show it again once
// Update has stopped.
void GamepadCursor::OnDisable() {
    rs::InputSystem* input = rs::InputSystem::Current();
    if (!input) return;
    input->SetSystemPointerVisible(true);
    input->RemoveVirtualMouse();
    input->afterUpdate.RemoveListener(this, &GamepadCursor::UpdateMotion);
}

void GamepadCursor::Update() {
    rs::InputSystem* input = rs::InputSystem::Current();
    if (!input || !playerInput) return;
    const std::string& scheme = playerInput->currentControlScheme();
    if (scheme == previousControlScheme) return;
    if (scheme == ShootingCursor::mouseScheme) {
        ShowFor(scheme);
        input->WarpMouse(input->state().virtualMousePosition);
    } else if (scheme == ShootingCursor::gamepadScheme) {
        ShowFor(scheme);
        // From where the player left the mouse; a mouse that never moved (none in the window) hands over nothing.
        if (input->state().mousePosition != _mouseHandedAt)
            input->SetVirtualMousePosition(input->state().mousePosition);
        PlaceGraphic(input->state().virtualMousePosition);
    }
    // Taken at each change of scheme, even to one that neither branch handles, so the next switch
    // to the gamepad compares with where the mouse was at this one.
    _mouseHandedAt = input->state().mousePosition;
    previousControlScheme = scheme;
}

void GamepadCursor::UpdateMotion() {
    rs::InputSystem* input = rs::InputSystem::Current();
    if (!input || !input->hasVirtualMouse() || !input->state().gamepadConnected || !_stick || !_south) return;
    const rs::InputState& state = input->state();
    // Menus move while the game is paused: real time.
    const rs::Vec2 d = state.Read(*_stick) * (cursorSpeed * rs::Time::unscaledDeltaTime());
    const rs::Vec2 size = input->screenSize();
    const rs::Vec2 p = state.virtualMousePosition + d;
    // Both edges count as inside: on a 1280 wide screen a step from 1270 by 16 stops at 1280.
    const rs::Vec2 clamped{std::clamp(p.x, 0.0f, size.x), std::clamp(p.y, 0.0f, size.y)};
    input->SetVirtualMousePosition(clamped);
    const bool south = state.Read(*_south).x > 0.5f;
    // The virtual button is set on a change only, so holding south gives one press and letting go
    // one release.
    if (south != _previousMouseState) {
        input->SetVirtualMouseButton(south);
        _previousMouseState = south;
    }
    PlaceGraphic(clamped);
}

// Takes the input layer's point and flips y only for the graphic: on a 720 high screen y 700
// becomes 20. The virtual mouse keeps the unflipped value.
void GamepadCursor::PlaceGraphic(rs::Vec2 position) {
    rs::InputSystem* input = rs::InputSystem::Current();
    rs::Entity* graphic = cursorTransform.get();
    if (!graphic || !input) return;
    // The input layer measures from the bottom-left, the interface from the top-left.
    ScreenPlacement::MoveTo(*graphic, {position.x, input->screenSize().y - position.y});
}

}  // namespace corvid
