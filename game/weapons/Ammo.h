#pragma once
// The ammunition in the player's magazine. Shots use it up (the gun's OnShoot is bound to UseAmmo with the
// argument 1), the reload states refill it, powerups give some back. While infiniteAmmo reads true nothing is
// used up.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/shared/BoolToggle.h"
#include "game/shared/StatMod.h"

namespace corvid {

class Gun;

/// What a magazine keeps during a battle; a copy holds no rounds yet and has no stat bound.
struct AmmoRunTime {
    /// While its value is true, UseAmmo does nothing. Flipped by a rune for a while.
    Player::BoolToggle infiniteAmmo{false};

protected:
    int _amount = 0;
    Player::StatMod* _maxAmmoStat = nullptr;
};

class Ammo : public rs::Component, public rs::RuntimeState<AmmoRunTime> {
public:
    Ammo() = default;

    /// The gun whose magazine this is.
    rs::Ref<Gun> gun;
    /// Raised by every Reload, after OnAmmoChanged.
    rs::Event<> OnReload;
    /// Raised with the new amount after every change.
    rs::Event<int> OnAmmoChanged;
    /// Raised with the gun's maximum whenever the MaxAmmo stat changes (the amount is not adjusted).
    rs::Event<int> OnMaxAmmoChanged;

    int amount() const { return _amount; }
    bool outOfAmmo() const { return _amount == 0; }
    bool fullOnAmmo();

    /// Refills to the gun's maxAmmo.
    void Reload();
    /// Uses `a` units (clamped to [0, maxAmmo]); nothing while ammunition is infinite.
    void UseAmmo(int a = 1);
    /// Gives back `value` units (clamped to [0, maxAmmo]), infinite or not.
    void GainAmmo(int value = 1);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int MaxAmmo();
    void OnMaxAmmoStatChanged(const Player::StatMod& stat);
};

}  // namespace corvid
