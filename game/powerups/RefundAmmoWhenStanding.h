#pragma once
// While the player stands still, each shot may give its unit of ammunition back: when the player did not move
// between the last two frames and a draw falls below `chanceToRefund`, one unit returns to the magazine.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/EventTrigger.h"

namespace corvid {
class Ammo;
class Gun;
}  // namespace corvid

namespace corvid::PowerupSystem {

class RefundAmmoWhenStanding : public Core::EventTrigger<> {
public:
    /// 0..1 per shot.
    float chanceToRefund = 0.3f;
    rs::Vec3 _lastFramePos{};
    rs::Vec3 _thisFramePos{};
    rs::Ref<Gun> myGun;
    rs::Ref<Ammo> ammo;

protected:
    void Prepare() override;
    /// The gun's shot.
    rs::Event<>* TriggerEvent() override;
    void Trigger() override;

private:
    void Update() override;
};

}  // namespace corvid::PowerupSystem
