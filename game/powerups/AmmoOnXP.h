#pragma once
// Experience recharges the gun: each experience pickup, with a chance of `chanceToActivate`, gives
// `ammoRefillAmount` units back to the magazine.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationArg.h"

namespace corvid {
class Ammo;
namespace Audio {
struct SoundEffectSO;
}
}  // namespace corvid

namespace corvid::PowerupSystem {

class AmmoOnXP : public rs::Component {
public:
    Audio::SoundEffectSO* sfx = nullptr;
    float chanceToActivate = 0.3f;
    int ammoRefillAmount = 1;
    rs::Ref<Ammo> ammo;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnXP(const NotificationArg& sender, const NotificationArg& e);
};

}  // namespace corvid::PowerupSystem
