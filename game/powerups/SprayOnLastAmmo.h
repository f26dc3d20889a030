#pragma once
// When the magazine runs dry, a ring of the gun's bullets sprays out one by one: after one shot's cooldown,
// `numOfBullets` shots turning around the player from a random start, `delayBetweenShots` apart. Each emptying
// starts a new spray.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/core/EventTrigger.h"

namespace corvid {
class Ammo;
class Gun;
class ProjectileFactory;
namespace Player {
class PlayerController;
}
}  // namespace corvid

namespace corvid::PowerupSystem {

class SprayOnLastAmmo : public Core::EventTrigger<int> {
public:
    int numOfBullets = 8;
    float damageMultiplier = 1;
    /// Seconds of scaled time between two shots of the spray.
    float delayBetweenShots = 0.05f;
    ProjectileFactory* PF = nullptr;
    rs::Ref<Player::PlayerController> player;
    rs::Ref<Gun> myGun;
    rs::Ref<Ammo> ammo;

protected:
    void Prepare() override;
    /// The magazine's count changing.
    rs::Event<int>* TriggerEvent() override;
    void Trigger(int amount) override;

private:
    rs::Coroutine SprayCR();
};

}  // namespace corvid::PowerupSystem
