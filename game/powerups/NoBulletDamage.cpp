/*
 * Acts once, in Start, and holds no state; nothing here restores the multiplier when the behaviour
 * ends.
 */
#include "game/powerups/NoBulletDamage.h"

#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"

namespace corvid::PowerupSystems {
namespace {
const rs::Reflect<NoBulletDamage> kNoBulletDamage = rs::Reflect<NoBulletDamage>("NoBulletDamage");
}  // namespace

void NoBulletDamage::Start() {
    if (Player::PlayerController* player = PowerupSystem::Behaviour::FindPlayer(*this)) {
        // The 0 is the factor that remains, not an amount taken off.
        player->stats[StatType::BulletDamage].AddMultiplierReduction(0);
    }
}

}  // namespace corvid::PowerupSystems
