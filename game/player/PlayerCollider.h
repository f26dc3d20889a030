#pragma once
// The player's side of contact damage, on the child entity that carries the player's collider. Every damaging
// contact (an "Enemy" or anything "HarmfulToPlayer") costs exactly 1 hit point before modifiers; a hit that
// lands knocks the player back along the contact normal for 0.2 s and makes it invincible for 1 s, blinking.
// On death the player is frozen and squashed flat, and later contacts are ignored.
//
// The hop of a knock-back and the death squash move and scale this entity, so in the battle it is the player's
// body: the entity with the character's sprite and its collider (the collider's shape keeps the pose it was built
// in, so neither the hop nor the squash moves it).
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

class Health;

namespace corvid::Player {

class IPlayerHub;

/// What the player's collider keeps during a battle; a copy has played no death.
struct PlayerColliderRunTime {
protected:
    bool _deathAnimPlayed = false;
    bool _warnedNoPlayer = false;
};

class PlayerCollider : public rs::Component, public rs::RuntimeState<PlayerColliderRunTime> {
public:
    PlayerCollider() = default;

    /// The player entity (it carries the player controller): moved by knock-back, frozen on death.
    rs::Ref<rs::Entity> playerController;
    /// The player's health.
    rs::Ref<Health> health;
    /// Shown when the player dies.
    rs::Ref<rs::Entity> deathImpactSprite;
    /// Raised once per blink of the player's sprite (bind the sprite flasher here).
    rs::Event<> flasher;
    /// Asks for screen flashes with their number: one on a hit, two on death (bind ScreenFlash.Flash here).
    rs::Event<int> damageScreenFlash;

    /// Speed of the knock-back push, world units per second, and how far a blinking player is pushed out of a
    /// hazard per contact, world units.
    static constexpr float kKnockbackSpeed = 7.0f;
    static constexpr float kInvinciblePushOut = 0.4f;

    /// Whether the death animation has started (every later contact is ignored).
    bool deathAnimPlayed() const { return _deathAnimPlayed; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCollisionEnter2D(const rs::Collision2D& collision) override;
    void OnDeath();
    rs::Coroutine KnockbackCR(rs::Vec2 direction, float duration);
    rs::Coroutine InvicibilityCR(float duration);
    IPlayerHub* Hub() const;
    void MovePlayer(rs::Vec2 delta);
};

}  // namespace corvid::Player
