#include "game/powerups/BuffSummonOverTime.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/elements/ShootingSummon.h"
#include "game/player/PlayerController.h"
#include "game/elements/BehaviourSupport.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<BuffSummonAttackSpeedOverTime> kBuffSummonAttackSpeedOverTime =
    rs::Reflect<BuffSummonAttackSpeedOverTime>("BuffSummonAttackSpeedOverTime")
        .Field("SummonTypeID", &BuffSummonAttackSpeedOverTime::SummonTypeID)
        .Field("attackSpeedBuff", &BuffSummonAttackSpeedOverTime::attackSpeedBuff)
        .Field("secondsPerBuff", &BuffSummonAttackSpeedOverTime::secondsPerBuff);
const rs::Reflect<BuffSummonDamageOverTime> kBuffSummonDamageOverTime =
    rs::Reflect<BuffSummonDamageOverTime>("BuffSummonDamageOverTime")
        .Field("SummonTypeID", &BuffSummonDamageOverTime::SummonTypeID)
        .Field("damageBuff", &BuffSummonDamageOverTime::damageBuff)
        .Field("secondsPerBuff", &BuffSummonDamageOverTime::secondsPerBuff);

ShootingSummon* FindSummon(const rs::Component& c, const std::string& id) {
    Player::PlayerController* player = Behaviour::FindPlayer(c);
    return player ? ShootingSummon::FindLast(player->entity(), id) : nullptr;
}
}  // namespace

void BuffSummonAttackSpeedOverTime::Start() { _summon = FindSummon(*this, SummonTypeID); }

void BuffSummonAttackSpeedOverTime::Update() {
    ShootingSummon* summon = _summon.get();
    if (!summon) return;
    if (_timer > secondsPerBuff) {
        summon->attackCooldown /= 1 + attackSpeedBuff;
        _timer -= secondsPerBuff;
    }
    _timer += rs::Time::deltaTime();
}

void BuffSummonDamageOverTime::Start() { _summon = FindSummon(*this, SummonTypeID); }

void BuffSummonDamageOverTime::Update() {
    ShootingSummon* summon = _summon.get();
    if (!summon) return;
    if (_timer > secondsPerBuff) {
        summon->baseDamage += damageBuff;
        _timer -= secondsPerBuff;
    }
    _timer += rs::Time::deltaTime();
}

}  // namespace corvid::PowerupSystem
