#pragma once
// Every enemy that dies bursts into a ring of the gun's bullets, half-size and with a tenth of the push, one
// frame after its death, from where it lay.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationArg.h"

namespace corvid {

class Gun;
class ProjectileFactory;

class ShootBulletsOnDeath : public rs::Component {
public:
    int numOfBullets = 6;
    float damageMultiplier = 0.5f;
    ProjectileFactory* PF = nullptr;
    rs::Ref<Gun> myGun;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDeath(const NotificationArg& sender, const NotificationArg& e);
    rs::Coroutine ShootCR(rs::Ref<rs::Entity> dead);
};

}  // namespace corvid
