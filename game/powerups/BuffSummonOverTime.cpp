/*
 * Runs a clock that strengthens one summon step by step. The base class looks the summon up in
 * Start, and its Update counts time and calls the virtual Buff at each interval. The two derived
 * classes differ only in the field of the summon they change.
 */
#include "game/powerups/BuffSummonOverTime.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/elements/ShootingSummon.h"
#include "game/player/PlayerController.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<BuffSummonOverTime> kBuffSummonOverTime =
    rs::Reflect<BuffSummonOverTime>("BuffSummonOverTime")
        .Field("SummonTypeID", &BuffSummonOverTime::SummonTypeID)
        .Field("secondsPerBuff", &BuffSummonOverTime::secondsPerBuff);
const rs::Reflect<BuffSummonAttackSpeedOverTime> kBuffSummonAttackSpeedOverTime =
    rs::Reflect<BuffSummonAttackSpeedOverTime>("BuffSummonAttackSpeedOverTime")
        .Base<BuffSummonOverTime>()
        .Field("attackSpeedBuff", &BuffSummonAttackSpeedOverTime::attackSpeedBuff);
const rs::Reflect<BuffSummonDamageOverTime> kBuffSummonDamageOverTime =
    rs::Reflect<BuffSummonDamageOverTime>("BuffSummonDamageOverTime")
        .Base<BuffSummonOverTime>()
        .Field("damageBuff", &BuffSummonDamageOverTime::damageBuff);
}  // namespace

void BuffSummonOverTime::Start() {
    Player::PlayerController* player = Behaviour::FindPlayer(*this);
    // The lookup happens once, so a summon that joins the player later is not picked up, and an
    // empty result leaves Update idle.
    _summon = player ? ShootingSummon::FindLast(player->entity(), SummonTypeID) : nullptr;
}

void BuffSummonOverTime::Update() {
    ShootingSummon* summon = _summon.get();
    if (!summon) return;
    // Subtracting the interval instead of zeroing carries the excess over: at 10.02 with an
    // interval of 10, 0.02 is kept. At most one buff is given per update.
    if (_timer > secondsPerBuff) {
        Buff(*summon);
        _timer -= secondsPerBuff;
    }
    _timer += rs::Time::deltaTime();
}

// At 0.05, a cooldown of 1 becomes about 0.952 and then 0.907, so each step shortens it by less
// than the one before.
void BuffSummonAttackSpeedOverTime::Buff(ShootingSummon& summon) { summon.attackCooldown /= 1 + attackSpeedBuff; }

void BuffSummonDamageOverTime::Buff(ShootingSummon& summon) { summon.baseDamage += damageBuff; }

}  // namespace corvid::PowerupSystem
