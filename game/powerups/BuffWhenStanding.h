#pragma once
// Standing still steadies the aim: every `secsPerTick` without moving adds `damageBoostPerTick` to BulletDamage,
// up to `maxTicks` stacks; any movement beyond the engine's tolerance takes every stack away.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace corvid::Player {
class StatsHolder;
}

namespace corvid::PowerupSystem {

class BuffWhenStanding : public rs::Component {
public:
    float damageBoostPerTick = 0.1f;
    float secsPerTick = 1;
    int maxTicks = 5;
    rs::Vec3 _lastFramePos{};
    Player::StatsHolder* stats = nullptr;
    int _ticks = 0;
    float _timer = 0;

protected:
    void Start() override;

private:
    void Update() override;
};

}  // namespace corvid::PowerupSystem
