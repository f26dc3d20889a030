#pragma once
// When the magazine runs dry, icicles burst from the player: `numIcicles` pooled icicles, each set off in a
// random direction and told whom to seek around.
#include "engine/core/Ref.h"
#include "game/core/EventTrigger.h"

namespace corvid {
class Ammo;
class ObjectPooler;
namespace Audio {
struct SoundEffectSO;
}
namespace Player {
class PlayerController;
}
}  // namespace corvid

namespace corvid::PowerupSystem {

class IcicleOnLastAmmo : public Core::EventTrigger<int> {
public:
    /// Registered with the pool under its name (10 copies, growing).
    rs::Ref<rs::Entity> iciclePrefab;
    Audio::SoundEffectSO* soundFX = nullptr;
    int numIcicles = 3;
    ObjectPooler* OP = nullptr;
    rs::Ref<Player::PlayerController> player;
    rs::Ref<Ammo> ammo;

protected:
    void Prepare() override;
    /// The magazine's count changing.
    rs::Event<int>* TriggerEvent() override;
    void Trigger(int amount) override;
};

}  // namespace corvid::PowerupSystem
