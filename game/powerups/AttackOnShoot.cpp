/*
 * Counts the gun's shots and calls the derived kind's Attack when enough have been fired. Prepare
 * finds the gun, TriggerEvent names its shot event for the base class to follow, and Trigger does
 * the counting. TriggerEvent reads myGun, so it has nothing to offer until Prepare has found a
 * player.
 */
#include "game/powerups/AttackOnShoot.h"

#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Gun.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<AttackOnShoot> kAttackOnShoot = rs::Reflect<AttackOnShoot>("AttackOnShoot")
                                                      .Field("soundFX", &AttackOnShoot::soundFX)
                                                      .Field("shotsPerAttack", &AttackOnShoot::shotsPerAttack);
}  // namespace

void AttackOnShoot::Start() {
    EventTrigger::Start();
    Init();
}

void AttackOnShoot::Prepare() {
    if (Player::PlayerController* player = Behaviour::FindPlayer(*this)) myGun = player->gun;
}

rs::Event<>* AttackOnShoot::TriggerEvent() {
    Gun* gun = myGun.get();
    return gun ? &gun->OnShoot : nullptr;
}

void AttackOnShoot::Trigger() {
    // With shotsPerAttack at 3, the counter goes 1, 2, and the third shot resets it and attacks. A
    // value of 1 or less attacks on every shot.
    if (++_counter < shotsPerAttack) return;
    _counter = 0;
    Attack();
    Behaviour::Play(soundFX);
}

}  // namespace corvid::PowerupSystem
