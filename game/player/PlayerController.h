#pragma once
// The player: its own state machine (idle, shooting, automatic reload, manual reload, disabled) and the hub of
// its references (health, stats, gun, magazine, sprite, animator, reload bar). Every frame it walks the player
// and animates the sprite. The touch joysticks steer it through OnMove, OnDir, OnFire and OnFireStop; the
// input actions give "Reload", the value of "Fire", and on the desktop "Move" (WASD, the left stick) and
// "Fire" held from idle (the left mouse button, the right trigger).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/input/InputAction.h"
#include "game/core/StateMachine.h"
#include "game/shared/BoolToggle.h"
#include "game/shared/Health.h"
#include "game/shared/IPlayerHub.h"
#include "game/shared/StatsHolder.h"

namespace rs {
class Animator;
class PlayerInput;
class Slider;
class SpriteRenderer;
}  // namespace rs

namespace corvid {
class Ammo;
class Gun;
class ShootingCursor;
namespace Audio {
struct SoundEffectSO;
}
}  // namespace corvid

namespace corvid::Player {

class IdleState;
class ShootingState;
struct CharacterData;

/// What the player keeps during a battle; a copy starts with fresh stats, no movement and nothing found yet.
struct PlayerControllerRunTime {
    /// The player's stats, shared with the gun and the summons.
    StatsHolder stats;
    /// Seconds since the last footstep.
    float timerFootStepSFX = 0;
    /// 1, or the walking factor while shooting (set by the states).
    float moveSpeedMultiplier = 1;
    /// Direction of movement: zero or of length 1.
    rs::Vec3 moveVec{};
    /// While shooting the sprite faces the aiming cursor instead of the movement.
    bool faceMouse = false;
    /// Counted switches that block movement, actions (shooting, reloading) and animation.
    BoolToggle disableMove{false};
    BoolToggle disableAction{false};
    BoolToggle disableAnimation{false};
    /// The aiming cursor, taken before the first update.
    rs::Ref<ShootingCursor> SC;

protected:
    rs::InputAction* _moveAction = nullptr;
    rs::Ref<IdleState> _idleState;
    rs::Ref<ShootingState> _shootingState;
    rs::Vec2 _touchMove{};
    rs::Vec2 _actionMove{};
};

class PlayerController : public StateMachine, public IPlayerHub, public rs::RuntimeState<PlayerControllerRunTime> {
public:
    PlayerController() = default;

    /// The battle's player, set on creation; the touch joysticks find it here.
    static inline rs::Ref<PlayerController> Instance;

    /// Source of the "Move", "Fire" and "Reload" actions.
    rs::Ref<rs::PlayerInput> playerInput;
    /// Flipped to face left or right.
    rs::Ref<rs::SpriteRenderer> playerSprite;
    /// Triggers "Idle", "Walk", "Run"; its controller comes from the character.
    rs::Ref<rs::Animator> playerAnimator;
    rs::Ref<Health> playerHealth;
    rs::Ref<Gun> gun;
    rs::Ref<Ammo> ammo;
    /// Reload progress 0..1; its parent entity is shown only while reloading.
    rs::Ref<rs::Slider> reloadBar;
    /// The chosen character, set when the battle starts.
    CharacterData* loadedCharacter = nullptr;
    Audio::SoundEffectSO* reloadStartSFX = nullptr;
    Audio::SoundEffectSO* reloadEndSFX = nullptr;
    /// Base speed, world units per second; the MoveSpeed stat applies to it.
    float movementSpeed = 8;
    /// Played while running, every footstepSFXCooldown seconds.
    Audio::SoundEffectSO* footstepSFX = nullptr;
    float footstepSFXCooldown = 0.3f;

    /// The move joystick: the direction of `v` (its length does not matter); zero stops.
    void OnMove(rs::Vec2 v);
    /// The aim joystick: the aim direction of the shooting cursor.
    void OnDir(rs::Vec2 v);
    /// The aim joystick pressed or dragged: fire from idle, keep firing while shooting.
    void OnFire();
    /// The aim joystick released: stop firing once the shot in progress is done.
    void OnFireStop();
    /// The "Move" action: WASD, the arrow keys or the left stick; used while the move joystick is at rest.
    void OnMoveAction(const rs::InputAction::CallbackContext& context);

    /// The "Fire" and "Reload" actions, or nullptr.
    rs::InputAction* FireAction() const;
    rs::InputAction* ReloadAction() const;

    IdleState* idleState();
    ShootingState* shootingState();

    StatsHolder& PlayerStats() override { return stats; }
    Health* PlayerHealth() override { return playerHealth.get(); }
    BoolToggle& DisableMove() override { return disableMove; }
    BoolToggle& DisableAction() override { return disableAction; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Update() override;
    void MovePlayer();
    void UpdateSprite();
    void UpdateMoveVec();
};

}  // namespace corvid::Player
