#pragma once
// Unhurt, the player grows bolder: every `secsPerTick` without a hurt adds `damageBoostPerTick` to BulletDamage
// and `movespeedBoostPerTick` to MoveSpeed, up to `maxTicks` stacks; from half the stacks on the player leaves a
// trail. A hurt takes every stack away.
#include "engine/core/Ref.h"
#include "game/core/EventTrigger.h"

class Health;

namespace corvid {
class SpriteTrail;
namespace Player {
class StatsHolder;
}

class DmgAndMSOnNotHurt : public Core::EventTrigger<int> {
public:
    float damageBoostPerTick = 0.05f;
    float movespeedBoostPerTick = 0.02f;
    float secsPerTick = 2;
    int maxTicks = 5;
    rs::Ref<SpriteTrail> spriteTrail;
    Player::StatsHolder* stats = nullptr;
    rs::Ref<Health> health;
    int _ticks = 0;
    float _timer = 0;

protected:
    void Prepare() override;
    /// The player's health taking a hit.
    rs::Event<int>* TriggerEvent() override;
    void Trigger(int amount) override;

private:
    void Update() override;
};

}  // namespace corvid
