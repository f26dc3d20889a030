#pragma once
// Every shot of the player's gun also fires a fan of the gun's bullets backwards, away from the aim point: the
// i-th of n flies at (i / n) × spread − spread / 2 degrees from the back direction (so the fan leans to one side).
#include "engine/core/Ref.h"
#include "game/core/EventTrigger.h"

namespace corvid {
class Gun;
class ProjectileFactory;
class IAimCursor;
}  // namespace corvid

namespace corvid::PowerupSystem {

class ShootBulletsBehind : public Core::EventTrigger<> {
public:
    int numOfBullets = 1;
    /// Degrees.
    float spread = 30;
    /// Factor on the gun's damage.
    float damageMultiplier = 1;
    ProjectileFactory* PF = nullptr;
    rs::Ref<Gun> myGun;
    IAimCursor* SC = nullptr;

    /// The angle of bullet `i` of `n` from the back direction, degrees.
    static float FanAngle(int i, int n, float spread);

protected:
    void Prepare() override;
    /// The gun's shot.
    rs::Event<>* TriggerEvent() override;
    void Trigger() override;
};

}  // namespace corvid::PowerupSystem
