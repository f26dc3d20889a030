#pragma once
// Every enemy that dies bursts into a ring of the gun's bullets, half-size and with a tenth of the push, one
// frame after its death, from where it lay.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationTrigger.h"

namespace corvid {

class Gun;
class ProjectileFactory;

class ShootBulletsOnDeath : public Core::NotificationTrigger {
public:
    int numOfBullets = 6;
    float damageMultiplier = 0.5f;
    ProjectileFactory* PF = nullptr;
    rs::Ref<Gun> myGun;

protected:
    void Prepare() override;
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;

private:
    rs::Coroutine ShootCR(rs::Ref<rs::Entity> dead);
};

}  // namespace corvid
