#pragma once
// A mouse pointer steered by the gamepad on the menus: while it is enabled a virtual mouse exists, the left
// stick moves it (cursorSpeed pixels a second at full tilt, never past the screen's edges) and the south button
// is its left button, so the menus take ordinary pointer presses and clicks from it. With the gamepad in hand
// its cursor graphic shows and the system pointer hides; with the keyboard and mouse it is the other way round,
// and each switch hands the position over (the real pointer jumps to where the virtual one was, and back; a
// mouse that has not moved since is not handed back, so an unused mouse never pulls the pointer to a corner).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/input/InputControl.h"

namespace rs {
class Entity;
class PlayerInput;
}  // namespace rs

namespace corvid {

/// What the gamepad cursor keeps while it runs; a copy has seen no scheme or device yet.
struct GamepadCursorRunTime {
    /// The scheme last handled.
    std::string previousControlScheme;

protected:
    bool _previousMouseState = false;
    /// The real mouse's position when it was last handed over (or when the cursor was enabled).
    rs::Vec2 _mouseHandedAt{};
    std::optional<rs::InputControl> _stick;
    std::optional<rs::InputControl> _south;
};

class GamepadCursor : public rs::Component, public rs::RuntimeState<GamepadCursorRunTime> {
public:
    GamepadCursor() = default;

    /// Read for its current control scheme.
    rs::Ref<rs::PlayerInput> playerInput;
    /// The cursor graphic (an interface element; its canvas converts screen points).
    rs::Ref<rs::Entity> cursorTransform;
    /// Pixels a second at full stick.
    float cursorSpeed = 1000;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Update() override;
    /// After every input update: the stick moves the virtual mouse and the south button presses it.
    void UpdateMotion();
    void ShowFor(const std::string& scheme);
    /// Puts the graphic at an input-space point (pixels from the bottom-left).
    void PlaceGraphic(rs::Vec2 position);
};

}  // namespace corvid
