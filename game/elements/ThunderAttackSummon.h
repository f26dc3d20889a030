#pragma once
// A summon that calls thunder: each attack, `thundersPerAttack` searches for a random enemy within `range` of
// the summon, each found one struck for floor(SummonDamage's Modify of baseDamage). The attack counts as made
// when the last search found an enemy.
#include "engine/core/Math.h"
#include "game/elements/AttackingSummon.h"

namespace corvid {
namespace PowerupSystem {
class ThunderGenerator;
}

class ThunderAttackSummon : public AttackingSummon {
public:
    int thundersPerAttack = 1;
    /// Half-width and half-height of the search box.
    rs::Vec2 range{8, 5};
    int baseDamage = 5;
    PowerupSystem::ThunderGenerator* TGen = nullptr;

protected:
    void Init() override;
    bool Attack() override;
};

}  // namespace corvid
