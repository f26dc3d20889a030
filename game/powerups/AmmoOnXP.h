#pragma once
// Experience recharges the gun: each experience pickup, with a chance of `chanceToActivate`, gives
// `ammoRefillAmount` units back to the magazine.
#include "engine/core/Ref.h"
#include "game/core/NotificationTrigger.h"

namespace corvid {
class Ammo;
namespace Audio {
struct SoundEffectSO;
}
}  // namespace corvid

namespace corvid::PowerupSystem {

class AmmoOnXP : public Core::NotificationTrigger {
public:
    Audio::SoundEffectSO* sfx = nullptr;
    float chanceToActivate = 0.3f;
    int ammoRefillAmount = 1;
    rs::Ref<Ammo> ammo;

protected:
    void Prepare() override;
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid::PowerupSystem
