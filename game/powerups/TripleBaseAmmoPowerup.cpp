/*
 * Raises the magazine stat by a bonus taken from the gun's own data, after the inherited stat
 * changes have run.
 */
#include "game/powerups/TripleBaseAmmoPowerup.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunData.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<TripleBaseAmmoPowerup> kTripleBaseAmmoPowerup =
    rs::Reflect<TripleBaseAmmoPowerup>("TripleBaseAmmoPowerup").Base<StatPowerup>();
}  // namespace

void TripleBaseAmmoPowerup::Apply(rs::Entity& target) {
    StatPowerup::Apply(target);
    auto* player = target.GetComponentInChildren<Player::PlayerController>();
    if (!player || !player->gun || !player->gun->gunData()) return;
    // The bonus comes from the gun's data and not from the current stat, so for a magazine of 6
    // each application adds 12.
    player->stats[StatType::MaxAmmo].AddFlatBonus(2 * player->gun->gunData()->maxAmmo);
}

}  // namespace corvid::PowerupSystem
