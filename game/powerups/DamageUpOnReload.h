#pragma once
// A completed reload raises bullet damage by `damageBonus` for `duration` seconds of scaled time; a reload while
// the boost holds only restarts its time, so the bonus is never counted twice.
#include "engine/core/Ref.h"
#include "game/core/EventTrigger.h"

namespace corvid {
class Ammo;
namespace Player {
class StatsHolder;
}
}  // namespace corvid

namespace corvid::PowerupSystems {

class DamageUpOnReload : public Core::EventTrigger<> {
public:
    /// Multiplier bonus on BulletDamage (0.5: +50 %).
    float damageBonus = 0.5f;
    /// Seconds.
    float duration = 3;
    Player::StatsHolder* stats = nullptr;
    rs::Ref<Ammo> ammo;
    /// Seconds of boost left; 0 while none holds.
    float _timer = 0;

protected:
    void Prepare() override;
    /// The magazine's completed reload.
    rs::Event<>* TriggerEvent() override;
    void Trigger() override;

private:
    void Update() override;
};

}  // namespace corvid::PowerupSystems
