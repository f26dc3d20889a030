/*
 * Holds the battle's aiming point, cursorPosition, and decides which device drives it. Awake
 * publishes the single instance, and OnEnable subscribes to the Point and Aim actions. Their
 * callbacks move the point to the mouse or store the stick's vector, which Update applies each
 * frame while the gamepad is in use. PointAtMouse reads the point and the aiming state to turn the
 * gun, and writes the point itself while Dir is set.
 */
#include "game/input/ShootingCursor.h"

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/input/InputActionsField.h"
#include "game/input/ScreenPlacement.h"

namespace corvid {
namespace {
// Fields and methods are registered under these strings, so data that refers to one must use the
// exact spelling, as in "EnableGamepadCusor".
const rs::Reflect<ShootingCursor> kShootingCursor =
    rs::Reflect<ShootingCursor>("ShootingCursor")
        .Field("playerInput", &ShootingCursor::playerInput)
        .Field("inputs", &ShootingCursor::inputs)
        .Field("cursorTransform", &ShootingCursor::cursorTransform)
        .Field("canvas", &ShootingCursor::canvas)
        .Field("fixedDistance", &ShootingCursor::fixedDistance)
        .Field("cursorSpeed", &ShootingCursor::cursorSpeed)
        .Field("MobCtrUI", &ShootingCursor::MobCtrUI)
        .Field("mouseAim", &ShootingCursor::mouseAim)
        .Method("EnableGamepadCusor", &ShootingCursor::EnableGamepadCusor)
        .Method("DisableGamepadCursor", &ShootingCursor::DisableGamepadCursor)
        .Method("OnGameEnd", &ShootingCursor::OnGameEnd);
}  // namespace

void ShootingCursor::Awake() {
    // The first cursor stays and a later one removes its own entity, returning before it can
    // replace either Instance.
    if (ShootingCursor* existing = Instance.get(); existing && existing != this) {
        rs::Runtime::Current().Destroy(&entity());
        return;
    }
    Instance = this;
    IAimCursor::Instance = this;
}

// Both tests matter for a duplicate, whose end must not clear the pointers to the cursor that
// stayed.
void ShootingCursor::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (IAimCursor::Instance == this) IAimCursor::Instance = nullptr;
}

void ShootingCursor::OnEnable() {
    if (rs::InputSystem* input = rs::InputSystem::Current()) input->SetSystemPointerVisible(false);
    const rs::InputActionAsset* asset = inputs.get();
    // The cursor's own asset comes first, and the player's is used only when that is not set. With
    // neither, both actions are null and no listener is added.
    if (!asset && playerInput) asset = playerInput->actions.get();
    _pointAction = asset ? asset->FindAction("PlayerMap/Point") : nullptr;
    _aimAction = asset ? asset->FindAction("PlayerMap/Aim") : nullptr;
    if (_aimAction) {
        _aimAction->performed.AddListener(this, &ShootingCursor::OnAimPerformed);
        _aimAction->canceled.AddListener(this, &ShootingCursor::OnAimCanceled);
    }
    if (_pointAction) _pointAction->performed.AddListener(this, &ShootingCursor::OnPointPerformed);
}

// Listeners come off the actions remembered by OnEnable, not off a new lookup, so the right ones
// are released even if inputs has changed since.
void ShootingCursor::OnDisable() {
    if (_aimAction) {
        _aimAction->performed.RemoveListener(this, &ShootingCursor::OnAimPerformed);
        _aimAction->canceled.RemoveListener(this, &ShootingCursor::OnAimCanceled);
    }
    if (_pointAction) _pointAction->performed.RemoveListener(this, &ShootingCursor::OnPointPerformed);
    _aimAction = _pointAction = nullptr;
}

// Only stores the vector: the point moves in Update, so a stick held still goes on moving it
// without further events.
void ShootingCursor::OnAimPerformed(const rs::InputAction::CallbackContext& context) {
    _lastGamepadVector = context.ReadVector();
}

// The zero vector sends Update into its slow drift back to the centre.
void ShootingCursor::OnAimCanceled(const rs::InputAction::CallbackContext&) { _lastGamepadVector = {}; }

void ShootingCursor::OnPointPerformed(const rs::InputAction::CallbackContext& context) {
    // Cleared first, so each early return below leaves mouse aiming off until a later mouse move
    // passes all the tests.
    _mouseAiming = false;
    // The gamepad and a deflected aim joystick both take precedence over the mouse.
    if (!mouseAim || _usingGamepad || Dir.SqrLength() > 0) return;
    // A mouse button held on the interface (dragging a joystick, pressing a button) is not aiming.
    if (const rs::EventSystem* events = rs::EventSystem::current()) {
        const rs::PointerEventData* mouse = events->pointer(rs::kMousePointerId);
        if (mouse && mouse->pointerPress) return;
    }
    // The mouse reports y up from the bottom edge; the aiming point is measured from the top.
    const rs::Vec2 p = context.ReadVector();
    cursorPosition = {p.x, ScreenSize().y - p.y};
    _mouseAiming = true;
    if (rs::Entity* graphic = cursorTransform.get()) {
        if (!graphic->activeSelf()) graphic->SetActive(true);
    }
    PlaceGraphic();
}

void ShootingCursor::EnableGamepadCusor() {
    if (rs::Entity* graphic = cursorTransform.get()) graphic->SetActive(true);
    _disableGamepadCursor = false;
    // In combat the crosshair is the pointer.
    if (rs::InputSystem* input = rs::InputSystem::Current()) input->SetSystemPointerVisible(false);
}

void ShootingCursor::DisableGamepadCursor() {
    // Only the gamepad's crosshair is hidden here. The flag below is set for either device, and
    // while it is set Update does not move the point by the stick.
    if (_usingGamepad) {
        if (rs::Entity* graphic = cursorTransform.get()) graphic->SetActive(false);
    }
    _disableGamepadCursor = true;
    // The menus over the battle are worked with the system pointer: the crosshair lies under them.
    if (rs::InputSystem* input = rs::InputSystem::Current()) input->SetSystemPointerVisible(true);
}

void ShootingCursor::OnGameEnd() {
    if (rs::Canvas* touch = MobCtrUI.get()) touch->SetEnabled(false);
    if (rs::Entity* graphic = cursorTransform.get()) {
        // Disables the image and not the entity, so a later SetActive(true), as in PointAtMouse,
        // does not bring the crosshair back.
        if (rs::Image* image = graphic->GetComponent<rs::Image>()) image->SetEnabled(false);
    }
}

// Any vector other than (0, 0) takes the aim away from the mouse, and (0, 0) gives it back.
void ShootingCursor::OnPoint(rs::Vec2 v) { Dir = v; }

// The main camera's pixel size comes first, then the input system's; the fixed size serves only
// when neither exists.
rs::Vec2 ShootingCursor::ScreenSize() const {
    if (const rs::Camera* camera = rs::Camera::main()) {
        return {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
    }
    if (const rs::InputSystem* input = rs::InputSystem::Current()) return input->screenSize();
    return {1280, 720};
}

void ShootingCursor::PlaceGraphic() {
    if (rs::Entity* graphic = cursorTransform.get()) ScreenPlacement::MoveTo(*graphic, cursorPosition);
}

void ShootingCursor::Update() {
    // Without playerInput the scheme is compared with itself, so no change is ever seen and
    // _usingGamepad keeps its value.
    const std::string& scheme = playerInput ? playerInput->currentControlScheme() : previousControlScheme;
    if (scheme != previousControlScheme) {
        if (scheme == mouseScheme) {
            _usingGamepad = false;
            // DisableGamepadCursor may have hidden the crosshair while the gamepad was in use, so
            // the switch to the mouse shows it again.
            if (_disableGamepadCursor) {
                if (rs::Entity* graphic = cursorTransform.get()) graphic->SetActive(true);
            }
        } else if (scheme == gamepadScheme) {
            _usingGamepad = true;
            _mouseAiming = false;
        }
        previousControlScheme = scheme;
    }
    // With the mouse or the touch joystick the point is set elsewhere, and the drift below must
    // not pull it away.
    if (!_usingGamepad || _disableGamepadCursor) return;

    const rs::Vec2 size = ScreenSize();
    const rs::Vec2 centre{static_cast<float>(static_cast<int>(size.x) / 2),
                          static_cast<float>(static_cast<int>(size.y) / 2)};
    const float dt = rs::Time::deltaTime();
    rs::Vec2 p = cursorPosition;
    const rs::Vec2 toCentre = (centre - p).Normalized();
    // The squared length is tested, so a stick deflected by less than 0.00001 counts as at rest.
    // The point then drifts to the centre at a twentieth of cursorSpeed, 50 pixels a second for
    // 1000.
    if (_lastGamepadVector.SqrLength() < 1e-10f) {
        p = p + toCentre * (cursorSpeed / 20 * dt);
    } else {
        // The stick's y points up; the screen's y points down.
        const rs::Vec2 stick = rs::Vec2{_lastGamepadVector.x, -_lastGamepadVector.y}.Normalized();
        // The stick is normalized, so any deflection moves at full speed. The pull to the centre
        // adds an eighth: at cursorSpeed 1000, pushing straight outward nets 875 pixels a second
        // and straight inward 1125.
        p = p + stick * (cursorSpeed * dt) + toCentre * (cursorSpeed * 0.125f * dt);
        // Limits the point to a circle after both moves are added: with fixedDistance 200, a point
        // 500 pixels right of the centre lands 200 right of it. The limit applies only while the
        // stick is deflected, so a point left far out by the mouse drifts in slowly until then.
        p = centre + rs::Vec2::ClampMagnitude(p - centre, fixedDistance);
    }
    cursorPosition = p;
    PlaceGraphic();
}

}  // namespace corvid
