#pragma once
// Every few shots thunder falls on random enemies near the behaviour: `numThunderPerAttack` searches within
// `range` (half-width, half-height), each strike of `baseDamage`; the same enemy may be struck twice.
#include "engine/core/Math.h"
#include "game/powerups/AttackOnShoot.h"

namespace corvid::PowerupSystem {

class ThunderGenerator;

class ThunderOnAttack : public AttackOnShoot {
public:
    int baseDamage = 1;
    int numThunderPerAttack = 1;
    rs::Vec2 range{8, 5};
    ThunderGenerator* TGen = nullptr;

protected:
    void Init() override;
    void Attack() override;
};

}  // namespace corvid::PowerupSystem
