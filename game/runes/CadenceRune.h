#pragma once
// A rune of rhythm: every shotsPerBuff-th shot is a power shot that pierces 99 more enemies and is larger and
// stronger by bonusStatsPerLevel × level. The boost goes on after the shot before it and off after the power
// shot itself, since the gun raises its shot event after each shot.
#include "game/progression/Rune.h"

namespace corvid {
class Gun;
}

namespace corvid::RuneSystem {

class CadenceRune : public Rune {
public:
    /// ProjectileSize and BulletDamage bonus of a power shot, per level (0.2 = +20 %).
    float bonusStatsPerLevel = 0;
    /// Every this-many shots one is a power shot (at least 2).
    int shotsPerBuff = 4;

    int _counter = 0;

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void OnShoot();
    void SetBoost(bool on);
    rs::Ref<Gun> _gun;
    bool _boosted = false;
};

}  // namespace corvid::RuneSystem
