#pragma once
// Pain quickens the hands: each time the player is hurt, FireRate and ReloadRate rise for `duration` seconds of
// scaled time; a new hurt during the boost replaces it with a fresh one (the boosts never add up).
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

class Health;

namespace corvid::Player {
class StatsHolder;
}

namespace corvid::PowerupSystem {

class FireRateOnHurt : public rs::Component {
public:
    float duration = 3;
    float fireRateBoost = 0.5f;
    float reloadRateBoost = 0.5f;
    Player::StatsHolder* stats = nullptr;
    rs::Ref<Health> health;
    /// The running boost, or empty.
    rs::CoroutineHandle statBoostCoroutine;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnHurt(int amount);
    void AddBoost(float sign);
    rs::Coroutine BoostCR();
    bool _boosted = false;
};

}  // namespace corvid::PowerupSystem
