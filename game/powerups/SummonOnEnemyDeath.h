#pragma once
// Every enemy that dies leaves an ally behind: a pooled copy of `summonPrefab` (as many copies as enemies can
// fall while one lives, growing) is put under
// the player at the enemy's place and activated (a projectile summon then flies at the nearest trouble).
#include "engine/core/Ref.h"
#include "game/core/NotificationTrigger.h"
#include "game/shared/PoolUser.h"

namespace corvid {
class ObjectPooler;
namespace Audio {
struct SoundEffectSO;
}
namespace Player {
class PlayerController;
}
}  // namespace corvid

namespace corvid::PowerupSystem {

class SummonOnEnemyDeath : public Core::NotificationTrigger, public PoolUser {
public:
    /// Registers the templates it takes from the pool (also asked when the battle loads).
    void RegisterPools() const override;
    rs::Ref<rs::Entity> summonPrefab;
    Audio::SoundEffectSO* soundFX = nullptr;
    ObjectPooler* OP = nullptr;
    rs::Ref<Player::PlayerController> player;

protected:
    void Prepare() override;
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid::PowerupSystem
