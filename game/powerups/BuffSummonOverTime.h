#pragma once
// A shooting summon that grows with the battle: every `secondsPerBuff` seconds, the last shooting summon of
// `SummonTypeID` under the player (found when the behaviour starts) attacks faster (BuffSummonAttackSpeedOverTime:
// its attackCooldown divided by 1 + attackSpeedBuff) or hits harder (BuffSummonDamageOverTime: its baseDamage
// + damageBuff). The growth compounds without a cap; without such a summon nothing happens.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace corvid {
class ShootingSummon;
}

namespace corvid::PowerupSystem {

struct BuffSummonOverTimeRunTime {
    rs::Ref<ShootingSummon> _summon;
    float _timer = 0;
};

/// The clock and the summon both kinds share; a kind says what one buff does.
class BuffSummonOverTime : public rs::Component, public rs::RuntimeState<BuffSummonOverTimeRunTime> {
public:
    std::string SummonTypeID;
    float secondsPerBuff = 10;

protected:
    void Start() override;
    /// One step of growth of the summon.
    virtual void Buff(ShootingSummon& summon) = 0;

private:
    void Update() override;
};

class BuffSummonAttackSpeedOverTime : public BuffSummonOverTime {
public:
    float attackSpeedBuff = 0.05f;

protected:
    void Buff(ShootingSummon& summon) override;
};

class BuffSummonDamageOverTime : public BuffSummonOverTime {
public:
    int damageBuff = 1;

protected:
    void Buff(ShootingSummon& summon) override;
};

}  // namespace corvid::PowerupSystem
