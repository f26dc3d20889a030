/*
 * Holds a damage bonus for a time after each reload, with _timer as the only record of whether it
 * is in the stat. Trigger adds the bonus if the timer has run out and then refills it, while
 * Update counts down and takes the bonus off. This counts on a duration above zero, since Update
 * acts only on a running timer.
 */
#include "game/powerups/DamageUpOnReload.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Ammo.h"

namespace corvid::PowerupSystems {
namespace {
const rs::Reflect<DamageUpOnReload> kDamageUpOnReload = rs::Reflect<DamageUpOnReload>("DamageUpOnReload")
                                                            .Field("damageBonus", &DamageUpOnReload::damageBonus)
                                                            .Field("duration", &DamageUpOnReload::duration);
}  // namespace

void DamageUpOnReload::Prepare() {
    if (Player::PlayerController* player = PowerupSystem::Behaviour::FindPlayer(*this)) {
        stats = &player->stats;
        ammo = player->ammo;
    }
}

rs::Event<>* DamageUpOnReload::TriggerEvent() {
    Ammo* a = ammo.get();
    return a ? &a->OnReload : nullptr;
}

void DamageUpOnReload::Trigger() {
    if (!stats) return;
    // With a duration of 3, a reload one second into the boost sets the timer from 2 back to 3 and
    // adds no second bonus.
    if (_timer <= 0) (*stats)[StatType::BulletDamage].AddMultiplierBonus(damageBonus);
    _timer = duration;
}

void DamageUpOnReload::Update() {
    if (_timer <= 0 || !stats) return;
    _timer -= rs::Time::deltaTime();
    // Reached only with a running timer, so this holds just once per boost, in the update that
    // uses up the time. The timer may end slightly below zero, which Trigger also takes as no
    // boost.
    if (_timer <= 0) (*stats)[StatType::BulletDamage].AddMultiplierBonus(-damageBonus);
}

}  // namespace corvid::PowerupSystems
