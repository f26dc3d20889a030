#pragma once
// A shooting summon that grows with the battle: every `secondsPerBuff` seconds, the last shooting summon of
// `SummonTypeID` under the player (found when the behaviour starts) attacks faster (BuffSummonAttackSpeedOverTime:
// its attackCooldown divided by 1 + attackSpeedBuff) or hits harder (BuffSummonDamageOverTime: its baseDamage
// + damageBuff). The growth compounds without a cap; without such a summon nothing happens.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace corvid {
class ShootingSummon;
}

namespace corvid::PowerupSystem {

class BuffSummonAttackSpeedOverTime : public rs::Component {
public:
    std::string SummonTypeID;
    float attackSpeedBuff = 0.05f;
    float secondsPerBuff = 10;
    rs::Ref<ShootingSummon> _summon;
    float _timer = 0;

protected:
    void Start() override;

private:
    void Update() override;
};

class BuffSummonDamageOverTime : public rs::Component {
public:
    std::string SummonTypeID;
    int damageBuff = 1;
    float secondsPerBuff = 10;
    rs::Ref<ShootingSummon> _summon;
    float _timer = 0;

protected:
    void Start() override;

private:
    void Update() override;
};

}  // namespace corvid::PowerupSystem
