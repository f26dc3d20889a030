#pragma once
// The one aiming point of the battle, in screen pixels: the gun fires toward it, the camera rig leans toward it,
// the player faces it. The aim joystick sets the aim direction (Dir) and the weapon pivot (PointAtMouse) puts
// the point in front of the gun; with a gamepad the right stick moves it inside a circle around the screen
// centre and it drifts back when the stick rests; on the desktop the mouse places it while the aim joystick
// rests. It also shows and hides the crosshair.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/input/InputAction.h"
#include "game/weapons/IAimCursor.h"

namespace rs {
class Canvas;
class Entity;
class InputActionAsset;
class PlayerInput;
}  // namespace rs

namespace corvid {

/// What the aiming cursor keeps while it runs; a copy has seen no scheme and aims nowhere yet.
struct ShootingCursorRunTime {
    /// The scheme last handled.
    std::string previousControlScheme;
    /// Aim direction from the aim joystick; (0, 0): no touch aim.
    rs::Vec2 Dir{};
    /// The aiming point, screen pixels (origin top-left, y down).
    rs::Vec2 cursorPosition{};

protected:
    rs::InputAction* _pointAction = nullptr;
    rs::InputAction* _aimAction = nullptr;
    rs::Vec2 _lastGamepadVector{};
    bool _usingGamepad = false;
    bool _disableGamepadCursor = false;
    bool _mouseAiming = false;
};

class ShootingCursor : public rs::Component, public IAimCursor, public rs::RuntimeState<ShootingCursorRunTime> {
public:
    ShootingCursor() = default;

    /// The battle's cursor, set on creation.
    static inline rs::Ref<ShootingCursor> Instance;

    static inline const std::string gamepadScheme = "Gamepad";
    static inline const std::string mouseScheme = "Keyboard&Mouse";

    /// Read for its current control scheme.
    rs::Ref<rs::PlayerInput> playerInput;
    /// Holds the "PlayerMap" actions "Point" and "Aim"; the player input's actions when unset.
    std::shared_ptr<rs::InputActionAsset> inputs;
    /// The crosshair on the interface canvas.
    rs::Ref<rs::Entity> cursorTransform;
    /// Canvas of the crosshair.
    rs::Ref<rs::Canvas> canvas;
    /// Largest distance of the gamepad cursor from the screen centre, pixels.
    float fixedDistance = 100;
    /// Gamepad cursor speed, pixels per second.
    float cursorSpeed = 1000;
    /// The touch-controls canvas, hidden when the run ends; optional.
    rs::Ref<rs::Canvas> MobCtrUI;
    /// On the desktop (keyboard and mouse) the mouse places the aiming point while the aim joystick rests.
    bool mouseAim = true;

    /// Shows the crosshair, hides the system pointer and lets the gamepad move the crosshair (combat starts).
    void EnableGamepadCusor();
    /// Hides the crosshair while the gamepad is in use, stops the gamepad cursor and shows the system pointer
    /// for the menus (combat ends).
    void DisableGamepadCursor();
    /// Hides the touch controls and the crosshair (the player died).
    void OnGameEnd();
    /// Sets the aim direction (bindable from scenes).
    void OnPoint(rs::Vec2 v);

    /// The mouse placed the aiming point last (and the aim joystick rests).
    bool mouseAiming() const { return _mouseAiming; }
    bool usingGamepad() const { return _usingGamepad; }
    bool gamepadCursorDisabled() const { return _disableGamepadCursor; }

    rs::Vec2 AimScreenPosition() const override { return cursorPosition; }

    void OnAimPerformed(const rs::InputAction::CallbackContext& context);
    void OnAimCanceled(const rs::InputAction::CallbackContext& context);
    void OnPointPerformed(const rs::InputAction::CallbackContext& context);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Update() override;
    rs::Vec2 ScreenSize() const;
    void PlaceGraphic();
};

}  // namespace corvid
