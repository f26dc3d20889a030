#pragma once
// Every enemy that dies bursts into a ring of the gun's bullets, half-size and with a tenth of the push, one
// frame after its death, from where it lay.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationTrigger.h"
#include "game/shared/PoolUser.h"

namespace corvid {

class Gun;
class ProjectileFactory;

class ShootBulletsOnDeath : public Core::NotificationTrigger, public PoolUser {
public:
    int numOfBullets = 6;
    float damageMultiplier = 0.5f;
    ProjectileFactory* PF = nullptr;
    rs::Ref<Gun> myGun;

    /// Asks ahead for the rings of the player's gun's bullets (the gun is loaded before the powerups on offer
    /// are asked); the bullets themselves are the gun's pool.
    void RegisterPools() const override;

protected:
    void Prepare() override;
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;

private:
    rs::Coroutine ShootCR(rs::Ref<rs::Entity> dead);
};

}  // namespace corvid
