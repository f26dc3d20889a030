#pragma once
// An enemy that dies frozen shatters: a pooled shatter (25 copies, growing) bursts where it stood, dealing
// floor(shatterPercentDamage × the dead enemy's maximum hit points) to what it touches.
#include "engine/core/Ref.h"
#include "game/core/NotificationTrigger.h"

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

class FreezeSystem;

class IceShatterOnDeath : public Core::NotificationTrigger {
public:
    rs::Ref<rs::Entity> shatterPrefab;
    float shatterPercentDamage = 0.5f;
    Audio::SoundEffectSO* soundFX = nullptr;
    ObjectPooler* OP = nullptr;
    FreezeSystem* FreezeSys = nullptr;
    rs::Ref<Player::PlayerController> player;

protected:
    void Prepare() override;
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid::PowerupSystem
