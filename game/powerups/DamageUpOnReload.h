#pragma once
// A completed reload raises bullet damage by `damageBonus` for `duration` seconds of scaled time; a reload while
// the boost holds only restarts its time, so the bonus is never counted twice.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace corvid {
class Ammo;
namespace Player {
class StatsHolder;
}
}  // namespace corvid

namespace corvid::PowerupSystems {

class DamageUpOnReload : public rs::Component {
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
    void Start() override;
    void OnDestroy() override;

private:
    void Update() override;
    void OnReload();
};

}  // namespace corvid::PowerupSystems
