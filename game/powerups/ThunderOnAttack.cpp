/*
 * Answers each attack with a number of independent searches for an enemy, and sends thunder to
 * those that find one. Init stores the shared generator, and without it Attack does nothing.
 */
#include "game/powerups/ThunderOnAttack.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/elements/ThunderGenerator.h"
#include "game/world/EnemyFinder.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<ThunderOnAttack> kThunderOnAttack =
    rs::Reflect<ThunderOnAttack>("ThunderOnAttack")
        .Base<AttackOnShoot>()
        .Field("baseDamage", &ThunderOnAttack::baseDamage)
        .Field("numThunderPerAttack", &ThunderOnAttack::numThunderPerAttack)
        .Field("range", &ThunderOnAttack::range);
}  // namespace

void ThunderOnAttack::Init() { TGen = ThunderGenerator::SharedInstance; }

void ThunderOnAttack::Attack() {
    if (!TGen) return;
    for (int i = 0; i < numThunderPerAttack; ++i) {
        // The search runs anew on each pass, so one that finds nobody costs just its own strike.
        if (rs::Entity* enemy = EnemyFinder::GetRandomEnemy(transform().position().xy(), range)) {
            TGen->GenerateAt(enemy, baseDamage);
        }
    }
}

}  // namespace corvid::PowerupSystem
