#pragma once
// Base of the player's five action states: finds the player controller on its own entity or an ancestor when
// created, and reads the controller's references through shortcuts. Also holds the reload routine that the
// automatic and the manual reload share.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/core/State.h"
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
}  // namespace corvid

namespace corvid::Player {

class PlayerController;

class PlayerState : public State {
public:
    /// The controller whose state this is; none when the entity has no controller.
    PlayerController* owner() const;

    Ammo* ammo() const;
    rs::Slider* reloadBar() const;
    rs::PlayerInput* playerInput() const;
    Gun* gun() const;
    rs::SpriteRenderer* playerSprite() const;
    rs::Animator* playerAnimator() const;
    StatsHolder* stats() const;

protected:
    void Awake() override;
    /// Shows or hides the reload bar's parent entity (the bar itself when it has no parent).
    void ShowReloadBar(bool shown) const;
    /// "Fire" is held: the action's current value (0 without the action).
    float FireValue() const;
    /// Fills the bar over the gun's reload time (scaled), refills the magazine, then goes on shooting if
    /// "Fire" is held, or idles.
    rs::Coroutine ReloadCR();

private:
    rs::Ref<PlayerController> _owner;
};

}  // namespace corvid::Player
