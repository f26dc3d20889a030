#pragma once
// Thunder recharges the gun: on every strike, with a chance of `chanceToActivate`, `ammoRefillAmount` units
// return to the magazine and a pooled crackle shows on the player.
#include <string>

#include "engine/core/Ref.h"
#include "game/core/NotificationTrigger.h"

namespace corvid {
class Ammo;
class ObjectPooler;
namespace Audio {
struct SoundEffectSO;
}
}  // namespace corvid

namespace corvid::PowerupSystem {

class AmmoOnThunder : public Core::NotificationTrigger {
public:
    rs::Ref<rs::Entity> staticPrefab;
    /// Pool tag of the crackle (5 copies, growing).
    std::string staticObjectPoolTag;
    Audio::SoundEffectSO* sfx = nullptr;
    float chanceToActivate = 0.3f;
    int ammoRefillAmount = 1;
    ObjectPooler* OP = nullptr;
    rs::Ref<Ammo> ammo;

protected:
    void Prepare() override;
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid::PowerupSystem
