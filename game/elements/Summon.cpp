/*
 * Ties a summon to the player above it and gives derived classes that player's summon modifiers
 * and gun damage. Start finds the owner and its stats, detaches if asked, then calls Init; the
 * accessors read the stats and the gun on each call, so they return current values.
 */
#include "game/elements/Summon.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"
#include "game/shared/StatMod.h"
#include "game/shared/StatsHolder.h"
#include "game/weapons/Gun.h"

namespace corvid {
namespace {
const rs::Reflect<Summon> kSummon =
    rs::Reflect<Summon>("Summon").Field("SummonTypeID", &Summon::SummonTypeID).Field("dontParent", &Summon::dontParent);
// Handed out by reference when there is no owner, so it must outlast the call and cannot be a
// local.
const Player::StatMod kNeutral{};
}  // namespace

void Summon::Start() {
    // Must come before the detaching below, which removes the ancestors searched here.
    player = GetComponentInParent<Player::PlayerController>(true);
    stats = player ? &player->stats : nullptr;
    if (dontParent && entity().parent()) entity().SetParent(nullptr, true);
    Init();
}

const Player::StatMod& Summon::summonDamageMod() const { return stats ? (*stats)[StatType::SummonDamage] : kNeutral; }

const Player::StatMod& Summon::summonAtkSpdMod() const {
    return stats ? (*stats)[StatType::SummonAttackSpeed] : kNeutral;
}

Player::StatMod* Summon::summonAtkSpdModMutable() const {
    // Null instead of the neutral modifier, which is constant and shared by all summons; callers
    // check before subscribing.
    return stats ? &(*stats)[StatType::SummonAttackSpeed] : nullptr;
}

float Summon::GunDamage() const {
    const Player::PlayerController* owner = player.get();
    Gun* gun = owner ? owner->gun.get() : nullptr;
    return gun ? gun->damage() : 1.0f;
}

}  // namespace corvid
