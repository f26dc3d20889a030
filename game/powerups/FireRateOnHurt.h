#pragma once
// Pain quickens the hands: each time the player is hurt, FireRate and ReloadRate rise for `duration` seconds of
// scaled time; a new hurt during the boost replaces it with a fresh one (the boosts never add up).
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/core/EventTrigger.h"

class Health;

namespace corvid::Player {
class StatsHolder;
}

namespace corvid::PowerupSystem {

class FireRateOnHurt : public Core::EventTrigger<int> {
public:
    float duration = 3;
    float fireRateBoost = 0.5f;
    float reloadRateBoost = 0.5f;
    Player::StatsHolder* stats = nullptr;
    rs::Ref<Health> health;
    /// The running boost, or empty.
    rs::CoroutineHandle statBoostCoroutine;

protected:
    void Prepare() override;
    /// The player's health taking a hit.
    rs::Event<int>* TriggerEvent() override;
    void Trigger(int amount) override;
    void OnDisable() override;

private:
    void AddBoost(float sign);
    rs::Coroutine BoostCR();
    bool _boosted = false;
};

}  // namespace corvid::PowerupSystem
