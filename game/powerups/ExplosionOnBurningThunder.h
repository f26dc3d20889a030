#pragma once
// Thunder striking a burning enemy makes it explode: a pooled explosion (5 copies, growing) at the enemy, a
// camera shake and a sound.
#include "engine/core/Ref.h"
#include "game/core/NotificationTrigger.h"

namespace corvid {
class ExplosionShake2D;
class ObjectPooler;
namespace Audio {
struct SoundEffectSO;
}
}  // namespace corvid

namespace corvid::PowerupSystem {

class BurnSystem;

class ExplosionOnBurningThunder : public Core::NotificationTrigger {
public:
    rs::Ref<rs::Entity> explosionPrefab;
    rs::Ref<ExplosionShake2D> cameraShaker;
    Audio::SoundEffectSO* soundFX = nullptr;
    ObjectPooler* OP = nullptr;
    BurnSystem* BurnSys = nullptr;

protected:
    void Prepare() override;
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid::PowerupSystem
