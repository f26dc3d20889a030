/*
 * Turns input into the player's walking, shooting and sprite. OnMove and OnMoveAction each store
 * their own vector, and UpdateMoveVec picks one of them for moveVec, which Update reads to move
 * the transform and to choose the animation and the facing. Fire requests pass to the idle and
 * shooting states; the states in turn set moveSpeedMultiplier and faceMouse here. Awake has to
 * find the move action before OnEnable can attach to it.
 */
#include "game/player/PlayerController.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/PlayerInput.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundEffectSO.h"
#include "game/core/PauseController.h"
#include "game/input/ShootingCursor.h"
#include "game/player/CharacterData.h"
#include "game/player/IdleState.h"
#include "game/player/ShootingState.h"
#include "game/shared/Health.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"

namespace corvid::Player {
namespace {
const rs::Reflect<PlayerController> kPlayerController =
    rs::Reflect<PlayerController>("PlayerController")
        .Field("playerInput", &PlayerController::playerInput)
        .Field("playerSprite", &PlayerController::playerSprite)
        .Field("playerAnimator", &PlayerController::playerAnimator)
        .Field("playerHealth", &PlayerController::playerHealth)
        .Field("gun", &PlayerController::gun)
        .Field("ammo", &PlayerController::ammo)
        .Field("reloadBar", &PlayerController::reloadBar)
        .Field("loadedCharacter", &PlayerController::loadedCharacter)
        .Field("reloadStartSFX", &PlayerController::reloadStartSFX)
        .Field("reloadEndSFX", &PlayerController::reloadEndSFX)
        .Field("movementSpeed", &PlayerController::movementSpeed)
        .Field("footstepSFX", &PlayerController::footstepSFX)
        .Field("footstepSFXCooldown", &PlayerController::footstepSFXCooldown)
        .Method("OnFire", &PlayerController::OnFire)
        .Method("OnFireStop", &PlayerController::OnFireStop);
}  // namespace

void PlayerController::Awake() {
    Instance = this;
    stats = StatsHolder{};
    ChangeState<IdleState>();
    // OnEnable and OnDisable do nothing with the action while this is null, so a player without a
    // PlayerInput is steered by OnMove alone.
    _moveAction = playerInput ? playerInput->FindAction("Move") : nullptr;
}

void PlayerController::Start() {
    SC = ShootingCursor::Instance.get();
    _idleState = GetState<IdleState>();
    _shootingState = GetState<ShootingState>();
}

void PlayerController::OnEnable() {
    if (!_moveAction) return;
    _moveAction->performed.AddListener(this, &PlayerController::OnMoveAction);
    // The canceled phase is needed too: it is what sets _actionMove back to zero on release.
    _moveAction->canceled.AddListener(this, &PlayerController::OnMoveAction);
}

void PlayerController::OnDisable() {
    if (_moveAction) {
        _moveAction->performed.RemoveListener(this, &PlayerController::OnMoveAction);
        _moveAction->canceled.RemoveListener(this, &PlayerController::OnMoveAction);
    }
    if (State* s = CurrentState()) s->Exit();
}

void PlayerController::OnDestroy() {
    // A newer player may have taken Instance in its own Awake, and the old one must not clear it.
    if (Instance == this) Instance = nullptr;
}

rs::InputAction* PlayerController::FireAction() const {
    return playerInput ? playerInput->FindAction("Fire") : nullptr;
}

rs::InputAction* PlayerController::ReloadAction() const {
    return playerInput ? playerInput->FindAction("Reload") : nullptr;
}

// Works before Start as well: an empty reference is looked up on demand, and a failed lookup is
// tried again on the next call.
IdleState* PlayerController::idleState() {
    if (!_idleState) _idleState = GetState<IdleState>();
    return _idleState.get();
}

ShootingState* PlayerController::shootingState() {
    if (!_shootingState) _shootingState = GetState<ShootingState>();
    return _shootingState.get();
}

void PlayerController::OnMove(rs::Vec2 v) {
    _touchMove = v;
    UpdateMoveVec();
}

void PlayerController::OnMoveAction(const rs::InputAction::CallbackContext& context) {
    _actionMove = context.phase == rs::InputActionPhase::Canceled ? rs::Vec2{} : context.ReadVector();
    UpdateMoveVec();
}

void PlayerController::UpdateMoveVec() {
    // The joystick reports every fixed step, at rest too; while it rests the keys or the stick steer.
    const rs::Vec2 v = _touchMove.SqrLength() > 0 ? _touchMove : _actionMove;
    // Normalizing makes a diagonal no faster than a straight line: (1, 1) becomes about (0.71,
    // 0.71). It also drops the tilt of a stick, so one pushed halfway moves the player at full
    // speed.
    moveVec = rs::Vec3(v.Normalized());
}

void PlayerController::OnDir(rs::Vec2 v) {
    // Before Start has stored a cursor, the shared instance is used instead.
    if (ShootingCursor* cursor = SC ? SC.get() : ShootingCursor::Instance.get()) cursor->Dir = v;
}

void PlayerController::OnFire() {
    // A dead player's fingers on the aim stick, or a held trigger, start nothing before the end screen.
    if (const Health* h = playerHealth.get(); h && h->isDead()) return;
    if (IdleState* idle = idleState()) idle->OnPlayerFire();
    if (ShootingState* shooting = shootingState()) shooting->OnPlayerReFire();
}

// Unlike OnFire this does not ask whether the player is dead, so a release still reaches the
// shooting state.
void PlayerController::OnFireStop() {
    if (ShootingState* shooting = shootingState()) shooting->OnPlayerCancelFire();
}

void PlayerController::Update() {
    if (Core::PauseController::isPaused) return;
    if (const Health* h = playerHealth.get(); h && h->isDead()) return;
    MovePlayer();
    // The two switches are separate: disableAnimation leaves the walking alone, while disableMove
    // stops the walking and makes UpdateSprite show Idle.
    if (!disableAnimation.value()) UpdateSprite();
}

void PlayerController::MovePlayer() {
    if (disableMove.value()) return;
    // The stat changes the base speed first, then the state's multiplier applies. With a modified
    // speed of 8, a multiplier of 0.5 and a frame of 0.02 s, the step is 0.08 units.
    const float speed = stats[StatType::MoveSpeed].Modify(movementSpeed);
    transform().SetPosition(transform().position() + moveVec * (moveSpeedMultiplier * speed * rs::Time::deltaTime()));
}

void PlayerController::UpdateSprite() {
    rs::Animator* animator = playerAnimator.get();
    const bool still = moveVec.Length() == 0 || disableMove.value();
    if (still) {
        if (animator) {
            // The other triggers are cleared before one is set, so a request left from an earlier
            // frame does not compete with this one.
            animator->ResetTrigger("Run");
            animator->ResetTrigger("Walk");
            animator->SetTrigger("Idle");
        }
    } else {
        if (animator) animator->ResetTrigger("Idle");
        if (moveSpeedMultiplier >= 1) {
            if (animator) {
                animator->ResetTrigger("Walk");
                animator->SetTrigger("Run");
            }
            timerFootStepSFX += rs::Time::deltaTime();
            if (timerFootStepSFX > footstepSFXCooldown) {
                // Subtracting instead of zeroing keeps the overshoot and so the average pace: with
                // a cooldown of 0.3, a timer at 0.31 plays the sound and goes on from 0.01. The
                // timer stands still while the player rests or walks slowly.
                timerFootStepSFX -= footstepSFXCooldown;
                if (footstepSFX) footstepSFX->Play();
            }
        } else if (animator) {
            animator->ResetTrigger("Run");
            animator->SetTrigger("Walk");
        }
    }

    rs::SpriteRenderer* sprite = playerSprite.get();
    if (!sprite) {
        rs::Log::Error("No sprite renderer on player");
        return;
    }
    float x = moveVec.x;
    if (faceMouse) {
        const ShootingCursor* cursor = SC.get();
        const rs::Camera* camera = rs::Camera::main();
        // The cursor's screen position is taken into the world first, so the difference is
        // negative when it lies left of the player. Without a cursor or a camera the result is 0.
        x = cursor && camera ? camera->ScreenToWorld(cursor->cursorPosition).x - transform().position().x : 0;
    }
    // Zero keeps the last facing, so a player who stops or moves straight up does not turn.
    if (x != 0) sprite->flipX = x < 0;
}

}  // namespace corvid::Player
