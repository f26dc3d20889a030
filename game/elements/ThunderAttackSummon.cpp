/*
 * Turns one attack into several random searches around the summon and passes each enemy found to
 * the shared ThunderGenerator. The searches are separate and nothing here excludes an enemy
 * already drawn, so one enemy can be struck more than once in an attack.
 */
#include "game/elements/ThunderAttackSummon.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/elements/ThunderGenerator.h"
#include "game/shared/StatMod.h"
#include "game/world/EnemyFinder.h"

namespace corvid {
namespace {
const rs::Reflect<ThunderAttackSummon> kThunderAttackSummon =
    rs::Reflect<ThunderAttackSummon>("ThunderAttackSummon")
        .Base<AttackingSummon>()
        .Field("thundersPerAttack", &ThunderAttackSummon::thundersPerAttack)
        .Field("range", &ThunderAttackSummon::range)
        .Field("baseDamage", &ThunderAttackSummon::baseDamage);
}  // namespace

// Null if no generator exists at this moment; attacks then still search but strike nothing.
void ThunderAttackSummon::Init() { TGen = PowerupSystem::ThunderGenerator::SharedInstance; }

bool ThunderAttackSummon::Attack() {
    bool found = false;
    // Computed once for the whole attack. A modified value of 7.8 is passed on as 7, and the
    // generator then applies its own damageMod and floors again.
    const int damage = static_cast<int>(std::floor(summonDamageMod().Modify(static_cast<float>(baseDamage))));
    for (int i = 0; i < thundersPerAttack; ++i) {
        rs::Entity* enemy = EnemyFinder::GetRandomEnemy(transform().position().xy(), range);
        found = enemy != nullptr;
        if (enemy && TGen) TGen->GenerateAt(enemy, damage);
    }
    return found;
}

}  // namespace corvid
