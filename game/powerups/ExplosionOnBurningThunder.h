#pragma once
// Thunder striking a burning enemy makes it explode: a pooled explosion (5 copies, growing) at the enemy, a
// camera shake and a sound.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationArg.h"
#include "game/shared/PoolUser.h"

namespace corvid {
class ExplosionShake2D;
class ObjectPooler;
namespace Audio {
struct SoundEffectSO;
}
}  // namespace corvid

namespace corvid::PowerupSystem {

class BurnSystem;

class ExplosionOnBurningThunder : public rs::Component, public PoolUser {
public:
    /// Registers the templates it takes from the pool (also asked when the battle loads).
    void RegisterPools() const override;
    rs::Ref<rs::Entity> explosionPrefab;
    rs::Ref<ExplosionShake2D> cameraShaker;
    Audio::SoundEffectSO* soundFX = nullptr;
    ObjectPooler* OP = nullptr;
    BurnSystem* BurnSys = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnThunder(const NotificationArg& sender, const NotificationArg& e);
};

}  // namespace corvid::PowerupSystem
